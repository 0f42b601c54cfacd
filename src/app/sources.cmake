target_sources(quorvel_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.cpp
)
