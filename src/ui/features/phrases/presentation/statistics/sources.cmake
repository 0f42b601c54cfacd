# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorStatsSection.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseEditorStatsSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageChart.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseUsageChart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageCounters.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageCounters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageHistoryDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UsageRangeSelector.h
    ${CMAKE_CURRENT_LIST_DIR}/UsageRangeSelector.cpp
)
