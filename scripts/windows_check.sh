#!/usr/bin/env bash
# Checks that the Windows-only code of the program compiles: every source file of src/ is compiled for the
# x86_64-w64-mingw32 target in syntax-only mode against the toolkit headers of this machine, with the flags of the
# Linux build. Installs the cross compiler when it is missing and configures the build when it has no compile
# commands yet. Prints each error with its file and line; exits non-zero on any.
#   scripts/windows_check.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-${QUORVEL_BUILD_DIR:-$root/build}}"

"$root/scripts/install_missing.sh" g++-mingw-w64-x86-64-posix
if [ ! -f "$build_dir/compile_commands.json" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Generated headers (the version, the moc includes) exist once the libraries have been built.
ninja -C "$build_dir" quorvel_app >/dev/null
exec python3 "$root/scripts/windows_check.py" "$build_dir" x86_64-w64-mingw32-g++-posix "$(nproc)"
