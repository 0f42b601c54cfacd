# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NativeClipboard.h
    ${CMAKE_CURRENT_LIST_DIR}/NativeClipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowGrip.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowGrip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowHitTest.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowHitTest.cpp
    # Windows' part of the frame; elsewhere the file holds only the answer that the system takes no part. Such files
    # (also NativeClipboard) are compiled everywhere so that the Windows check sees them.
    ${CMAKE_CURRENT_LIST_DIR}/NativeWindowFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/NativeWindowFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowMaximizer.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowMaximizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowResizeFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowResizeFrame.cpp
)

# The global shortcut and the focus hand-back: X11 glue where the toolkit runs on xcb, Windows glue on Windows.
target_sources(quorvel_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundWindowMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundWindowMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcut.h
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcut.cpp
)
if(WIN32)
    target_sources(quorvel_ui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/WindowsGlobalShortcut.h
        ${CMAKE_CURRENT_LIST_DIR}/WindowsGlobalShortcut.cpp
    )
elseif(UNIX AND NOT APPLE)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    target_sources(quorvel_ui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/X11GlobalShortcut.h
        ${CMAKE_CURRENT_LIST_DIR}/X11GlobalShortcut.cpp
    )
    target_link_libraries(quorvel_ui PRIVATE PkgConfig::XCB)
    target_compile_definitions(quorvel_ui PRIVATE QUORVEL_HAS_X11_SHORTCUTS)
endif()
