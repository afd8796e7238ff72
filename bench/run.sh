#!/usr/bin/env bash
# Benchmark, not a test: starts Perchlin (with seconds, and again without), `xclock -digital
# -update 1`, `dclock -seconds` and a bare Xlib program that wakes once a second (bare_clock.c), each
# alone on the same private Xvfb, with no window manager and under openbox, and prints for each the
# medians over the runs of: processor time per 30 s, wake-ups per second, resident memory, exec to
# mapped, and for Perchlin the X requests and round trips per tick (counted by its driver under
# PERCHLIN_X11_COUNTS, in a run of their own); with --callgrind also the instructions per 30 s. Then
# the ratio of Perchlin to each. It asserts nothing.
#   bench/run.sh [--callgrind]    (BENCH_RUNS=3 BENCH_SECONDS=30 BENCH_WM="none openbox")
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CALLGRIND=0
[ "${1:-}" = --callgrind ] && CALLGRIND=1
RUNS=${BENCH_RUNS:-3}
SECS=${BENCH_SECONDS:-30}
WMS=${BENCH_WM:-none openbox}

# The programs it compares with, from Debian's packages (here, not among the test dependencies).
need_pkgs=()
command -v xclock >/dev/null || need_pkgs+=(x11-apps)
command -v dclock >/dev/null || need_pkgs+=(dclock)
command -v Xvfb >/dev/null || need_pkgs+=(xvfb)
command -v openbox >/dev/null || need_pkgs+=(openbox)
[ $CALLGRIND = 0 ] || command -v valgrind >/dev/null || need_pkgs+=(valgrind)
if [ ${#need_pkgs[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y "${need_pkgs[@]}" >/dev/null
    else
        echo "bench: needs ${need_pkgs[*]} (apt-get install as root)" >&2
        exit 1
    fi
fi

BUILD=$ROOT/build-bench
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target perchlin >/dev/null
cc -O2 -o "$BUILD/bare_clock" bench/bare_clock.c -lX11
cc -O2 -o "$BUILD/launch" bench/launch.c -lX11
PERCHLIN=$(find "$BUILD" -name perchlin -type f -perm -u+x | head -n 1)

TMP=$(mktemp -d "${TMPDIR:-/tmp}/perchlin-bench.XXXXXX")
PIDS=()
cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT
export HOME=$TMP PERCHLIN_WINDIR=$TMP/windows
mkdir -p "$PERCHLIN_WINDIR"
# The clock alone with seconds, no dialog at start: the settings record of 29 bytes; and the same
# without seconds, whose face changes once a minute.
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$PERCHLIN_WINDIR/PERCHLIN.INI"
NO_SECONDS_WINDIR=$TMP/windows-no-seconds
mkdir -p "$NO_SECONDS_WINDIR"
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\0\0''\0\0\0\0''\377\377\377\0''\15\0' >"$NO_SECONDS_WINDIR/PERCHLIN.INI"

start_display() {
    local n
    for n in $(seq 90 120); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >"$TMP/xvfb.err" 2>&1 &
        XVFB=$!
        PIDS+=($XVFB)
        export DISPLAY=:$n
        for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
        kill $XVFB
    done
    echo "bench: no Xvfb came up" >&2
    exit 1
}

# Processor time in ns (schedstat) and context switches (each a wake-up) of a process.
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
switches() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}' "/proc/$1/status"; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# measure NAME COMMAND...: one run; appends "name cpu_ms_per_30s wakeups_per_s rss_kb map_ms - -".
# The program runs as a user runs it: the driver's request count writes a file every tick, which
# costs about as much as the tick itself, so it is taken in a run of its own (count_requests).
measure() {
    local name=$1
    shift
    read -r map_ms pid < <("$BUILD/launch" "$@")
    sleep 2  # past the start
    local c0 s0 c1 s1
    c0=$(cpu_ns "$pid") s0=$(switches "$pid")
    sleep "$SECS"
    c1=$(cpu_ns "$pid") s1=$(switches "$pid")
    echo "$name $(awk -v a="$c0" -v b="$c1" -v s="$SECS" 'BEGIN {printf "%.2f", (b - a) * 30 / s / 1e6}') $(awk -v a="$s0" -v b="$s1" -v s="$SECS" 'BEGIN {printf "%.2f", (b - a) / s}') $(rss_kb "$pid") $map_ms - -" >>"$TMP/results"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 0.3
}

# count_requests NAME COMMAND...: one run of Perchlin under its driver's count; appends
# "name - - - - req_per_tick rt_per_tick", from the lines its waits wrote (each starts with the
# monotonic ms) from 2 s past the first to the last, a tick a second.
count_requests() {
    local name=$1
    shift
    local counts=$TMP/counts.txt
    rm -f "$counts"
    read -r _ pid < <(PERCHLIN_X11_COUNTS=$counts "$BUILD/launch" "$@")
    sleep $((SECS + 2))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v name="$name" 'NR == 1 {first = $1} !t0 && $1 >= first + 2000 {t0 = $1; r0 = $2; p0 = $3} {t1 = $1; r1 = $2; p1 = $3}
        END {if (t0 && t1 > t0) printf "%s - - - - %.2f %.2f\n", name, (r1 - r0) * 1000 / (t1 - t0), (p1 - p0) * 1000 / (t1 - t0)}' \
        "$counts" >>"$TMP/results"
    sleep 0.3
}

# instructions NAME COMMAND...: instructions per 30 s past the start, under callgrind.
instructions() {
    local name=$1
    shift
    local out=$TMP/callgrind.$name
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 5  # the start under valgrind is slow
    callgrind_control -i on "$pid" >/dev/null
    sleep "$SECS"
    callgrind_control -d "$pid" >/dev/null
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    local total
    # The dump asked for holds the measured seconds alone; the one written at the end, the exit.
    total=$(awk '/^(summary|totals):/ {n = $2} END {print n + 0}' "$out.1" 2>/dev/null || echo 0)
    echo "$name $((total * 30 / SECS))" >>"$TMP/instructions"
    rm -f "$out"*
}

for wm in $WMS; do
    : >"$TMP/results"
    : >"$TMP/instructions"
    start_display
    if [ "$wm" = openbox ]; then
        openbox --config-file "$ROOT/tests/e2e/openbox-rc.xml" >"$TMP/openbox.err" 2>&1 &
        PIDS+=($!)
        sleep 1
    fi
    for run in $(seq "$RUNS"); do
        measure perchlin "$PERCHLIN"
        PERCHLIN_WINDIR=$NO_SECONDS_WINDIR measure perchlin-nosec "$PERCHLIN"
        measure xclock xclock -digital -update 1
        measure dclock dclock -seconds
        measure bare "$BUILD/bare_clock"
    done
    count_requests perchlin "$PERCHLIN"
    PERCHLIN_WINDIR=$NO_SECONDS_WINDIR count_requests perchlin-nosec "$PERCHLIN"
    if [ $CALLGRIND = 1 ]; then
        instructions perchlin "$PERCHLIN"
        instructions xclock xclock -digital -update 1
        instructions dclock dclock -seconds
        instructions bare "$BUILD/bare_clock"
    fi
    echo "== $wm window manager, $RUNS run(s) of $SECS s, medians"
    python3 - "$TMP/results" "$TMP/instructions" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    f = line.split()
    rows.setdefault(f[0], []).append(f[1:])
ins = {}
for line in open(sys.argv[2]):
    f = line.split()
    ins.setdefault(f[0], []).append(float(f[1]))
cols = ["cpu ms/30s", "wakeups/s", "rss KB", "exec-to-map ms", "requests/tick", "round trips/tick"]
def med(name, i):
    vals = [float(r[i]) for r in rows.get(name, []) if r[i] != "-"]
    return statistics.median(vals) if vals else None
names = ["perchlin", "perchlin-nosec", "xclock", "dclock", "bare"]
print("%-15s" % "" + "".join("%17s" % c for c in cols) + ("%17s" % "instr/30s" if ins else ""))
for n in names:
    cells = [med(n, i) for i in range(len(cols))]
    line = "%-15s" % n + "".join("%17s" % ("-" if v is None else ("%.2f" % v)) for v in cells)
    if ins:
        line += "%17s" % ("%.0f" % statistics.median(ins[n]) if n in ins else "-")
    print(line)
print("ratios, Perchlin to each:")
for n in names[2:]:
    parts = []
    for i, c in enumerate(cols[:4]):
        a, b = med("perchlin", i), med(n, i)
        parts.append("%s %.2f" % (c, a / b) if a is not None and b else "%s -" % c)
    if ins and n in ins and "perchlin" in ins:
        parts.append("instr %.2f" % (statistics.median(ins["perchlin"]) / statistics.median(ins[n])))
    print("  %-7s " % n + ", ".join(parts))
a, b = med("perchlin-nosec", 0), med("bare", 0)
if a is not None and b:
    print("  without seconds, cpu ms/30s to bare's: %.2f" % (a / b))
PY
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    PIDS=()
done
