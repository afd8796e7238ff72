#!/usr/bin/env bash
# End-to-end: a click on the program's window, shown without the focus, activates it; the mouse
# button arrives with its screen position and modifiers, and keys typed then reach the program.
#   input.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
start_display "$1"

start other "$E2E_BIN/raiser" 0 100 640 380
wait_for "the other client's window" has_said other '^0x'
R=$(head -n 1 "$E2E_TMP/other.out")
focused() { [ "$(xstate focus)" = "$1" ]; }
wait_for "the other client to have the focus" focused "$R"

start prog "$E2E_BIN/driverprog" --rect 454,0,93,17
wait_for "the program's window" has_said prog '^window '
W=$(said prog window)
mapped() { xstate geometry "$W"; }
wait_for "the program's window mapped" mapped
focused "$R" || fail "showing the program took the focus"

xdotool mousemove 470 8 click 1
wait_for "the click" has_said prog '^button-down 470 8 mods=0'
wait_for "the program to be active" focused "$W"
wait_for "the focus reported" has_said prog '^focus-in'

xdotool keydown shift mousemove 480 9 click 1 keyup shift
wait_for "a shifted click" has_said prog '^button-down 480 9 mods=1'

# Key, virtual-key code, character.
check_key() {
    xdotool key "$1"
    wait_for "key $1" has_said prog "^key-down vk=$2 ch=$3\$"
}
check_key a 0x41 97
check_key shift+a 0x41 65
check_key 7 0x37 55
check_key Escape 0x1b 27
check_key Return 0x0d 13
check_key space 0x20 32
check_key Tab 0x09 9
check_key Left 0x25 0
check_key Down 0x28 0
check_key F1 0x70 0
check_key F12 0x7b 0
check_key KP_Add 0x6b 43
wait_for "Alt alone" true
xdotool key alt
wait_for "the Alt key" has_said prog '^key-down vk=0x12 '
echo "ok"
