# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileLock.h
    ${CMAKE_CURRENT_LIST_DIR}/FileLock.cpp
)
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/UpdatePlatform.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdatePlatform.cpp
)
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileManager.h
    ${CMAKE_CURRENT_LIST_DIR}/FileManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardFormats.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardFormats.cpp
)
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LegacyCodePage.h
    ${CMAKE_CURRENT_LIST_DIR}/LegacyCodePage.cpp
)
