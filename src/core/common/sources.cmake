target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Clock.h
    ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Errors.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedTask.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedTask.cpp
)
