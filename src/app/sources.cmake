target_sources(quorvel_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppBootstrap.h
    ${CMAKE_CURRENT_LIST_DIR}/AppBootstrap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppDependencies.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorageBootstrap.h
    ${CMAKE_CURRENT_LIST_DIR}/StorageBootstrap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowBootstrap.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowBootstrap.cpp
)
