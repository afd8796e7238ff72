#!/usr/bin/env bash
# End-to-end: the program's window maps at exactly its place and size, with no decoration from
# the window manager, showing exactly the program's pixels: for the platform's test program, the
# very pixels the virtual desktop renders for the same state. After being covered it is repainted.
#   placement.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

case "$KIND" in
    driverprog) start_program prog "$KIND" 454 0 93 17 --expect "$E2E_TMP/expected.ppm" ;;
    testprog) start_program prog "$KIND" 454 0 93 17 ;;
esac
wait_for "the program's window" has_window prog "$KIND"
W=$(window_of prog "$KIND")

at_place() { [ "$(xstate geometry "$W")" = "454 0 93 17" ]; }
wait_for "the window at 454,0 in 93x17" at_place
undecorated() { [ "$(xstate frame "$W")" = "454 0 93 17" ]; }
wait_for "no frame around the window" undecorated

if [ "$KIND" = testprog ]; then
    # The virtual desktop renders the program's states through its first half minute (every
    # quarter second catches each tick); the screen must show one of them, pixel for pixel.
    # The face names the tick, so matching a rendering means matching the same state.
    [ -n "${E2E_TESTPROG_SNAPSHOT:-}" ] || fail "E2E_TESTPROG_SNAPSHOT must name the snapshot tool"
    mkdir -p "$E2E_TMP/rendered"
    script=(-e "start x=454 y=0 w=93 h=17 show=4 echo=1")
    for k in $(seq 0 120); do script+=(-e "shot $E2E_TMP/rendered/$k.png 454 0 93 17" -e "advance 250"); done
    "$E2E_TESTPROG_SNAPSHOT" "${script[@]}" >"$E2E_TMP/snapshot.out" 2>"$E2E_TMP/snapshot.err" ||
        fail "the snapshot tool failed"
    shows_rendering() {
        local title frame
        title=$(title_of "$W")
        xstate shot "$W" "$E2E_TMP/screen.ppm"
        [ "$(title_of "$W")" = "$title" ] || return 1
        for frame in "$E2E_TMP"/rendered/*.png; do
            xstate same "$E2E_TMP/screen.ppm" "$frame" >/dev/null && return 0
        done
        xstate same "$E2E_TMP/screen.ppm" "$E2E_TMP/rendered/0.png" >"$E2E_TMP/difference-from-start.out"
        return 1
    }
    wait_for "the screen to show one of the virtual desktop's renderings" shows_rendering
    echo "ok: $(title_of "$W")"
    exit 0
fi

wait_for "the program's pixels on the screen" xstate compare "$W" "$E2E_TMP/expected.ppm"
# Cover it with another client's window, uncover it: the driver repaints from its copy.
start cover "$E2E_BIN/raiser" 400 0 200 100
wait_for "the covering window" has_said cover '^0x'
covered() { ! xstate compare "$W" "$E2E_TMP/expected.ppm"; }
wait_for "the window to be covered" covered
signal KILL "$cover_PID"
wait_for "the pixels back after the cover went" xstate compare "$W" "$E2E_TMP/expected.ppm"
echo "ok"
