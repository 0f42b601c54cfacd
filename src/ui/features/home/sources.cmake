# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HomeScreenActions.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipRow.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeChipRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatingActionButton.h
    ${CMAKE_CURRENT_LIST_DIR}/FloatingActionButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeEditorOpeners.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeEditorOpeners.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeActions.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeActions.cpp
)
