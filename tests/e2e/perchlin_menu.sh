#!/usr/bin/env bash
# End-to-end: the clock's system menu and its desktop icon on a real display. A click activates
# the clock; Alt+Space drops its system menu as a popup just below it, Esc takes it away; the
# menu's Minimize entry turns the clock into a desktop icon; a double click on the icon restores it.
#   perchlin_menu.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
[ -n "${E2E_PERCHLIN:-}" ] || fail "E2E_PERCHLIN must name the clock"
start_display "$MODE"

# Settings: no dialog at start (the rest as the defaults).
export PERCHLIN_WINDIR=$E2E_TMP/windows
mkdir -p "$PERCHLIN_WINDIR"
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$PERCHLIN_WINDIR/PERCHLIN.INI"

start clock "$E2E_PERCHLIN"
clock_window() { xdotool search --pid "$clock_PID" 2>/dev/null | head -n 1 | grep -q .; }
wait_for "the clock's window" clock_window
C=$(printf '0x%x' "$(xdotool search --pid "$clock_PID" | head -n 1)")
viewable() { xstate windows | grep -q "^$1 viewable"; }
wait_for "the clock shown" viewable "$C"

xdotool mousemove 470 8 click 1
focused() { [ "$(xstate focus)" = "$1" ]; }
wait_for "the clock to be active" focused "$C"

# A shown popup of the clock's (its windows carry its process id): its line from xstate windows.
popup() {
    local ours
    ours=$(for w in $(xdotool search --pid "$clock_PID" 2>/dev/null); do printf '0x%x ' "$w"; done)
    xstate windows | awk -v ours=" $ours" -v c="$C" \
        '$1 != c && $2 == "viewable" && $3 == "override" && index(ours, " " $1 " ")' | head -n 1
}
has_popup() { [ -n "$(popup)" ]; }
no_popup() { [ -z "$(popup)" ]; }

xdotool key alt+space
wait_for "the system menu" has_popup
read -r _ _ _ x y _ _ < <(popup)
[ "$y" -ge 19 ] && [ "$y" -le 40 ] && [ "$x" -ge 300 ] || fail "the menu is not below the clock: $(popup)"
focused "$C" || fail "the menu took the focus"
xdotool key Escape
wait_for "the menu to go" no_popup

xdotool key alt+space
wait_for "the system menu again" has_popup
xdotool key n  # Mi&nimize Perchlin
hidden() { xstate windows | grep -q "^$1 hidden"; }
wait_for "the clock window hidden" hidden "$C"
wait_for "the desktop icon" has_popup
read -r _ _ _ x y w h < <(popup)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
wait_for "the clock restored" viewable "$C"
wait_for "the icon gone" no_popup
at_place() { read -r gx gy gw _ < <(xstate geometry "$C") && [ "$gx $gy $gw" = "454 0 93" ]; }
wait_for "the clock back at its place" at_place
echo "ok"
