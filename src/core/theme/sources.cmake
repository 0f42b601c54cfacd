# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColorMath.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorMath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorCodec.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorScheme.h
    ${CMAKE_CURRENT_LIST_DIR}/AppColorSchemes.h
    ${CMAKE_CURRENT_LIST_DIR}/AppColorSchemes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeMode.h
    ${CMAKE_CURRENT_LIST_DIR}/TagColors.h
    ${CMAKE_CURRENT_LIST_DIR}/TagColors.cpp
)
