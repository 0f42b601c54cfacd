#!/usr/bin/env bash
# The long run of the store's crash test: a writer process killed at random moments, QUORVEL_CRASH_SEEDS
# seeds of QUORVEL_CRASH_ROUNDS kill points each (default 25 x 48 = 1,200 kill points). Prints the
# kill points survived, those that fell inside a compaction, and the batches caught in flight.
#   scripts/crash_soak.sh [seeds] [rounds per seed]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QUORVEL_BUILD_DIR:-$root/build}"

nice -n "${QUORVEL_NICE:-10}" cmake --build "$build_dir" --target test_store_crash
# One seed's rounds can take minutes on a busy machine: Qt Test's five-minute limit per test is lifted.
QTEST_FUNCTION_TIMEOUT=36000000 QUORVEL_CRASH_SEEDS="${1:-25}" QUORVEL_CRASH_ROUNDS="${2:-48}" "$build_dir/tests/core/storage/test_store_crash"
