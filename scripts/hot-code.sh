#!/usr/bin/env bash
# Writes win/hot_code.ld, the list of the clock's functions that run in a steady tick and then of
# those that run at start, which the link places first and in that order (see win/CMakeLists.txt).
# Run it again after changes to the start-up or the tick: a function missing from the list only
# sits elsewhere, nothing fails.
# It builds the clock (Release, in build-hot/), runs it under callgrind on a private Xvfb with
# seconds shown, alone and under openbox, from its start and again from its steady ticks only.
#   scripts/hot-code.sh    (HOT_SECONDS=8 HOT_DISPLAY=130 HOT_BUILD_JOBS=nproc; needs valgrind, xvfb, openbox)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECS=${HOT_SECONDS:-8}
for tool in valgrind callgrind_control Xvfb xdpyinfo openbox; do
    command -v $tool >/dev/null || { echo "hot-code: needs $tool (valgrind, xvfb, x11-utils, openbox)" >&2; exit 1; }
done

BUILD=$ROOT/build-hot
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" -j "${HOT_BUILD_JOBS:-$(nproc)}" --target perchlin >/dev/null
CLOCK=$BUILD/win/perchlin

TMP=$(mktemp -d "${TMPDIR:-/tmp}/perchlin-hot.XXXXXX")
PIDS=()
cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${HOT_KEEP:-}" ] || rm -rf "$TMP"
}
trap cleanup EXIT
export HOME=$TMP PERCHLIN_WINDIR=$TMP/windows
mkdir -p "$PERCHLIN_WINDIR"
# The clock alone with seconds, no dialog at start: the settings record of 29 bytes.
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$PERCHLIN_WINDIR/PERCHLIN.INI"

first=${HOT_DISPLAY:-130}
for n in $(seq $first $((first + 30))); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    PIDS+=($!)
    export DISPLAY=:$n
    break
done
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# profile NAME [tick]: runs the clock for SECS seconds and dumps the functions that ran so far;
# with "tick", only those that ran in the steady ticks after its start.
profile() {
    local from=()
    [ "${2:-}" = tick ] && from=(--instr-atstart=no)
    valgrind --tool=callgrind --demangle=no "${from[@]}" --callgrind-out-file="$TMP/$1.out" "$CLOCK" >"$TMP/$1.log" 2>&1 &
    local pid=$!
    if [ "${2:-}" = tick ]; then
        sleep "$SECS"  # past the start, which is slow under valgrind
        callgrind_control -i on $pid >/dev/null 2>&1
    fi
    sleep "$SECS"
    callgrind_control -d $pid >/dev/null 2>&1
    sleep 1
    kill -KILL $pid
    wait $pid 2>/dev/null || true
    [ -s "$TMP/$1.out.1" ] || { echo "hot-code: the clock did not keep running ($1):" >&2; cat "$TMP/$1.log" >&2; exit 1; }
}
profile start
profile tick tick
openbox --config-file "$ROOT/tests/e2e/openbox-rc.xml" >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
profile start-openbox
profile tick-openbox tick

# ran DUMP...: the functions of the clock's own object in the dumps (names compressed as "(id) name"
# once). Valgrind names the clock's object "???" once its code is ordered; a name of another
# unnamed object matches no section of the clock's. A constructor or destructor runs as one of its
# two names; both are listed.
ran() {
    awk -v clock="$CLOCK" '
        /^c?ob=/ { id = $1; sub(/^c?ob=/, "", id); if (NF > 1) obs[id] = $2; if ($0 ~ /^ob=/) inclock = (obs[id] == clock || obs[id] == "???"); next }
        /^c?fn=/ { id = $1; sub(/^c?fn=/, "", id); if (NF > 1) fns[id] = $2; if ($0 ~ /^fn=/ && inclock) ran[fns[id]] = 1; next }
        END { for (f in ran) print f }' "$@" |
        grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' |
        sed -E 'p; s/C1E/C2E/; s/D1E/D2E/; p; s/C2E/C1E/; s/D2E/D1E/' | LC_ALL=C sort -u
}
# The tick's functions first, on as few pages as they fill (the clock touches them every second),
# then those that run only at start.
ran "$TMP"/tick.out.1 "$TMP"/tick-openbox.out.1 >"$TMP/tick.txt"
ran "$TMP"/start.out.* "$TMP"/start-openbox.out.* | LC_ALL=C comm -23 - "$TMP/tick.txt" >"$TMP/start.txt"
[ "$(wc -l <"$TMP/tick.txt")" -ge 30 ] || { echo "hot-code: too few functions ran in the ticks" >&2; exit 1; }
cat "$TMP/tick.txt" "$TMP/start.txt" >"$TMP/hot.txt"

count=$(wc -l <"$TMP/hot.txt")
[ "$count" -ge 100 ] || { echo "hot-code: only $count functions ran: the clock did not start" >&2; exit 1; }
{
    echo "/* Written by scripts/hot-code.sh: the clock's functions that run in a steady tick, then those"
    echo "   that run at start, placed first and together: a tick touches only the few pages of the first,"
    echo "   and the kernel maps code in blocks of about 64 KB around each page touched. */"
    echo "SECTIONS"
    echo "{"
    echo "  .text.start_and_tick :"
    echo "  {"
    sed 's/.*/    *(.text.&)/' "$TMP/hot.txt"
    echo "  }"
    echo "}"
    echo "INSERT BEFORE .text;"
} >"$ROOT/win/hot_code.ld"
echo "hot-code: $count functions in win/hot_code.ld"
