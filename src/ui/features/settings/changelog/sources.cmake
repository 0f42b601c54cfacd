# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogContent.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogEntryBlock.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangelogEntryBlock.cpp
)

# The change log travels inside the binary, so the viewer finds it wherever the program runs.
qt_add_resources(quorvel_ui "quorvel_changelog"
    PREFIX "/quorvel"
    BASE "${PROJECT_SOURCE_DIR}/assets"
    FILES "${PROJECT_SOURCE_DIR}/assets/CHANGELOG.md"
)
