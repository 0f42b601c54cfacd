# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageRange.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageSeries.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageSeries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageChartScale.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageChartScale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryRows.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryRows.cpp
)
