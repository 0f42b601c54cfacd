#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (or $QUORVEL_FUZZ_BUILD_DIR) and runs each for the given number of seconds,
# starting from its committed seed corpus under fuzz/corpus/<target>/. Inputs that reach new code are
# kept in the build folder, never added to the committed corpus. A crash, a hang (over 10 s for one
# input) or an allocation beyond the memory limit stops that target and leaves the input under
# <build>/fuzz-artifacts/<target>/; the script then fails.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true

"$root/scripts/fuzz_deps.sh"
# shellcheck source=scripts/sanitizer_config.sh
source "$root/scripts/sanitizer_config.sh"
configure_sanitizer_build "$build_dir"
nice -n "${QUORVEL_NICE:-19}" cmake --build "$build_dir" --target quorvel_fuzzers

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
    mapfile -t targets < <(find "$root/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
summary=()
for target in "${targets[@]}"; do
    binary="$build_dir/fuzz/$target"
    corpus="$build_dir/fuzz-corpus/$target"
    artifacts="$build_dir/fuzz-artifacts/$target/"
    log="$build_dir/fuzz-logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    echo "== $target: ${seconds}s"
    status=0
    nice -n "${QUORVEL_NICE:-19}" "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1536 \
        -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        summary+=("$target: FAILED after ${runs:-?} executions (see $log)")
        grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -20 || true
    else
        summary+=("$target: ${runs:-?} executions, no finding")
    fi
done

printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
