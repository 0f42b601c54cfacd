target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppServices.h
    ${CMAKE_CURRENT_LIST_DIR}/AppServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramUpdateService.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgramUpdateService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorageBootstrap.h
    ${CMAKE_CURRENT_LIST_DIR}/StorageBootstrap.cpp
)
