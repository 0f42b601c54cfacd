# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageAttachment.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageAttachment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageCard.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageFilter.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageFilterConversions.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageFilterConversions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageEditorResult.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageCardAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageCardAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFilterAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFilterAdapter.cpp
)
# Image repository and the image files.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFileNames.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFileNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFileSystem.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFilterCascade.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImageFilterCascade.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/ImagesFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ImagesFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/LocalImageFileSystem.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LocalImageFileSystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/StoreImageRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/StoreImageRepository.cpp
)
