# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClampedTextLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/ClampedTextLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogTitleRow.h
    ${CMAKE_CURRENT_LIST_DIR}/DialogTitleRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorHeader.h
    ${CMAKE_CURRENT_LIST_DIR}/EditorHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelChip.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelChip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LabelChipsPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/LabelChipsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayScrollBar.h
    ${CMAKE_CURRENT_LIST_DIR}/OverlayScrollBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressSpinner.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgressSpinner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveButton.h
    ${CMAKE_CURRENT_LIST_DIR}/SaveButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SegmentedControl.h
    ${CMAKE_CURRENT_LIST_DIR}/SegmentedControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeColorsFollower.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeColorsFollower.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleBarIconButton.h
    ${CMAKE_CURRENT_LIST_DIR}/TitleBarIconButton.cpp
)
