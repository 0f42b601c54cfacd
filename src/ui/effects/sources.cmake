# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WidgetSnapshot.h
    ${CMAKE_CURRENT_LIST_DIR}/WidgetSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GaussianBlur.h
    ${CMAKE_CURRENT_LIST_DIR}/GaussianBlur.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlurredBackdrop.h
    ${CMAKE_CURRENT_LIST_DIR}/BlurredBackdrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeCrossFade.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeCrossFade.cpp
)
