#!/usr/bin/env bash
# Runs one fuzz target for a given time:  bash scripts/fuzz.sh TARGET SECONDS
# TARGET is one of: settings, alarm, rc_parser, x11_properties. Builds it with clang's libFuzzer
# (and ASan + UBSan) in build-fuzz/, starts from the corpus in tests/fuzz/corpus/TARGET and keeps
# what it finds new in build-fuzz/corpus/TARGET. A finding is written to build-fuzz/findings/ and
# ends the run with a non-zero status. Installs clang first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(settings alarm rc_parser x11_properties)
usage() { echo "usage: bash scripts/fuzz.sh {$(IFS='|'; echo "${targets[*]}")} SECONDS" >&2; exit 2; }
[ $# -eq 2 ] || usage
target=$1 seconds=$2
[[ " ${targets[*]} " == *" $target "* ]] || usage
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage

bash scripts/deps.sh fuzz

dir=build-fuzz
# Several targets may be built at once (one run each): configure and build one at a time.
(
    flock 9
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S . -B "$dir" -DPERCHLIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$dir" --target "fuzz_$target" -j "${FUZZ_BUILD_JOBS:-4}" >/dev/null
) 9>"$dir.lock"

seeds=tests/fuzz/corpus/$target
work=$dir/corpus/$target
mkdir -p "$work" "$dir/findings"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$dir/findings/$target-")
[ -f "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
echo "fuzzing $target for $seconds s (new inputs in $work)" >&2
exec "$dir/tests/fuzz/fuzz_$target" "${options[@]}" "$work" "$seeds"
