target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Clock.h
    ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Errors.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedTask.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedTask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundWorker.h
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundWorker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Moment.h
    ${CMAKE_CURRENT_LIST_DIR}/QuantityText.h
    ${CMAKE_CURRENT_LIST_DIR}/QuantityText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordIdGenerator.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordIdGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordIdRules.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordIdRules.cpp
)
