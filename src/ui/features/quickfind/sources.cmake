# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuickFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFind.h
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindPalette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindPalette.h
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindRowDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickFindRowDelegate.h
)
