target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HomeViewMode.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsKeys.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsReader.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeMode.h
)
