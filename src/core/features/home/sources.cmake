# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/search/HomeSearchAccess.h
    ${CMAKE_CURRENT_LIST_DIR}/search/LevenshteinCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/LevenshteinCache.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchCacheKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchCacheKeys.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchFilter.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchIndex.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchMatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchMatcher.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchResultMemo.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchText.h
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchVocabulary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/SearchVocabulary.h
)
