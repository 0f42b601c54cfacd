# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/EmojiGrid.h
    ${CMAKE_CURRENT_LIST_DIR}/EmojiGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmojiMenu.h
    ${CMAKE_CURRENT_LIST_DIR}/EmojiMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorContent.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorHeader.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseMetaSection.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseMetaSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTagsPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTagsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTextBox.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTextBox.cpp
)
