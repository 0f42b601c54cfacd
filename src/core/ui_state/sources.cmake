# Sources of this area; paths relative to this file.
target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SnackRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackUiState.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackUiStateValue.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackUiStateValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SnackTimerFactory.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackTimerFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SnackPresenter.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackBarCenter.h
    ${CMAKE_CURRENT_LIST_DIR}/SnackBarCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogOpenFlag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogOpenFlag.h
    ${CMAKE_CURRENT_LIST_DIR}/SearchTextBuffer.h
    ${CMAKE_CURRENT_LIST_DIR}/SearchTextBuffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActiveOverlayId.h
    ${CMAKE_CURRENT_LIST_DIR}/ActiveOverlayId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportedWrite.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportedWrite.cpp
)
