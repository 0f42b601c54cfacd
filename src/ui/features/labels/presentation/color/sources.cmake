# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColorAreaControl.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorAreaControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorAreaPainting.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorAreaPainting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorChip.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorChip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorPickerSection.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorPickerSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorSwatch.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorSwatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormattingValidator.h
    ${CMAKE_CURRENT_LIST_DIR}/FormattingValidator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HsvColorArea.h
    ${CMAKE_CURRENT_LIST_DIR}/HsvColorArea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HueSlider.h
    ${CMAKE_CURRENT_LIST_DIR}/HueSlider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaturationValuePlane.h
    ${CMAKE_CURRENT_LIST_DIR}/SaturationValuePlane.cpp
)
