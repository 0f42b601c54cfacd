# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClampedTextLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/ClampedTextLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelChip.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelChip.cpp
)
