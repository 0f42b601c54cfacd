# Change-notifying list views over stores; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BoxValuesListenable.h
    ${CMAKE_CURRENT_LIST_DIR}/ListListenable.h
    ${CMAKE_CURRENT_LIST_DIR}/ListListenableBase.h
    ${CMAKE_CURRENT_LIST_DIR}/ListListenableBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MappedValuesListenable.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreRecords.h
)
