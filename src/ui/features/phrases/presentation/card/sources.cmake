# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardUsageOverlay.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardUsageOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseGridModel.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseGridModel.cpp
)
