target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LockFailureContent.h
    ${CMAKE_CURRENT_LIST_DIR}/LockFailureContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LockFailureScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/LockFailureScreen.cpp
)
