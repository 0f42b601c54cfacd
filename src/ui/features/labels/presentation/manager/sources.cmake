# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LabelListRow.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelListRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelManagerDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelManagerDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelManagerView.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelManagerView.cpp
)
