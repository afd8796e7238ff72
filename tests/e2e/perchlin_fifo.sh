#!/usr/bin/env bash
# End-to-end: a FIFO where the clock's settings file belongs. The clock does not wait on it: it
# comes up with the defaults (the system font, black on white, the dialog open), ends with status
# 0 within a second of SIGTERM, its settings saved whole in place of the FIFO as the dialog closes
# with it, and leaves the display free for the next clock, which starts and ends the same way on
# SIGHUP followed by SIGINT.
#   perchlin_fifo.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
[ -n "${E2E_PERCHLIN:-}" ] || fail "E2E_PERCHLIN must name the clock"
start_display "$MODE"

export PERCHLIN_WINDIR=$E2E_TMP/windows
mkdir -p "$PERCHLIN_WINDIR"
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\1\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$E2E_TMP/defaults"

# The clock's own window (titled Perchlin) of the program started as NAME, as 0x..., or nothing.
clock_of() {
    local pid_var=${1}_PID w
    for w in $(xdotool search --pid "${!pid_var}" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Perchlin ] && { printf '0x%x\n' "$w"; return; }
    done
    return 0
}
has_clock() { [ -n "$(clock_of "$1")" ]; }

# Only black and white in the clock's face, and more white than black.
black_on_white() {
    xstate shot "$1" "$E2E_TMP/face.ppm" || return 1
    # The picture after its three header lines, one pixel a line.
    local counts
    counts=$(tail -n +4 "$E2E_TMP/face.ppm" | od -An -v -tu1 -w3 | tr -s ' ' | sort | uniq -c)
    echo "$counts" >"$E2E_TMP/face-colours.err"
    local white black others
    white=$(echo "$counts" | awk '$2 == 255 && $3 == 255 && $4 == 255 { print $1 }')
    black=$(echo "$counts" | awk '$2 == 0 && $3 == 0 && $4 == 0 { print $1 }')
    others=$(echo "$counts" | awk '!(($2 == 255 && $3 == 255 && $4 == 255) || ($2 == 0 && $3 == 0 && $4 == 0))' | wc -l)
    [ "$others" -eq 0 ] && [ "${white:-0}" -gt "${black:-0}" ] && [ "${black:-0}" -gt 0 ]
}

# ends_within NAME SIGNAL...: the signals, sent at once, end it with status 0 within a second.
ends_within() {
    local name=$1 pid_var=${1}_PID t0 t1 s
    shift
    t0=$(now_ms)
    for s in "$@"; do signal "$s" "${!pid_var}"; done
    wait_exit "$name"
    t1=$(now_ms)
    [ $EXIT_STATUS -eq 0 ] || fail "$name exited with status $EXIT_STATUS after SIG$*, not 0"
    [ $((t1 - t0)) -le 1000 ] || fail "$name took $((t1 - t0)) ms to end after SIG$*"
}

# The second clock gets a second request to end while it is ending.
for run in first:TERM second:HUP,INT; do
    name=${run%:*} signal=${run#*:}
    rm -f "$PERCHLIN_WINDIR/PERCHLIN.INI"
    mkfifo "$PERCHLIN_WINDIR/PERCHLIN.INI"
    start "$name" "$E2E_PERCHLIN"
    wait_for "the $name clock's window" has_clock "$name"
    W=$(clock_of "$name")
    at_place() { read -r x y w _ < <(xstate geometry "$W") && [ "$x $y $w" = "454 0 93" ]; }
    wait_for "the $name clock at its default place and width" at_place
    wait_for "the $name clock black on white" black_on_white "$W"
    refused() { grep -q 'already running' "$E2E_TMP/$name.err" "$E2E_TMP/$name.out"; }
    refused && fail "the $name clock was refused"
    ends_within "$name" ${signal//,/ }
    [ -f "$PERCHLIN_WINDIR/PERCHLIN.INI" ] && cmp -s "$PERCHLIN_WINDIR/PERCHLIN.INI" "$E2E_TMP/defaults" ||
        fail "the defaults were not saved whole"
    [ -z "$(ls "$PERCHLIN_WINDIR" | grep -v '^PERCHLIN.INI$')" ] || fail "the save left files: $(ls "$PERCHLIN_WINDIR")"
done
grep -qE 'Sanitizer|runtime error' "$E2E_TMP"/*.err && fail "sanitizer report"
echo "ok"
