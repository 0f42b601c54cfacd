# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardRules.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseCardRules.cpp
)
