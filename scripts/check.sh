#!/usr/bin/env bash
# The sanitizer check: builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-check/ (or $QUORVEL_CHECK_BUILD_DIR), runs every fuzz target briefly
# ($QUORVEL_CHECK_FUZZ_SECONDS, default 10 s each) and then the whole test suite. Any sanitizer
# report fails the run. Leak reports are off for the test suite: Qt's plugin and font caches live
# until exit by design; the fuzz targets do check for leaks.
#   scripts/check.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_CHECK_BUILD_DIR:-$root/build-check}"
started=$(date +%s)

"$root/scripts/deps.sh"
"$root/scripts/fuzz_deps.sh"
# shellcheck source=scripts/sanitizer_config.sh
source "$root/scripts/sanitizer_config.sh"
configure_sanitizer_build "$build_dir"
nice -n "${QUORVEL_NICE:-0}" cmake --build "$build_dir"
echo "sanitizer build ready after $(($(date +%s) - started)) s"

QUORVEL_FUZZ_BUILD_DIR="$build_dir" "$root/scripts/fuzz.sh" "${QUORVEL_CHECK_FUZZ_SECONDS:-10}"
echo "fuzz round done after $(($(date +%s) - started)) s"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
