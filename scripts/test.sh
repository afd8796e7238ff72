#!/usr/bin/env bash
# Builds Perchlin and runs every test twice: a normal build, and one under
# AddressSanitizer + UndefinedBehaviorSanitizer, both with warnings as errors. Then builds the clock
# as users and packagers do (Release and MinSizeRel, warnings not errors), and builds and checks
# the Debian package. Installs what is missing first.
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
    cmake -S . -B "$dir" -DPERCHLIN_SANITIZE=$flag -DPERCHLIN_WERROR=ON >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== $variant tests"
    # The end-to-end tests judge what real window managers and compositors do within deadlines:
    # they run apart from the rest, at most eight at a time, so that their servers are not starved.
    e2e_jobs=$((jobs < 8 ? jobs : 8))
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 -LE 'e2e|wayland'; then
        status=1
    fi
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$dir" --output-on-failure -j "$e2e_jobs" --timeout 600 -L 'e2e|wayland'; then
        status=1
    fi
done

# A user's build of another type must never fail on a warning: only the clock is built.
for type in Release MinSizeRel; do
    dir=build-test-$type
    echo "== $type build of the clock"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=$type -DBUILD_TESTING=OFF -DPERCHLIN_WERROR=OFF >/dev/null
    if ! cmake --build "$dir" -j "$jobs" --target perchlin 2>&1 | tee "$dir/build.log" ||
            ! env -u DISPLAY "$dir/win/perchlin" --version; then
        echo "FAILED: the $type build" >&2
        status=1
    fi
    echo "$type build: $(grep -c 'warning:' "$dir/build.log" || true) compiler warnings"
done

echo "== Debian package"
if ! bash scripts/package.sh --check --out build-test-package; then
    echo "FAILED: the Debian package" >&2
    status=1
fi
exit $status
