# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/UpdateProgressBar.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateProgressBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateNoteLine.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateNoteLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateNotes.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateNotes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateStatusBlock.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateStatusBlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateBlinkIcon.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateBlinkIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateErrorIcon.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateErrorIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckLoader.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AuthorFooter.h
    ${CMAKE_CURRENT_LIST_DIR}/AuthorFooter.cpp
)
