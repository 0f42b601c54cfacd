# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppLogger.h
    ${CMAKE_CURRENT_LIST_DIR}/AppLogger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogChannel.h
    ${CMAKE_CURRENT_LIST_DIR}/LogLevel.h
    ${CMAKE_CURRENT_LIST_DIR}/LogEnvironment.h
    ${CMAKE_CURRENT_LIST_DIR}/LogEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogPaths.h
    ${CMAKE_CURRENT_LIST_DIR}/LogPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogLineFormatter.h
    ${CMAKE_CURRENT_LIST_DIR}/LogLineFormatter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogFileOutput.h
    ${CMAKE_CURRENT_LIST_DIR}/LogFileOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrashLogWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/CrashLogWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/LogFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RepeatedLineThrottle.h
    ${CMAKE_CURRENT_LIST_DIR}/RepeatedLineThrottle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitHandlers.h
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitHandlers.cpp
)
