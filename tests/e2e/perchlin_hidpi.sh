#!/usr/bin/env bash
# End-to-end: the clock on a dense display. On a 3840 x 2160 screen whose resource database says
# Xft.dpi: 192 the clock is scaled by two: 186 x 38 at the top, one clock-width in from the right
# edge, every pixel of its face (as the virtual desktop renders it unscaled) a 2 x 2 block, as the
# virtual desktop shows it at the same factor; and a click in the part only the scaled clock covers
# toggles its face.
#   perchlin_hidpi.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
need xrdb
[ -n "${E2E_PERCHLIN_SNAPSHOT:-}" ] || fail "E2E_PERCHLIN_SNAPSHOT must name the clock's snapshot tool"
set_up_display() { echo "Xft.dpi: 192" | xrdb -nocpp -merge; }
start_display "$MODE" 3840x2160
export TZ=UTC0

# The defaults with no dialog and no seconds, so that the face changes once a minute.
start_clock 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\0\0''\0\0\0\0''\377\377\377\0''\15\0'
at() { [ "$(xstate geometry "$C")" = "$1 $2 $3 $4" ]; }
wait_for "the clock at 3840 - 2 x 186, 0 in 186 x 38" at 3468 0 186 38

# render FILE CROP [SCRIPT LINES...]: the clock on the virtual desktop at this minute, as it shows
# after the script's lines, cropped to CROP (X Y W H); the desktop's set-up may come first.
render() {
    local file=$1 crop=$2 line
    shift 2
    local script=(-e "env TZ UTC0" -e "wallclock $(date -u '+%Y-%m-%d %H:%M:%S')"
                  -e "setting configatstart 0" -e "setting secintime 0")
    for line in "$@"; do script+=(-e "$line"); done
    script+=(-e "advance 100" -e "shot $file $crop")
    "$E2E_PERCHLIN_SNAPSHOT" "${script[@]}" >"$E2E_TMP/snapshot.out" 2>"$E2E_TMP/snapshot.err" ||
        fail "the snapshot tool failed"
}
# shows_doubled [SCRIPT LINES...]: the screen shows the unscaled clock's rendering with each pixel
# doubled (tried again when the minute turns between the two).
shows_doubled() {
    render "$E2E_TMP/face.png" "454 0 93 19" "$@"
    xstate compare "$C" "$E2E_TMP/face.png" 2 >"$E2E_TMP/difference.err"
}
wait_for "the time face, doubled" shows_doubled
# The virtual desktop of the same size and factor shows those very pixels at the same place.
shows_scaled_rendering() {
    render "$E2E_TMP/scaled.png" "3468 0 186 38" "screen 3840 2160" "scale 2"
    xstate compare "$C" "$E2E_TMP/scaled.png" >"$E2E_TMP/difference.err"
}
wait_for "the virtual desktop's rendering at factor 2" shows_scaled_rendering

# Two clicks at the clock's lower right, below and beside anything an unscaled clock would cover:
# the first gives it the focus, the second shows the date. In the clock's own pixels they are
# 88,15 and 70,16; on the screen each is the last pixel of its 2 x 2 block.
xdotool mousemove $((3468 + 2 * 88 + 1)) $((2 * 15 + 1)) click 1
wait_for "the clock to be active" focused "$C"
xdotool mousemove $((3468 + 2 * 70 + 1)) $((2 * 16 + 1)) click 1
wait_for "the date face, doubled" shows_doubled "click 542 15" "click 524 16"
echo "ok"
