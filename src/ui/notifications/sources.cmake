# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompactNoticeCard.h
    ${CMAKE_CURRENT_LIST_DIR}/CompactNoticeCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SnackOverlayLayer.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackOverlayLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlaySnackPresenter.h
    ${CMAKE_CURRENT_LIST_DIR}/OverlaySnackPresenter.cpp
)
