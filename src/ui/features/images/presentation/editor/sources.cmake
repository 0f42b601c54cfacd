# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardPictureReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardPictureReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageDropArea.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageDropArea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorContent.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEditorRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewDecoder.cpp
)
