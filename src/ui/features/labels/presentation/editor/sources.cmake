# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageFilterEditorDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageFilterEditorDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelEditorDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelEditorForm.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelEditorForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TagEditorDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/TagEditorDialog.cpp
)
