# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppTheme.h
    ${CMAKE_CURRENT_LIST_DIR}/AppThemes.h
    ${CMAKE_CURRENT_LIST_DIR}/AppThemes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppStyleSheet.h
    ${CMAKE_CURRENT_LIST_DIR}/AppStyleSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppStyle.h
    ${CMAKE_CURRENT_LIST_DIR}/AppStyle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppTypography.h
    ${CMAKE_CURRENT_LIST_DIR}/AppTypography.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BundledFonts.h
    ${CMAKE_CURRENT_LIST_DIR}/BundledFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaterialIcons.h
    ${CMAKE_CURRENT_LIST_DIR}/MaterialIcons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeScope.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeScope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeController.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeController.cpp
    ${PROJECT_SOURCE_DIR}/assets/fonts/fonts.qrc
)
