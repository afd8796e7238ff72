#!/usr/bin/env bash
# End-to-end: the program's window maps at exactly its place and size, with no decoration from
# the window manager, showing exactly the program's pixels; and it is repainted after being covered.
#   placement.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
start_display "$1"

start prog "$E2E_BIN/driverprog" --rect 454,0,93,17 --expect "$E2E_TMP/expected.ppm"
wait_for "the program's window" has_said prog '^window '
W=$(said prog window)

at_place() { [ "$(xstate geometry "$W")" = "454 0 93 17" ]; }
wait_for "the window at 454,0 in 93x17" at_place
undecorated() { [ "$(xstate frame "$W")" = "454 0 93 17" ]; }
wait_for "no frame around the window" undecorated
wait_for "the program's pixels on the screen" xstate compare "$W" "$E2E_TMP/expected.ppm"

# Cover it with another client's window, uncover it: the driver repaints from its copy.
start cover "$E2E_BIN/raiser" 400 0 200 100
wait_for "the covering window" has_said cover '^0x'
covered() { ! xstate compare "$W" "$E2E_TMP/expected.ppm"; }
wait_for "the window to be covered" covered
kill -KILL "$cover_PID"
wait_for "the pixels back after the cover went" xstate compare "$W" "$E2E_TMP/expected.ppm"
echo "ok"
