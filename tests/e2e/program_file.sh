#!/usr/bin/env bash
# End-to-end: the program identifies the active window's program by its executable, even for a
# client that does not say its process id (xlogo sets no _NET_WM_PID).
#   program_file.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
start_display "$1"
need xlogo

start xlogo xlogo -geometry 200x200+0+100
find_xlogo() { xdotool search --classname xlogo | head -n 1 | grep -q .; }
wait_for "xlogo's window" find_xlogo
X=$(xdotool search --classname xlogo | head -n 1)
if [ "$1" = openbox ]; then xdotool windowactivate --sync "$X"; else xdotool windowfocus --sync "$X"; fi

start prog "$E2E_BIN/driverprog" --rect 454,0,93,17
wait_for "xlogo named as the active program" has_said prog ' program=/.*/xlogo$'
echo "ok: $(grep -m1 ' program=/' "$E2E_TMP/prog.out")"
