# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewRow.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImportPreviewDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageImportPreviewDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageImportPreviewDialog.cpp
)
