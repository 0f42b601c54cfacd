# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/Label.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/Label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelScope.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelScope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/TagEditorResult.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/ImageFilterEditorResult.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelAdapter.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelAdapter.cpp
)
# Label repository and its views.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelRepository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelDeletionCascade.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelUsage.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelsOfScope.h
    ${CMAKE_CURRENT_LIST_DIR}/data/LabelsOfScope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/ScopedLabelStore.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ScopedLabelsListenable.h
    ${CMAKE_CURRENT_LIST_DIR}/data/ScopedLabelsListenable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data/StoreLabelRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/StoreLabelRepository.cpp
)
# Rules of the tag editors and the colour fields.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelNames.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/LabelNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/DuplicateLabelName.h
    ${CMAKE_CURRENT_LIST_DIR}/color/TextEditState.h
    ${CMAKE_CURRENT_LIST_DIR}/color/HexColorFormatter.h
    ${CMAKE_CURRENT_LIST_DIR}/color/HexColorFormatter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color/RgbValueFormatter.h
    ${CMAKE_CURRENT_LIST_DIR}/color/RgbValueFormatter.cpp
)
