# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.cpp
)
