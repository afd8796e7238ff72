# Wayland end-to-end tests: the harness, on the end-to-end tests' own (tests/e2e/lib.sh: the test's
# directory, waiting, failing, starting and stopping processes). It starts sway headless (pixman
# rendering, no input devices of its own) on a private runtime directory, as an unprivileged uid
# without an account when run as root (sway refuses root), and gives the script a virtual pointer
# and keyboard that can hold keys (wl_input), screenshots (grim) and sway's view of its windows
# (swaymsg).
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
WL_TMP=$E2E_TMP
WL_WIDTH=1024
WL_HEIGHT=768
need sway swaymsg grim foot setpriv jq

# Everything the user runs lies in the test's directory, readable by it: the clock and the tools
# are copied there, as the build may lie where the user cannot reach.
chmod 755 "$WL_TMP"
mkdir -p "$WL_TMP/bin" "$WL_TMP/run" "$WL_TMP/home" "$WL_TMP/windows"
cp "${E2E_PERCHLIN:?E2E_PERCHLIN must name the clock}" "$WL_TMP/bin/"
for tool in wl_input ppm_probe; do
    [ -x "$E2E_BIN/$tool" ] && cp "$E2E_BIN/$tool" "$WL_TMP/bin/"
done
chmod 755 "$WL_TMP/bin" "$WL_TMP/bin"/*
if [ "$(id -u)" -eq 0 ]; then
    # A uid without an account, as the compositor tests' own (wayland_lib.sh): nothing is added
    # to the system.
    WL_UID=
    for uid in 64101 64102 64103 64104 64105; do getent passwd "$uid" >/dev/null || { WL_UID=$uid; break; }; done
    [ -n "$WL_UID" ] || fail "no free uid to run sway as"
    chown "$WL_UID:$WL_UID" "$WL_TMP/run" "$WL_TMP/home" "$WL_TMP/windows"
    WL_AS_USER=(setpriv --reuid="$WL_UID" --regid="$WL_UID" --clear-groups)
else
    WL_AS_USER=()
fi
# The user's programs start in its home: the test's own working directory (the build tree) may be
# closed to that uid, as a clone in root's home is, and a terminal will not start in a directory
# it cannot enter.
as_user() { "${WL_AS_USER[@]}" env -i -C "$WL_TMP/home" "${WL_ENV[@]}" "$@"; }
chmod 700 "$WL_TMP/run"
WL_ENV=(E2E_RUN="$E2E_RUN" HOME="$WL_TMP/home" XDG_RUNTIME_DIR="$WL_TMP/run" PATH=/usr/bin:/bin PERCHLIN_WINDIR="$WL_TMP/windows"
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 XDG_CONFIG_HOME="$WL_TMP/home/config")
# The sanitizers' settings reach the programs too (the test command runs a sanitized build).
for setting in ASAN_OPTIONS UBSAN_OPTIONS; do
    [ -z "${!setting:-}" ] || WL_ENV+=("$setting=${!setting}")
done

# user_start NAME COMMAND...: start (lib.sh) as the user, with the session's environment alone;
# each step execs the next, so that the process id is the program's own.
user_start() {
    local name=$1
    shift
    start "$name" "${WL_AS_USER[@]}" env -i -C "$WL_TMP/home" "${WL_ENV[@]}" "$@"
}

# start_sway [CONFIG LINES...]: sway on one output of WL_WIDTH x WL_HEIGHT, without XWayland
# unless WL_XWAYLAND=force.
start_sway() {
    {
        echo "xwayland ${WL_XWAYLAND:-disable}"
        echo "output HEADLESS-1 resolution ${WL_WIDTH}x${WL_HEIGHT} position 0 0"
        echo "default_border none"
        echo "default_floating_border none"
        printf '%s\n' "$@"
    } >"$WL_TMP/sway.conf"
    chmod 644 "$WL_TMP/sway.conf"
    if [ "${WL_XWAYLAND:-disable}" != disable ]; then
        # XWayland with access control off: sway's refuses every X client but its window manager
        # otherwise (a uid without an account has no name to be let in by).
        need Xwayland
        printf '#!/bin/sh\nexec %s "$@" -ac\n' "$(command -v Xwayland)" >"$WL_TMP/bin/Xwayland"
        chmod 755 "$WL_TMP/bin/Xwayland"
        WL_ENV+=(WLR_XWAYLAND="$WL_TMP/bin/Xwayland")
    fi
    user_start sway sway -c "$WL_TMP/sway.conf"
    sway_up() { ls "$WL_TMP"/run/sway-ipc.*.sock && [ -S "$WL_TMP/run/wayland-1" ]; }
    wait_for "sway" sway_up
    WL_ENV+=(WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$(ls "$WL_TMP"/run/sway-ipc.*.sock)")
}

tree() { as_user swaymsg -t get_tree; }
# Sway's windows, one a line: "PID APP_ID FOCUSED NAME".
windows() {
    tree | jq -r '.. | objects | select(.pid? != null) | "\(.pid) \(.app_id // "-") \(.focused) \(.name // "")"'
}
# The app_id of the focused window, or nothing.
focused_app() { windows | awk '$3 == "true" { print $2; exit }'; }
# The seat's keyboard focus as sway tells it: a window's id, or 0 while a layer surface has it.
seat_focus() { as_user swaymsg -t get_seats | jq '.[0].focus'; }
layer_focused() { [ "$(seat_focus)" = 0 ]; }
# The id sway gives the window of APP_ID.
window_id() { tree | jq --arg a "$1" '.. | objects | select(.app_id? == $a) | .id' | head -n 1; }
# Whether sway shows a window titled NAME.
has_window() { windows | cut -d' ' -f4- | grep -qxF "$1"; }

# Screenshots: shot takes one, clock_face.sh reads it.
SHOT_FILE=$WL_TMP/run/shot.ppm PPM_PROBE=$WL_TMP/bin/ppm_probe
shot() { as_user grim -t ppm "$SHOT_FILE"; }
source "$(dirname "${BASH_SOURCE[0]}")/clock_face.sh"

# The virtual pointer and keyboard: `input LINE...` sends each line and waits for its answer.
start_input() {
    mkfifo "$WL_TMP/input.fifo"
    user_start input bash -c "exec \"$WL_TMP/bin/wl_input\" $WL_WIDTH $WL_HEIGHT <\"$WL_TMP/input.fifo\""
    exec 7>"$WL_TMP/input.fifo"
    wait_for "the virtual input" grep -q ready "$WL_TMP/input.out"
}
WL_ANSWERS=0
input() {
    local line
    for line in "$@"; do
        echo "$line" >&7
        WL_ANSWERS=$((WL_ANSWERS + 1))
        answered() { [ "$(grep -c -E '^(ok|unknown)$' "$WL_TMP/input.out")" -ge $WL_ANSWERS ]; }
        wait_for "the compositor to take \"$line\"" answered
    done
    ! grep -q '^unknown$' "$WL_TMP/input.out" || fail "the input client did not know a line of: $*"
}
click() { input "move $1 $2" down up; }
