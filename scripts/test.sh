#!/usr/bin/env bash
# Builds Perchlin and runs every test twice: a normal build, and one under
# AddressSanitizer + UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

jobs=$(nproc)
status=0
for variant in normal sanitize; do
    dir=build-test-$variant
    flag=OFF
    [ $variant = sanitize ] && flag=ON
    echo "== $variant build"
    cmake -S . -B "$dir" -DPERCHLIN_SANITIZE=$flag >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== $variant tests"
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600; then
        status=1
    fi
done
exit $status
