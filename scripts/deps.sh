#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the app need, only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev qt6-httpserver-dev qt6-translations-l10n
    qt6-websockets-dev qcoro-qt6-dev libgl-dev libxcb1-dev
    libsodium-dev libzip-dev zipcmp nlohmann-json3-dev libyaml-cpp-dev zlib1g-dev
    libbenchmark-dev libsqlite3-dev
    fonts-roboto-unhinted fonts-material-design-icons-iconfont fonts-noto-color-emoji
    librsvg2-bin desktop-file-utils appstream dpkg-dev imagemagick
    xvfb xauth xdotool openssl python3
)

"$(dirname "${BASH_SOURCE[0]}")/install_missing.sh" "${packages[@]}"
