# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActionButtonsRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActionButtonsRow.h
    ${CMAKE_CURRENT_LIST_DIR}/ExportImportSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportImportSection.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportFailureNotice.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportFailureNotice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewPrompts.h
    ${CMAKE_CURRENT_LIST_DIR}/TransferBlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferBlock.h
    ${CMAKE_CURRENT_LIST_DIR}/TransferHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferHandlers.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewRow.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageImportPreviewDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageImportPreviewDialog.cpp
)
