#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the app need, only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev libqt6svg6-dev qt6-httpserver-dev
    qt6-websockets-dev qcoro-qt6-dev libgl-dev
    libsodium-dev libzip-dev zipcmp nlohmann-json3-dev libyaml-cpp-dev zlib1g-dev
    libbenchmark-dev libsqlite3-dev
    fonts-roboto-unhinted fonts-material-design-icons-iconfont fonts-noto-color-emoji
    librsvg2-bin desktop-file-utils appstream dpkg-dev imagemagick
    xvfb xauth openssl python3
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
