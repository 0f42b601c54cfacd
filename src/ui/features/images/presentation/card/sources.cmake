# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardDelegate.cpp
)
