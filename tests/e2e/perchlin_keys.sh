#!/usr/bin/env bash
# End-to-end: the clock driven by its keys on a real display. The arrows move it by an eightieth
# of the screen's width and Control sends it flush with an edge; I turns it into a desktop icon
# that a double click restores where it was; Esc asks whether to shut it off and Enter says yes,
# after which it ends with status 0.
#   perchlin_keys.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
start_display "$MODE"
start_clock
wait_for "the clock shown" viewable "$C"
at() { read -r gx gy _ < <(xstate geometry "$C") && [ "$gx $gy" = "$1 $2" ]; }
wait_for "the clock at its first place" at 454 0

xdotool mousemove 470 8 click 1
wait_for "the clock to be active" focused "$C"

# Each key, then where the clock must be after it (640 / 80 = 8 pixels a step; 93 wide, 19 high).
moves=(
    "Left 446 0"
    "Down 446 8"
    "Up 446 0"
    "Up 446 0"
    "ctrl+Right 547 0"
    "Right 547 0"
    "ctrl+Down 547 461"
    "ctrl+Left 0 461"
    "Left 0 461"
    "ctrl+Up 0 0"
    "Right 8 0"
)
for move in "${moves[@]}"; do
    read -r key x y <<<"$move"
    xdotool key "$key"
    wait_for "the clock at $x,$y after $key" at "$x" "$y"
done

xdotool key i
wait_for "the clock window hidden" hidden "$C"
wait_for "the desktop icon" has_clock_popup
read -r _ _ _ x y w h < <(clock_popup)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
wait_for "the clock restored" viewable "$C"
wait_for "the icon gone" no_clock_popup
wait_for "the clock back where it was" at 8 0

# Esc asks in a message box of the clock's own, which takes the focus; Enter answers OK.
xdotool mousemove 20 8 click 1
wait_for "the clock to be active again" focused "$C"
xdotool key Escape
wait_for "the question" clock_titled 'Sure you want to'
Q=$(clock_titled 'Sure you want to')
wait_for "the question to have the focus" focused "$Q"
xdotool key Return
wait_exit clock
[ $EXIT_STATUS -eq 0 ] || fail "the clock ended with status $EXIT_STATUS"

echo "ok"
