# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ByteReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ByteWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordCodec.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordCodecTable.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordFields.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordKey.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordStore.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordValue.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreFile.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreFilePaths.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreListenable.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreLockError.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreRegistry.h
    ${CMAKE_CURRENT_LIST_DIR}/ValueReader.h
    ${CMAKE_CURRENT_LIST_DIR}/ValueWriter.h
)
