#!/usr/bin/env bash
# End-to-end: the driver's choice. A forced driver that cannot run, an unknown one, and no display
# of either kind are each said in one line on standard error, with a non-zero status; on sway,
# with DISPLAY naming no server, the clock chooses the Wayland driver by itself, and follows the
# output when it shrinks.
source "$(dirname "$0")/sway_lib.sh"

# says WORDS ENV...: the clock, run with the environment given, fails with one line holding WORDS.
says() {
    local words=$1 status=0
    shift
    env -i PATH=/usr/bin:/bin HOME="$WL_TMP/home" "$@" "$WL_TMP/bin/perchlin" >"$WL_TMP/run.out" 2>"$WL_TMP/run.err" ||
        status=$?
    [ $status -ne 0 ] && [ $status -lt 128 ] || fail "status $status with $*"
    [ "$(wc -l <"$WL_TMP/run.err")" -eq 1 ] || fail "not one line with $*: $(cat "$WL_TMP/run.err")"
    grep -q -- "$words" "$WL_TMP/run.err" || fail "no \"$words\" with $*: $(cat "$WL_TMP/run.err")"
    echo "$*: $(cat "$WL_TMP/run.err")"
}
says "WAYLAND_DISPLAY is not set" PERCHLIN_DRIVER=wayland
says "cannot connect" PERCHLIN_DRIVER=wayland XDG_RUNTIME_DIR="$WL_TMP/run" WAYLAND_DISPLAY=nobody-here
says "must be x11, wayland or virtual" PERCHLIN_DRIVER=gdi
says "X display" PERCHLIN_DRIVER=x11 WAYLAND_DISPLAY=wayland-1
says "Wayland session" XDG_RUNTIME_DIR="$WL_TMP/run" WAYLAND_DISPLAY=nobody-here DISPLAY=:59999

start_sway
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$WL_TMP/windows/PERCHLIN.INI"
chmod 666 "$WL_TMP/windows/PERCHLIN.INI"
WL_ENV+=(DISPLAY=:59999)
user_start clock "$WL_TMP/bin/perchlin"
shown() { shot && [ "$(pixel $((WL_WIDTH - 2 * 93)) 0)" = 000000 ]; }
wait_for "the clock on sway, chosen by itself" shown

# The output shrinks under it: the clock, cut by the new right edge, comes back wholly on it.
as_user swaymsg output HEADLESS-1 resolution 800x600 >/dev/null
at_new_edge() { shot && [ "$(pixel $((800 - 93)) 0)" = 000000 ] && [ "$(pixel $((800 - 92)) 1)" = FFFFFF ]; }
wait_for "the clock at the shrunk output's right edge" at_new_edge
echo ok
