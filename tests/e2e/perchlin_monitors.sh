#!/usr/bin/env bash
# End-to-end: the clock with two RandR monitors, a 1280 x 1024 one at 0,0 and a 1920 x 1080 one at
# 1280,56, on a 3200 x 1136 root. With each in turn the primary, the clock starts at the primary's
# top, one clock-width in from its right edge; its steps are an eightieth of that monitor's width,
# and Control with the arrows takes it to that monitor's edges, never into space no monitor shows.
#   perchlin_monitors.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
set_up_display() {
    xstate monitor LEFT 0 0 1280 1024 primary
    xstate monitor RIGHT 1280 56 1920 1080
}
start_display "$MODE" 3200x1136

at() { read -r gx gy _ < <(xstate geometry "$C") && [ "$gx $gy" = "$1 $2" ]; }

# check_on X Y W H: the clock (93 x 19) on the primary monitor at X,Y of W x H.
check_on() {
    local mx=$1 my=$2 mw=$3 mh=$4 step=$(($3 / 80))
    start_clock
    wait_for "the clock shown" viewable "$C"
    wait_for "the clock at the primary's top right" at $((mx + mw - 2 * 93)) "$my"
    xdotool mousemove $((mx + mw - 2 * 93 + 10)) $((my + 8)) click 1
    wait_for "the clock to be active" focused "$C"
    local moves=(
        "Left $((mx + mw - 2 * 93 - step)) $my"
        "ctrl+Right $((mx + mw - 93)) $my"
        "ctrl+Down $((mx + mw - 93)) $((my + mh - 19))"
        "ctrl+Left $mx $((my + mh - 19))"
        "ctrl+Up $mx $my"
    )
    local move key x y
    for move in "${moves[@]}"; do
        read -r key x y <<<"$move"
        xdotool key "$key"
        wait_for "the clock at $x,$y after $key" at "$x" "$y"
    done
    signal TERM "$clock_PID"
    wait_exit clock
}

check_on 0 0 1280 1024
xstate monitor LEFT 0 0 1280 1024
xstate monitor RIGHT 1280 56 1920 1080 primary
check_on 1280 56 1920 1080
echo "ok"
