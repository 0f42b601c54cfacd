target_sources(quorvel_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppBootstrap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppBootstrap.h
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundStoreOpening.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundStoreOpening.h
    ${CMAKE_CURRENT_LIST_DIR}/DesktopIntegration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopIntegration.h
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundHandOver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundHandOver.h
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuardedApplication.h
    ${CMAKE_CURRENT_LIST_DIR}/RunningCopyWakeUp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunningCopyWakeUp.h
    ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceBeacon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceBeacon.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowBootstrap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowBootstrap.h
)
