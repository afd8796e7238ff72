#!/usr/bin/env bash
# End-to-end on sway with XWayland: one clock per session whichever driver starts it. With the
# native clock running, a clock started on XWayland through the X11 driver is refused with the
# box, and ends once it is answered; and the other way round.
source "$(dirname "$0")/sway_lib.sh"
need Xwayland

WL_XWAYLAND=force start_sway
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$WL_TMP/windows/PERCHLIN.INI"
chmod 666 "$WL_TMP/windows/PERCHLIN.INI"
# The X display sway gives its clients.
as_user swaymsg exec "echo \$DISPLAY > $WL_TMP/home/display" >/dev/null
has_display() { grep -q '^:' "$WL_TMP/home/display"; }
wait_for "sway's X display" has_display
X_DISPLAY=$(cat "$WL_TMP/home/display")
start_input

# refused_then_answered NAME DRIVER: a second clock through DRIVER shows a box and ends on Return.
refused_then_answered() {
    user_start "$1" env DISPLAY="$X_DISPLAY" PERCHLIN_DRIVER="$2" "$WL_TMP/bin/perchlin"
    local pid_var=${1}_PID
    local pid=${!pid_var}
    box_shown() { windows | grep -q "^$pid "; }
    wait_for "the box of the second clock ($2)" box_shown
    # Focused by a click on its caption where the compositor has not focused it, then answered.
    local x y w
    read -r x y w < <(tree | jq -r --argjson p "$pid" '.. | objects | select(.pid? == $p) | "\(.rect.x) \(.rect.y) \(.rect.width)"')
    click $((x + w / 2)) $((y + 8))
    box_focused() { windows | awk -v p="$pid" '$1 == p && $3 == "true"' | grep -q .; }
    wait_for "the box of the second clock ($2) focused" box_focused
    input "key Return"
    gone() { ! running "$pid"; }
    wait_for "the second clock ($2) to end" gone
}

user_start native env DISPLAY="$X_DISPLAY" "$WL_TMP/bin/perchlin"
native_shown() { shot && [ "$(pixel $((WL_WIDTH - 2 * 93)) 0)" = 000000 ]; }
wait_for "the native clock" native_shown
refused_then_answered through_x11 x11
signal TERM "$native_PID"
native_gone() { ! running "$native_PID"; }
wait_for "the native clock to end" native_gone

user_start x11 env DISPLAY="$X_DISPLAY" PERCHLIN_DRIVER=x11 "$WL_TMP/bin/perchlin"
x11_shown() { windows | grep -q "^$x11_PID "; }
wait_for "the clock through XWayland" x11_shown
refused_then_answered native_second wayland
running "$x11_PID" || fail "the clock through XWayland has gone"
echo ok
