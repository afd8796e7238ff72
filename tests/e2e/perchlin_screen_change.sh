#!/usr/bin/env bash
# End-to-end: the display changes under the running clock. On a 1024 x 768 root it starts at 838,0;
# RandR shrinks the root to 640 x 480, and the clock, left off the screen, comes back at the
# nearest place (547,0) where Control with the arrows takes it to the new edges. Then a smaller
# primary monitor appears inside the root, and the clock comes onto it at the nearest place and
# keeps to its edges; unplugged again, the whole root is the screen once more. Another program's
# window is active before the clock starts.
#   perchlin_screen_change.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
need xrandr
# Xvfb offers only the size it started with: a smaller mode is added for the change.
set_up_display() {
    xrandr --newmode perchlin-640x480 25.175 640 656 752 800 480 490 492 525
    xrandr --addmode screen perchlin-640x480
}
start_display "$MODE" 1024x768

at() { read -r gx gy _ < <(xstate geometry "$C") && [ "$gx $gy" = "$1 $2" ]; }
# Read whole: a grep that stopped at the line would end xdpyinfo by SIGPIPE, failing the pipeline.
root_is() { local info; info=$(xdpyinfo 2>/dev/null) && [[ $info =~ dimensions:\ +$1\ pixels ]]; }
# keys_to KEY X Y ...: each key, then where the clock must be after it.
keys_to() {
    while [ $# -gt 0 ]; do
        xdotool key "$1"
        wait_for "the clock at $2,$3 after $1" at "$2" "$3"
        shift 3
    done
}

start_raiser other 0 100 200 100
start_clock
wait_for "the clock shown" viewable "$C"
wait_for "the clock at the top right of the 1024 x 768 screen" at 838 0

xrandr --output screen --mode perchlin-640x480
wait_for "the root at 640 x 480" root_is 640x480
wait_for "the clock back on the screen, at its right edge" at 547 0
xdotool mousemove 557 8 click 1
wait_for "the clock to be active" focused "$C"
keys_to ctrl+Right 547 0 ctrl+Down 547 461 Left 539 461

# The primary monitor: 400 x 300 at 100,50. The clock's place on the program's screen (539,461)
# is off it: the nearest place on it is 307,281, at 407,331 on the root; steps are 400 / 80.
xstate monitor SMALL 100 50 400 300 primary
wait_for "the clock on the new primary monitor" at 407 331
keys_to ctrl+Left 100 331 ctrl+Up 100 50 Right 105 50

# Unplugged: the whole root is the screen again, and the clock keeps its place on it (5,0).
xrandr --delmonitor SMALL
wait_for "the clock on the whole root again" at 5 0
keys_to ctrl+Right 547 0 ctrl+Down 547 461
running "$clock_PID" || fail "the clock has gone"
echo "ok"
