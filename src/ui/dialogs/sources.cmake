# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialogTransition.h
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialogTransition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialogCompletion.h
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialogCompletion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogSurface.h
    ${CMAKE_CURRENT_LIST_DIR}/DialogSurface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlurDialogCloser.h
    ${CMAKE_CURRENT_LIST_DIR}/ShowBlurDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ConfirmDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ConfirmDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorShell.h
    ${CMAKE_CURRENT_LIST_DIR}/EditorShell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiscardChangesGuard.h
    ${CMAKE_CURRENT_LIST_DIR}/DiscardChangesGuard.cpp
)
