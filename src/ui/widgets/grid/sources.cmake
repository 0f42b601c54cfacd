# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CardGridView.h
    ${CMAKE_CURRENT_LIST_DIR}/CardGridView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardAnimations.h
    ${CMAKE_CURRENT_LIST_DIR}/CardAnimations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardRole.h
)
