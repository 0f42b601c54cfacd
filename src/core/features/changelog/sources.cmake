# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogEntry.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogParser.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogParser.cpp
)
