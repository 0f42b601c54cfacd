target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppIcon.h
    ${CMAKE_CURRENT_LIST_DIR}/AppIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelApp.h
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellDialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/ShellDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrayIcon.h
    ${CMAKE_CURRENT_LIST_DIR}/TrayIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowGeometryMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowGeometryMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
    ${PROJECT_SOURCE_DIR}/assets/icons/icons.qrc
)
