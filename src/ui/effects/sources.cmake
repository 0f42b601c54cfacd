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
    ${CMAKE_CURRENT_LIST_DIR}/SoftShadow.h
    ${CMAKE_CURRENT_LIST_DIR}/SoftShadow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransitionCover.h
    ${CMAKE_CURRENT_LIST_DIR}/TransitionCover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HoverScale.h
    ${CMAKE_CURRENT_LIST_DIR}/HoverScale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaggeredFadeSlide.h
    ${CMAKE_CURRENT_LIST_DIR}/StaggeredFadeSlide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EdgeFade.h
    ${CMAKE_CURRENT_LIST_DIR}/EdgeFade.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollEdgeHints.h
    ${CMAKE_CURRENT_LIST_DIR}/ScrollEdgeHints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisposeOnUnmount.h
    ${CMAKE_CURRENT_LIST_DIR}/DisposeOnUnmount.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FadeScaleEffect.h
    ${CMAKE_CURRENT_LIST_DIR}/FadeScaleEffect.cpp
)
