#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for the given number of seconds.
# Findings go to build-fuzz/artifacts/<target>/; keep a real one as a named file under fuzz/seeds/<target>/,
# where the ordinary test run replays it.
# Usage: fuzz/run.sh SECONDS   (0 skips)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ "$seconds" -gt 0 ] || exit 0
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DDZ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$san -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$san" >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for exe in build-fuzz/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=$(basename "$exe")
    corpus="build-fuzz/corpus/$name"
    artifacts="build-fuzz/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    seeds="fuzz/seeds/${name#fuzz_}"
    echo "== $name for ${seconds}s"
    out=$("$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
        $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1) || { echo "$out" | tail -n 60; echo "fuzz target $name failed"; exit 1; }
    echo "$out" | grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' | tail -n 2
done
