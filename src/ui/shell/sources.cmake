target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/AppWindow.cpp
)
