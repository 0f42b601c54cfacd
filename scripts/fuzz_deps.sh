#!/usr/bin/env bash
# Installs the compiler the fuzz and sanitizer builds need (clang with libFuzzer and the sanitizer
# runtimes), only when missing. Kept apart from deps.sh: the normal build uses GCC alone.
set -euo pipefail

packages=(clang-14 libclang-rt-14-dev llvm-14)

"$(dirname "${BASH_SOURCE[0]}")/install_missing.sh" "${packages[@]}"
