# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/Phrase.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/Phrase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/Tag.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/Tag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/TagConversions.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/TagConversions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/PhraseEditorMeta.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/PhraseEditorResult.h
    ${CMAKE_CURRENT_LIST_DIR}/data/PhraseAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/PhraseAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/TagAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/TagAdapter.cpp
)
# Phrase repository.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/PhraseRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/PhraseTagCascade.h
    ${CMAKE_CURRENT_LIST_DIR}/data/PhraseTagCascade.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/StorePhraseRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/StorePhraseRepository.cpp
)
