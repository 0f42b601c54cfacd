#!/usr/bin/env bash
# Installs the compiler the fuzz and sanitizer builds need (clang with libFuzzer and the sanitizer
# runtimes), only when missing. Kept apart from deps.sh: the normal build uses GCC alone.
set -euo pipefail

packages=(clang-14 libclang-rt-14-dev llvm-14)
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
