# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageGridModel.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageGridModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFit.h
    ${CMAKE_CURRENT_LIST_DIR}/FittedResizeImageKey.h
    ${CMAKE_CURRENT_LIST_DIR}/FittedResizeImageKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FittedResizeImage.h
    ${CMAKE_CURRENT_LIST_DIR}/FittedResizeImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewCache.h
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardCopy.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageCardCopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MissingImagePreview.h
    ${CMAKE_CURRENT_LIST_DIR}/MissingImagePreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImagePreviewDialog.cpp
)
