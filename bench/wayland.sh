#!/usr/bin/env bash
# Benchmark, not a test: Perchlin through its Wayland driver beside a bare wl_shm client of the
# same size that wakes once a second (bare_wl_clock.c), each alone on sway headless (the tests'
# harness, tests/wayland/sway_lib.sh), and prints for each the medians over the runs of processor
# time per 30 s and wake-ups per second, then the allocations per tick in a steady run, in all and
# those asked for by libwayland-client (counted by tests/support/count_allocations.c, preloaded),
# and the ratio of Perchlin to the bare client. It asserts nothing.
#   bench/wayland.sh    (BENCH_RUNS=3 BENCH_SECONDS=30)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${BENCH_RUNS:-3}
SECS=${BENCH_SECONDS:-30}

BUILD=$ROOT/build-bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target perchlin >/dev/null
mkdir -p "$BUILD/bench"
SCANNER=$(pkg-config --variable=wayland_scanner wayland-scanner)
# The layer shell's code, and xdg-shell's, whose popups it names.
for xml in "$ROOT/platform/driver/wayland/protocols/wlr-layer-shell-unstable-v1.xml" \
        "$(pkg-config --variable=pkgdatadir wayland-protocols)/stable/xdg-shell/xdg-shell.xml"; do
    name=$(basename "$xml" .xml)
    "$SCANNER" client-header "$xml" "$BUILD/bench/$name-client.h"
    "$SCANNER" private-code "$xml" "$BUILD/bench/$name.c"
done
cc -O2 -I"$BUILD/bench" -o "$BUILD/bench/bare_wl_clock" bench/bare_wl_clock.c "$BUILD/bench/wlr-layer-shell-unstable-v1.c" \
    "$BUILD/bench/xdg-shell.c" $(pkg-config --cflags --libs wayland-client)
cc -O2 -shared -fPIC -o "$BUILD/bench/count_allocations.so" tests/support/count_allocations.c

E2E_BIN=$BUILD/bench E2E_PERCHLIN=$(find "$BUILD" -name perchlin -type f -perm -u+x | head -n 1)
export E2E_BIN E2E_PERCHLIN
source "$ROOT/tests/wayland/sway_lib.sh"
cp "$BUILD/bench/bare_wl_clock" "$BUILD/bench/count_allocations.so" "$WL_TMP/bin/"
start_sway
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$WL_TMP/windows/PERCHLIN.INI"
chmod 666 "$WL_TMP/windows/PERCHLIN.INI"

cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "/proc/$1/status"; }
: >"$WL_TMP/results"

# measure NAME COMMAND...: one run; appends "name cpu_ms_per_30s wakeups_per_s allocations_per_tick
# libwayland_allocations_per_tick".
measure() {
    local name=$1
    shift
    local counts=$WL_TMP/home/allocations.$name
    user_start program env LD_PRELOAD="$WL_TMP/bin/count_allocations.so" COUNT_ALLOCATIONS="$counts" "$@"
    sleep 3  # past the start
    local pid=$program_PID c0 s0 a0 w0 c1 s1 a1 w1
    # The counts: every allocation, the program's, libwayland-client's, other libraries'.
    c0=$(cpu_ns "$pid") s0=$(switches "$pid") && read -r a0 _ w0 _ <<<"$(od -An -t u8 -w32 "$counts")"
    sleep "$SECS"
    c1=$(cpu_ns "$pid") s1=$(switches "$pid") && read -r a1 _ w1 _ <<<"$(od -An -t u8 -w32 "$counts")"
    awk -v n="$name" -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v a0="$a0" -v a1="$a1" -v w0="$w0" -v w1="$w1" \
        -v s="$SECS" 'BEGIN {printf "%s %.2f %.2f %.2f %.2f\n", n, (c1 - c0) * 30 / s / 1e6, (s1 - s0) / s, (a1 - a0) / s,
                             (w1 - w0) / s}' >>"$WL_TMP/results"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 0.5
}

for _ in $(seq "$RUNS"); do
    measure perchlin "$WL_TMP/bin/perchlin"
    measure bare "$WL_TMP/bin/bare_wl_clock"
done
echo "== sway headless, $RUNS run(s) of $SECS s, medians"
awk '{cpu[$1] = cpu[$1] " " $2; wake[$1] = wake[$1] " " $3; alloc[$1] = alloc[$1] " " $4; wl[$1] = wl[$1] " " $5}
    function median(list,   n, v, i, j, t) {
        n = split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
        printf "%-10s %14s %12s %14s %18s\n", "", "cpu ms/30s", "wakeups/s", "allocs/tick", "libwayland/tick"
        for (p in cpu) printf "%-10s %14.2f %12.2f %14.2f %18.2f\n", p, median(cpu[p]), median(wake[p]), median(alloc[p]), median(wl[p])
        if (median(cpu["bare"]) > 0) printf "cpu ms/30s, Perchlin to bare: %.2f\n", median(cpu["perchlin"]) / median(cpu["bare"])
    }' "$WL_TMP/results"
