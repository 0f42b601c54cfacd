#!/bin/bash
# Start-up of the program to its first painted grid, with 10,000 phrases and with an empty library, in one run:
# the time from starting the process to the log line written after the first frame, and the resident memory then.
#   bench/ui/startup.sh <build dir> [runs]
# Needs a display (run it under xvfb-run).
set -euo pipefail
build=${1:?build dir}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/ui/bench_home_screen" --make-library "$work/full" 10000 >/dev/null 2>&1
"$build/bench/ui/bench_home_screen" --make-library "$work/empty" 0 >/dev/null 2>&1

measure() {
    local data=$1
    rm -rf "$data/logs"
    local start
    start=$(date +%s.%N)
    FERL_DATA_DIR=$data "$build/src/app/quorvel" >/dev/null 2>&1 &
    local pid=$!
    local line="" rss=0
    # The time comes from the log line, not from this loop; polling rarely keeps the loop's own processes from
    # taking the cores the program starts on. The memory is read at most 50 ms after the first frame.
    for _ in $(seq 1 200); do
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        line=$(grep -h "start update service after first frame" "$data"/logs/*.log 2>/dev/null | head -1 || true)
        [ -n "$line" ] && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    local stamp=${line%% *}
    local shown
    shown=$(date -d "$stamp" +%s.%N)
    echo "$(echo "($shown - $start) * 1000" | bc -l | xargs printf '%.0f') $((rss / 1024))"
}

for library in empty full; do
    for _ in $(seq 1 "$runs"); do
        echo "$library $(measure "$work/$library")"
    done
done
