#!/bin/sh
# Builds the libFuzzer targets of the legacy file readers in a separate clang
# build and runs each of them for a bounded time.
#
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
#
# SECONDS is the run time of each of the eight targets (20 keeps the whole run,
# build included, within about four minutes on two cores). The corpus of
# each target is kept in BUILD_DIR/fuzz/corpus and seeded from data/. A crash,
# a broken invariant, a hang (10 s) or more than 2 GB of memory fails the
# script and leaves the input in BUILD_DIR/fuzz/findings.
set -eu

build=${1:?"Aufruf: $0 BUILD_DIR SECONDS"}
seconds=${2:?"Aufruf: $0 BUILD_DIR SECONDS"}
src=$(cd "$(dirname "$0")/.." && pwd)
targets="fuzz_persondb fuzz_ortedb fuzz_zentaini fuzz_default_text fuzz_colors fuzz_placecsv fuzz_placezones fuzz_aaf"

cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $targets

seed() {
    mkdir -p "$build/fuzz/corpus/$1"
    if [ -n "${2:-}" ] && [ -f "$2" ]; then
        head -c 16384 "$2" >"$build/fuzz/corpus/$1/seed-$(basename "$2")"
    fi
}
seed fuzz_persondb "$src/data/zentanam.dat"
seed fuzz_ortedb "$src/data/zentager.dat"
seed fuzz_zentaini ""
seed fuzz_default_text "$src/data/default.dat"
seed fuzz_colors "$src/data/default.dat"
seed fuzz_placecsv "$src/data/zentaorg.csv"
seed fuzz_placezones "$src/data/zentager.tz"
seed fuzz_aaf "$src/tests/data/published.aaf"

mkdir -p "$build/fuzz/findings"
status=0
for t in $targets; do
    echo "== $t ($seconds s)"
    if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz/findings/$t-" \
        "$build/fuzz/corpus/$t" >"$build/fuzz/$t.log" 2>&1; then
        echo "$t: FEHLER, siehe $build/fuzz/$t.log"
        tail -40 "$build/fuzz/$t.log"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$build/fuzz/$t.log" || true
    fi
done
exit $status
