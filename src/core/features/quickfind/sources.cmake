# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindOrder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindOrder.h
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutState.h
)
