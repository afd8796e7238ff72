#!/usr/bin/env bash
# End-to-end: the clock's system menu and its desktop icon on a real display. A click activates
# the clock; Alt+Space drops its system menu as a popup just below it, Esc takes it away; the
# menu's Minimize entry turns the clock into a desktop icon; a double click on the icon restores it.
#   perchlin_menu.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
start_display "$MODE"
start_clock
wait_for "the clock shown" viewable "$C"

xdotool mousemove 470 8 click 1
wait_for "the clock to be active" focused "$C"

xdotool key alt+space
wait_for "the system menu" has_clock_popup
read -r _ _ _ x y _ _ < <(clock_popup)
[ "$y" -ge 19 ] && [ "$y" -le 40 ] && [ "$x" -ge 300 ] || fail "the menu is not below the clock: $(clock_popup)"
focused "$C" || fail "the menu took the focus"
xdotool key Escape
wait_for "the menu to go" no_clock_popup

xdotool key alt+space
wait_for "the system menu again" has_clock_popup
xdotool key n  # Mi&nimize Perchlin
wait_for "the clock window hidden" hidden "$C"
wait_for "the desktop icon" has_clock_popup
read -r _ _ _ x y w h < <(clock_popup)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
wait_for "the clock restored" viewable "$C"
wait_for "the icon gone" no_clock_popup
at_place() { read -r gx gy gw _ < <(xstate geometry "$C") && [ "$gx $gy $gw" = "454 0 93" ]; }
wait_for "the clock back at its place" at_place
echo "ok"
