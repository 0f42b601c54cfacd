# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowGrip.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowGrip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowMaximizer.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowMaximizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowResizeFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowResizeFrame.cpp
)
