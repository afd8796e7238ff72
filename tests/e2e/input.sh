#!/usr/bin/env bash
# End-to-end: a click on the program's window, shown without the focus, activates it; the mouse
# button arrives with its position and modifiers, and keys typed then reach the program.
#   input.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

start_raiser other 0 100 640 380

start_program prog "$KIND" 454 0 93 17
wait_for "the program's window" has_window prog "$KIND"
W=$(window_of prog "$KIND")
mapped() { xstate geometry "$W"; }
wait_for "the program's window mapped" mapped
focused "$R" || fail "showing the program took the focus"

# What the program reports: driverprog prints each event; testprog shows the last input in its
# title (client coordinates inside its one-pixel border, virtual-key codes in hex).
title_has() { case "$(title_of "$W")" in *"$1") return 0 ;; *) return 1 ;; esac; }
saw_click() {  # X Y SHIFT CLIENT_X CLIENT_Y
    if [ "$KIND" = driverprog ]; then has_said prog "^button-down $1 $2 mods=$3"
    elif [ "$3" = 1 ]; then title_has "S+L $4,$5"
    else title_has "L $4,$5"; fi
}
saw_key() {  # VK CHAR
    if [ "$KIND" = driverprog ]; then has_said prog "^key-down vk=0x$1 ch=$2\$"
    elif [ "$2" -gt 32 ] && [ "$2" -lt 127 ]; then title_has "Char $(printf "\\$(printf '%03o' "$2")")"
    else title_has "Key ${1^^}"; fi
}

xdotool mousemove 470 8 click 1
wait_for "the click" saw_click 470 8 0 15 7
wait_for "the program to be active" focused "$W"
xdotool keydown shift mousemove 480 9 click 1 keyup shift
wait_for "a shifted click" saw_click 480 9 1 25 8

check_key() {
    xdotool key "$1"
    wait_for "key $1" saw_key "$2" "$3"
}
check_key a 41 97
check_key shift+a 41 65
check_key 7 37 55
check_key Left 25 0
check_key Down 28 0
check_key F1 70 0
check_key F12 7b 0
check_key KP_Add 6b 43
check_key Tab 09 9
check_key space 20 32
check_key Return 0d 13
if [ "$KIND" = driverprog ]; then
    check_key Escape 1b 27
    xdotool key alt
    wait_for "the Alt key" has_said prog '^key-down vk=0x12 '
else
    # Esc ends the test program; it exits normally.
    xdotool key Escape
    wait_exit prog
    [ $EXIT_STATUS -eq 0 ] || fail "the program exited with status $EXIT_STATUS after Esc"
fi
echo "ok"
