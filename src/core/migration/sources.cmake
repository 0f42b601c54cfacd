# Steps that carry data from older store layouts into the current one. They may know every feature's
# records, which is why they live above the features rather than in one of them.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LegacyLabelMigration.h
    ${CMAKE_CURRENT_LIST_DIR}/LegacyLabelMigration.cpp
)
