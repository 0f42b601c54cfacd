# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HomeScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipArea.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipArea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipRow.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatingActionButton.h
    ${CMAKE_CURRENT_LIST_DIR}/FloatingActionButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeDialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/StandardHomeDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeKeyboard.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeKeyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeConnections.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeConnections.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeActions.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeActions.cpp
)
