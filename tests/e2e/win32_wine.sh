#!/usr/bin/env bash
# End-to-end: the Win32 build of the clock (mingw-w64, Windows' own interface) under wine on a
# private Xvfb with openbox, in a wine prefix of its own. With no settings file the clock starts at the top of
# the screen one clock-width in from the right edge, its face changes with every second, and the
# dialog opens with its caption. Esc closes the dialog, which writes the settings file (the
# defaults) in the directory Windows reports; the arrow keys move the clock; Esc then Enter end it.
# Skips (status 77) where wine is missing or cannot start.
#   win32_wine.sh PERCHLIN.EXE
source "$(dirname "$0")/lib.sh"
EXE=${1:?usage: win32_wine.sh PERCHLIN.EXE}
[ -f "$EXE" ] || fail "$EXE is missing: the win32.build test makes it"
skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}
command -v wine >/dev/null && command -v wineserver >/dev/null ||
    skip "wine is not installed (scripts/deps.sh test installs it)"

# Wine is slow to start on a loaded machine: generous deadlines, which a working run never nears.
E2E_DEADLINE=${E2E_WINE_DEADLINE:-180}
export WINEPREFIX=$E2E_TMP/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
# The wine server and the prefix's own processes outlive the programs started here; ending the
# prefix's server ends them all.
trap 'status=$?; wineserver -k >/dev/null 2>&1 || true; (exit $status); e2e_exit' EXIT

# Openbox: wine leaves the input focus to a window manager, and without one keys go nowhere.
start_display openbox

# A new prefix: wineboot makes it and returns once it is ready.
start wineboot wine wineboot -i
booted() { ! kill -0 "$wineboot_PID" 2>/dev/null; }
wait_for "wineboot to make the prefix" booted
wait "$wineboot_PID" && [ -d "$WINEPREFIX/drive_c/windows" ] ||
    skip "wine cannot start here: $(grep -v '^_XSERVTrans' "$E2E_TMP"/wineboot.err | tail -n 3)"

# The directory Windows reports, as a host path.
windir=$(wine cmd /c 'echo %WINDIR%' 2>/dev/null | tr -d '\r')
hostdir=$(winepath -u "$windir" 2>/dev/null | tr -d '\r')
hostdir=${hostdir%/}
[ -d "$hostdir" ] || fail "the Windows directory '$windir' is not at '$hostdir'"
[ ! -e "$hostdir/PERCHLIN.INI" ] || fail "a new prefix has a settings file"

start clock wine "$EXE"
window_titled() { xdotool search --name "$1" 2>/dev/null | head -n 1 | xargs -r printf '0x%x\n'; }
clock_shown() { C=$(window_titled '^Perchlin$') && [ -n "$C" ] && viewable "$C"; }
wait_for "the clock's window" clock_shown
C=$(window_titled '^Perchlin$')

read -r x y w h < <(xstate geometry "$C")
[ "$y" -eq 0 ] && [ "$x" -eq $((640 - 2 * w)) ] ||
    fail "the clock is at $x,$y ($w x $h), not at the top one clock-width ($w) in from the right"
[ "$w" -gt 0 ] && [ "$h" -gt 0 ] || fail "the clock is $w x $h"

# The face, with seconds: four changes, each to a face not seen before, at about one a second.
xstate shot "$C" "$E2E_TMP/face0.ppm"
changed() {
    xstate shot "$C" "$E2E_TMP/face$1.ppm" &&
        ! xstate same "$E2E_TMP/face$1.ppm" "$E2E_TMP/face$(($1 - 1)).ppm" >/dev/null
}
for i in 1 2 3 4; do
    wait_for "the face to change (change $i)" changed $i
    stamp[i]=$(now_ms)
done
for i in 2 3 4; do
    for ((j = 1; j < i; j++)); do
        ! xstate same "$E2E_TMP/face$i.ppm" "$E2E_TMP/face$j.ppm" >/dev/null || fail "face $i is face $j again"
    done
done
# About a second apart: slack for a loaded machine, but not a face that changes every other second.
span=$((stamp[4] - stamp[1]))
[ $span -ge 1000 ] && [ $span -le 5500 ] || fail "three changes of the face took $span ms, not about 3 s"

# The dialog, with its caption.
dialog_shown() { D=$(window_titled '^Perchlin v1\.00$') && [ -n "$D" ] && viewable "$D"; }
wait_for "the dialog at start" dialog_shown
D=$(window_titled '^Perchlin v1\.00$')
# Openbox gives the focus to the clock, mapped after the dialog (wine asks nothing else of it);
# the dialog is activated as a user would.
xdotool windowactivate "$D"
wait_for "the dialog to have the focus" focused "$D"

# Esc closes it, and it writes the settings: the defaults, in the Windows directory.
xdotool key Escape
dialog_gone() { ! dialog_shown; }
wait_for "the dialog to close" dialog_gone
saved() { [ "$(wc -c <"$hostdir/PERCHLIN.INI" 2>/dev/null)" = 29 ]; }
wait_for "the settings file in $windir" saved
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\1\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$E2E_TMP/expected.ini"
cmp -l "$hostdir/PERCHLIN.INI" "$E2E_TMP/expected.ini" >&2 || fail "the settings file is not the defaults"

# Its keys: Right one step (a 80th of the screen), Control+Left all the way.
wait_for "the clock to have the focus" focused "$C"
xdotool key Right
at_x() { read -r gx gy _ _ < <(xstate geometry "$C") && [ "$gx $gy" = "$1 0" ]; }
wait_for "the clock one step right" at_x $((640 - 2 * w + 640 / 80))
xdotool key ctrl+Left
wait_for "the clock at the left edge" at_x 0

# Esc asks, Enter says yes: the clock ends.
xdotool key Escape
question() { Q=$(window_titled '^Sure you want to') && [ -n "$Q" ] && viewable "$Q"; }
wait_for "the question" question
wait_for "the question to have the focus" focused "$(window_titled '^Sure you want to')"
xdotool key Return
wait_exit clock
[ $EXIT_STATUS -eq 0 ] || fail "the clock ended with status $EXIT_STATUS"
echo "ok"
