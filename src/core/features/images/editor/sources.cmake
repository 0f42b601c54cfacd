# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardImageReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardImageReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorState.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorState.cpp
)
