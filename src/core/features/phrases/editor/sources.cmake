# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditedText.h
    ${CMAKE_CURRENT_LIST_DIR}/EditedText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmojiPalette.h
    ${CMAKE_CURRENT_LIST_DIR}/EmojiPalette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorState.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorStrings.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorStrings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTextRules.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseTextRules.cpp
)
