# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/Label.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/Label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelScope.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelScope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelAdapter.cpp
)
