#!/usr/bin/env bash
# End-to-end: the test's own user on a compositor (headless, its own sockets), as the other
# Wayland tests use it: two native windows; a click through the virtual pointer (on KWin, its fake
# input) activates the one under it and lands where it was sent (two clicks 60 px apart arrive
# 60 px apart); keys reach the active window as the keys and modifiers sent; and the other window
# takes the focus at a click. Also once through wlinput's own devices, made and gone with it.
#   wayland_input.sh sway|kwin
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
start_compositor "$1"
[ "$1" = sway ] || start_input

# sway tiles them side by side; KWin places them apart. "right", mapped last, is active.
start_native left FF0000 --size 100x100
start_native right 0000FF --size 100x100
wait_for "the second window active" native_active right
# origin NAME: the window's top left corner on the output, as the compositor has it.
origin() {
    case "$COMPOSITOR" in
        sway) swaymsg -t get_tree | jq -r --arg a "perchlin-test-$1" '.. | objects | select(.app_id? == $a) | "\(.rect.x) \(.rect.y)"' ;;
        kwin) kwin_windows | awk -v n="$1" '$6 == n { print $2, $3 }' ;;
    esac
}
if [ "$COMPOSITOR" = kwin ]; then
    # KWin cascades them, one over the other: apart, as a user would drag them.
    kwin_script apart "
        for (const c of workspace.clientList()) {
            if (c.caption === 'left') c.frameGeometry = {x: 50, y: 100, width: 100, height: 100};
            if (c.caption === 'right') c.frameGeometry = {x: 400, y: 100, width: 100, height: 100};
        }"
    apart() { [ "$(origin left)" = "50 100" ] && [ "$(origin right)" = "400 100" ]; }
    wait_for "KWin to move the windows apart" apart
fi
read -r lx ly < <(origin left)
read -r rx ry < <(origin right)
[ -n "$lx" ] && [ -n "$rx" ] || fail "the compositor does not say where the windows are"

# clicks NAME: its button lines as "CODE X Y", one a line.
clicks() { awk '$1 == "button" { print $2, $3, $4 }' "$E2E_TMP/$1.out"; }
click_count() { [ "$(clicks "$1" | wc -l)" -ge "$2" ]; }

input move $((lx + 20)) $((ly + 30)) click
wait_for "the left window active after a click" native_active left
wait_for "the left window's click" click_count left 1
input move $((lx + 80)) $((ly + 30)) click right
wait_for "the second click" click_count left 2
read -r b1 x1 y1 < <(clicks left | sed -n 1p)
read -r b2 x2 y2 < <(clicks left | sed -n 2p)
[ "$b1" = 272 ] && [ "$b2" = 273 ] || fail "the buttons arrived as $b1 and $b2, not left (272) and right (273)"
[ $((x2 - x1)) -eq 60 ] && [ "$y2" -eq "$y1" ] || fail "clicks sent 60 px apart arrived at $x1,$y1 and $x2,$y2"
native_active right && fail "both windows say they are active"

input key ctrl+Left key Escape type aB 1
keys() { grep '^key ' "$E2E_TMP/left.out" | tr '\n' ';'; }
want='key Control_L;key Left ctrl;key Escape;key a;key Shift_L;key B shift;key space;key 1;'
typed() { [ "$(keys)" = "$want" ]; }
wait_for "the keys in the left window (got: $(keys))" typed
grep -q '^key ' "$E2E_TMP/right.out" && fail "keys reached the inactive window: $(grep '^key ' "$E2E_TMP/right.out")"

input move $((rx + 20)) $((ry + 30)) click
wait_for "the right window active after a click on it" native_active right
native_active left && fail "the left window still says it is active"

# Devices that come and go: a one-off wlinput's own, and back to the left window.
"$WL_TOOLS/wlinput" move $((lx + 20)) $((ly + 30)) click || fail "wlinput failed on its own devices"
wait_for "the left window active after a click through new devices" native_active left
echo "ok"
