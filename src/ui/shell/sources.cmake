target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramUpdateService.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgramUpdateService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelApp.h
    ${CMAKE_CURRENT_LIST_DIR}/QuorvelApp.cpp
)
