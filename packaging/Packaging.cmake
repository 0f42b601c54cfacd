# Installation layout of the program and its Debian package:
#   cmake --build build && (cd build && cpack -G DEB)
# The package installs the binary, the desktop entry, the AppStream metadata, the icon in every size
# and the licence of the bundled fonts, and declares what the binary needs at run time.

include(GNUInstallDirs)

set(QUORVEL_APP_ID "org.quorvel.Quorvel")
set(QUORVEL_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(QUORVEL_ICON_SIZES 16 32 48 64 128 256)

# `cmake --install` and CPack install what has been built instead of building every test and
# benchmark first; build the program (or everything) before packaging.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS quorvel RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Windows builds are deployed with windeployqt and packed by packaging/windows/ferl-setup.iss.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

install(FILES "${QUORVEL_PACKAGING_DIR}/${QUORVEL_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# SOURCE_DATE_EPOCH, when set, fixes the date: the same sources give the same package.
string(TIMESTAMP QUORVEL_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file("${QUORVEL_PACKAGING_DIR}/${QUORVEL_APP_ID}.metainfo.xml"
               "${PROJECT_BINARY_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

foreach(size IN LISTS QUORVEL_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/quorvel-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME quorvel.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/quorvel.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The fonts are compiled into the binary; their licence travels with it.
install(FILES "${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-Apache-2.0.txt" "${PROJECT_SOURCE_DIR}/assets/fonts/README.md"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quorvel/fonts")

# The viewer reads the change log compiled into the binary; the readable copy goes with the docs.
install(FILES "${PROJECT_SOURCE_DIR}/assets/CHANGELOG.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quorvel")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(QUORVEL_PACKAGE_CONTACT "Quorvel developers <quorvel@localhost>"
    CACHE STRING "Maintainer of the Debian package: name and e-mail address")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Library of short text templates and images, kept as cards")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quorvel keeps a personal library of short text templates (phrases) and images as cards on one screen: "
    "copy a phrase in one click, count its uses, find anything with a typo-tolerant search and tag "
    "phrases and images with colours. Everything stays on the user's machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the binary links (Qt, libsodium, libzip, yaml-cpp, zlib) come from dpkg-shlibdeps;
# these it loads or uses without linking them: the windowing plugins, the WebP and TIFF readers of
# the image editor, the colour emoji font of the phrase editor, and the toolkit's Russian texts (file
# dialogs, context menus of text fields).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, fonts-noto-color-emoji, qt6-translations-l10n")

include(CPack)
