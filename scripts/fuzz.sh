#!/usr/bin/env bash
# Builds the fuzz targets (clang + libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz/ and runs each on its kept inputs, fuzz/corpus/NAME/.
#
#   bash scripts/fuzz.sh [SECONDS] [NAME...]   each target for SECONDS (default 30)
#   RUNS=N bash scripts/fuzz.sh 0 ini          N inputs instead of a time
#   JOBS=N                                     targets run at once (default 1)
#
# New inputs go to build-fuzz/corpus/NAME/, logs to build-fuzz/logs/. An input
# that breaks a target is saved as build-fuzz/crashes/NAME-*; once the fault
# is mended, copy it into fuzz/corpus/NAME/ so that the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
jobs=${JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKX40_FUZZ=ON -DKX40_TESTS=OFF >/dev/null
cmake --build build-fuzz --target kx40_fuzzers

if (($#)); then
    targets=("$@")
else
    targets=()
    for program in build-fuzz/fuzz/fuzz_*; do
        # Only the programs: CMake keeps folders of the same prefix beside them.
        [[ -f $program && -x $program ]] || continue
        targets+=("${program#build-fuzz/fuzz/fuzz_}")
    done
fi

# Largest input each target is given: about the largest file of its kind that
# matters, so that the fuzzer spends its time on inputs that can find faults.
max_len() {
    case $1 in
    data_file) echo 600 ;;
    codecs) echo 256 ;;
    # The radio's memory seed and a fault for each of about a hundred replies.
    read | write | test_mode) echo 512 ;;
    *) echo 2048 ;;
    esac
}

mkdir -p build-fuzz/logs build-fuzz/crashes
run() {
    local name=$1
    local limit=(-max_total_time="$seconds")
    [[ -n ${RUNS:-} ]] && limit=(-runs="$RUNS")
    mkdir -p "build-fuzz/corpus/$name"
    if build-fuzz/fuzz/"fuzz_$name" "${limit[@]}" -max_len="$(max_len "$name")" -timeout=10 \
        -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
        "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1; then
        local inputs rate
        inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$name.log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "build-fuzz/logs/$name.log")
        printf '%-10s ok      %10s inputs  %6s/s\n' "$name" "$inputs" "$rate"
    else
        printf '%-10s FAILED  see build-fuzz/logs/%s.log\n' "$name" "$name"
        grep -E '^(oracle violated|SUMMARY|==[0-9]+==ERROR)|Test unit written' \
            "build-fuzz/logs/$name.log" | head -5 | sed 's/^/           /'
        return 1
    fi
}

failed=0
running=0
for name in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$name" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
