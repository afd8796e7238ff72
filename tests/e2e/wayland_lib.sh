# End-to-end tests on Wayland compositors: sourced after lib.sh. Starts one compositor headless (or
# nested in a private Xvfb) on sockets of its own, in the test's runtime directory (lib.sh's), with
# XWayland, and a private session bus where it wants one; waits until both its Wayland socket and
# its X server answer; reads back what it shows; and stops it with everything it
# started on exit (its process group).
#   start_compositor sway|kwin|mutter [WxH]   exports WAYLAND_DISPLAY, DISPLAY (XWayland's) and
#                                             XDG_RUNTIME_DIR; COMPOSITOR names it
#   start_compositor kwin WxH SCALE           KWin's output WxH in surface coordinates at SCALE
#                                             (1.5: 1.5 x WxH of its own pixels)
#   screen_shot FILE.ppm                      what the compositor shows on its output
#   foreign_pixels X Y W H [COLOUR...]        how many pixels there are of none of the colours
#   start_native NAME COLOUR [ARGS...]        a native window of one colour, mapped
#   activate_native NAME                      brought forward and focused, as a task bar does
#   float_native NAME X Y W H                 on sway: floating there, focused
#   activate_x11 WINDOW                       an X11 window brought forward and focused
#   start_input                               the user's pointer and keyboard (on sway started with
#                                             it), for:
#   input STEP...                             wlinput's steps: move X Y, click [BUTTON], key COMBO,
#                                             type TEXT
#   kwin_windows                              on KWin, its windows: "ACTIVE X Y W H CAPTION"
WL_SOCKET=wayland-perchlin
WL_BIN=$E2E_TMP/bin  # the tools the compositor itself runs
WL_TOOLS=${E2E_WAYLAND_BIN:-$E2E_BIN/../wayland}  # wlwindow, wlinput, kwinshot

# start_group NAME COMMAND [ARGS...]: as start, in a process group of its own that is stopped whole.
start_group() {
    local name=$1
    shift
    setsid "$@" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
    E2E_PIDS+=($!)
    E2E_GROUPS+=($!)
    e2e_note_started $!
    printf -v "${name}_PID" '%s' $!
}

# The helpers the compositor runs: "tell" writes the environment it gives its clients to
# $E2E_TMP/told/session once it runs them; Xwayland runs the real one with access control off,
# for sway, whose XWayland refuses every client but its window manager otherwise.
write_session_tools() {
    mkdir -p "$WL_BIN" "$E2E_TMP/told"
    cat >"$WL_BIN/tell" <<EOF
#!/bin/sh
{ echo "DISPLAY=\${DISPLAY:-}"; echo "WAYLAND_DISPLAY=\${WAYLAND_DISPLAY:-}"; echo "XAUTHORITY=\${XAUTHORITY:-}"
  echo "SWAYSOCK=\${SWAYSOCK:-}"; } >"$E2E_TMP/told/session.part" && mv "$E2E_TMP/told/session.part" "$E2E_TMP/told/session"
# mutter ends with the command it ran: this one stays until mutter goes.
[ "\${1:-}" != --stay ] || exec sleep 100000
EOF
    cat >"$WL_BIN/Xwayland" <<EOF
#!/bin/sh
exec $(command -v Xwayland) "\$@" -ac
EOF
    chmod 0755 "$WL_BIN" "$WL_BIN/tell" "$WL_BIN/Xwayland"
}

# session_value NAME: what the compositor gave its clients as NAME.
session_value() { sed -n "s/^$1=//p" "$E2E_TMP/told/session"; }

# Waits for the compositor's clients' environment and takes it; fails early when it ended.
take_session() {
    local pid_var=${COMPOSITOR}_PID
    told() { [ -s "$E2E_TMP/told/session" ] || { running "${!pid_var}" || fail "$COMPOSITOR ended at start"; false; }; }
    wait_for "$COMPOSITOR to start its clients" told
    export WAYLAND_DISPLAY DISPLAY
    WAYLAND_DISPLAY=$(session_value WAYLAND_DISPLAY)
    DISPLAY=$(session_value DISPLAY)
    [ -n "$WAYLAND_DISPLAY" ] || fail "$COMPOSITOR gave its clients no WAYLAND_DISPLAY"
    [ -n "$DISPLAY" ] || fail "$COMPOSITOR gave its clients no DISPLAY (no XWayland)"
    if [ -n "$(session_value XAUTHORITY)" ]; then export XAUTHORITY; XAUTHORITY=$(session_value XAUTHORITY); fi
    wayland_answers() { wayland-info >/dev/null; }
    wait_for "$COMPOSITOR's Wayland socket to answer" wayland_answers
    # XWayland may start at the first X client: this one.
    x_answers() { xdpyinfo >/dev/null; }
    wait_for "$COMPOSITOR's XWayland to answer on $DISPLAY" x_answers
    echo "$COMPOSITOR: Wayland on $WAYLAND_DISPLAY, XWayland on $DISPLAY"
}

# The uid sway runs as when the tests run as root (it refuses root): one without an account, so
# that nothing is added to the system; the test's directory is opened to it for reading.
wl_sway_uid() {
    local uid
    for uid in 64101 64102 64103 64104 64105; do
        getent passwd "$uid" >/dev/null || { echo "$uid"; return 0; }
    done
    return 1
}

start_sway() {
    local size=$1 dir=$E2E_TMP/sway uid run=()
    need sway setpriv
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 0700 "$dir/runtime"
    cat >"$dir/config" <<EOF
output HEADLESS-1 mode $size position 0 0
xwayland enable
exec $WL_BIN/tell
EOF
    if [ "$(id -u)" -eq 0 ]; then
        uid=$(wl_sway_uid) || fail "no free uid to run sway as"
        chown -R "$uid:$uid" "$dir" "$E2E_TMP/told"
        chmod 0711 "$E2E_TMP"
        setpriv --reuid="$uid" --regid="$uid" --clear-groups test -x "$WL_BIN/tell" ||
            fail "sway's user $uid cannot reach $WL_BIN: a parent of ${TMPDIR:-/tmp} is closed to other users"
        run=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
    fi
    export XDG_RUNTIME_DIR=$dir/runtime
    HOME=$dir/home WLR_XWAYLAND=$WL_BIN/Xwayland WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        start_group sway "${run[@]}" sway --config "$dir/config"
    take_session
    export SWAYSOCK
    SWAYSOCK=$(session_value SWAYSOCK)
    start_input
}

# The seat's virtual pointer and keyboard, there from the start as a real seat's devices are:
# wlinput reads lines of steps from a pipe and says when each is done.
WL_INPUT_LINES=0
start_input() {
    mkfifo "$E2E_TMP/input.fifo"
    "$WL_TOOLS/wlinput" --serve <"$E2E_TMP/input.fifo" >"$E2E_TMP/input.out" 2>"$E2E_TMP/input.err" &
    E2E_PIDS+=($!)
    e2e_note_started $!
    WL_INPUT_PID=$!
    exec {WL_INPUT_FD}>"$E2E_TMP/input.fifo"
    wait_for "the virtual pointer and keyboard" input_said ready
}
input_said() {
    running "$WL_INPUT_PID" || fail "wlinput ended: $(cat "$E2E_TMP/input.err")"
    grep -qx "$1" "$E2E_TMP/input.out"
}
input() {
    running "$WL_INPUT_PID" || fail "wlinput ended: $(cat "$E2E_TMP/input.err")"
    echo "$*" >&"$WL_INPUT_FD"
    WL_INPUT_LINES=$((WL_INPUT_LINES + 1))
    wait_for "wlinput to carry out: $*" input_said "done $WL_INPUT_LINES"
}

# KWin refuses to start with its file capability where the sandbox forbids it: a copy has none.
# Its screenshots and its restricted globals (the fake input wlinput drives it through) are open
# to every client of this private session.
start_kwin() {
    local width=${1%x*} height=${1#*x} scale=${2:-1}
    need kwin_wayland dbus-send
    cp "$(command -v kwin_wayland)" "$WL_BIN/kwin_wayland"
    start_session_bus
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        start_group kwin "$WL_BIN/kwin_wayland" --virtual --xwayland --width "$width" --height "$height" --scale "$scale" \
        --socket "$WL_SOCKET" --no-lockscreen --no-global-shortcuts --no-kactivities "$WL_BIN/tell"
    take_session
}

# mutter has no screenshot without GNOME Shell: nested in a private Xvfb, the window it draws
# into shows what it shows, pixel for pixel.
start_mutter() {
    need mutter
    start_display nowm "$1"
    MUTTER_XVFB=$DISPLAY
    start_session_bus
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$1 start_group mutter mutter --nested --wayland --wayland-display="$WL_SOCKET" \
        -- "$WL_BIN/tell" --stay
    take_session
    mutter_window() { DISPLAY=$MUTTER_XVFB xstate windows | awk '$2 == "viewable" { print $1; exit }'; }
    MUTTER_WINDOW=$(mutter_window)
    [ -n "$MUTTER_WINDOW" ] || fail "mutter shows no window on its Xvfb"
}

# start_compositor sway|kwin|mutter [WxH]: the compositor, 640x480 unless told, ready for clients.
start_compositor() {
    COMPOSITOR=$1
    need wayland-info xdpyinfo
    write_session_tools
    case "$1" in
        sway) start_sway "${2:-640x480}" ;;
        kwin) start_kwin "${2:-640x480}" "${3:-1}" ;;
        mutter) start_mutter "${2:-640x480}" ;;
        *) fail "unknown compositor $1 (sway, kwin, mutter)" ;;
    esac
}

screen_shot() {
    case "$COMPOSITOR" in
        sway) grim -t ppm "$1" ;;
        kwin) "$WL_TOOLS/kwinshot" 0 0 "$(output_size w)" "$(output_size h)" "$1" ;;
        mutter) DISPLAY=$MUTTER_XVFB xstate shot "$MUTTER_WINDOW" "$1" ;;
    esac
}

# foreign_pixels X Y W H [COLOUR...]: how many pixels of the rectangle, in a fresh screenshot, have
# none of the colours (black and white unless told: the clock's default face).
foreign_pixels() {
    local x=$1 y=$2 w=$3 h=$4 n colour
    shift 4
    [ $# -gt 0 ] || set -- FFFFFF 000000
    screen_shot "$E2E_TMP/shot.ppm" || fail "no screenshot of $COMPOSITOR"
    n=$((w * h))
    for colour in "$@"; do n=$((n - $(xstate count "$E2E_TMP/shot.ppm" "$colour" "$x" "$y" "$w" "$h"))); done
    echo "$n"
}

# float_native NAME X Y W H: on sway, the native window floating at that rectangle, focused.
float_native() {
    swaymsg -q "[app_id=perchlin-test-$1] floating enable, resize set $4 $5, move position $2 $3, focus" ||
        fail "sway did not float $1"
    wait_for "the native window $1 active" native_active "$1"
}

# output_size w|h: the output's width or height as XWayland reports its screen.
output_size() {
    # awk reads to the end: xdpyinfo cut short would fail the pipeline.
    xdpyinfo | awk -v which="$1" '/dimensions:/ && !done { split($2, d, "x"); print which == "w" ? d[1] : d[2]; done = 1 }'
}

# start_native NAME COLOUR [ARGS...]: wlwindow as NAME, one colour, waits until it is shown.
start_native() {
    local name=$1 colour=$2
    shift 2
    start "$name" "$WL_TOOLS/wlwindow" --colour "$colour" --title "$name" --app-id "perchlin-test-$name" "$@"
    wait_for "the native window $name shown" has_said "$name" '^mapped'
}
native_active() { [ "$(grep -E '^(active|inactive)$' "$E2E_TMP/$1.out" | tail -n 1)" = active ]; }

# activate_native NAME: what a user's click on its task bar entry does.
activate_native() {
    case "$COMPOSITOR" in
        sway) swaymsg -q "[app_id=perchlin-test-$1] focus" ;;
        kwin) kwin_script "activate-$1" "
            for (const c of workspace.clientList())
                if (c.caption === '$1') workspace.activeClient = c;" ;;
        mutter)
            # A click into the window, away from the top right where the clock is.
            DISPLAY=$MUTTER_XVFB xdotool mousemove 40 "$(($(output_size h) - 40))" click 1 ;;
    esac
    wait_for "the native window $1 active" native_active "$1"
}

# activate_x11 WINDOW: the same for an X11 window through XWayland (sway marks a window that asks
# for it urgent and leaves the focus where it is: its own command does what a user's click does).
activate_x11() {
    case "$COMPOSITOR" in
        sway) swaymsg -q "[id=$(($1))] focus" ;;
        *) xdotool windowactivate "$1" ;;
    esac
    wait_for "the X11 window $1 to have the focus" focused "$1"
}

# kwin_script NAME CODE: runs a KWin script once (its output goes to KWin's standard error).
kwin_script() {
    local file=$E2E_TMP/$1.js id
    printf '%s\n' "$2" >"$file"
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        "string:$file" "string:$1" | awk '/int32/ { print $2 }')
    [ -n "$id" ] && [ "$id" -ge 0 ] || fail "KWin did not load the script $1"
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null ||
        fail "KWin did not run the script $1"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
        "string:$1" >/dev/null || true
}

# kwin_windows: KWin's windows (its layer surfaces among them, with no caption), one a line:
# "ACTIVE X Y W H CAPTION", ACTIVE true or false, the frame's place and size. KWin runs the script
# in its own time: its lines are those between the run's own marks in KWin's standard error.
kwin_windows() {
    local run
    run=list-$(date +%s%N)
    kwin_script "$run" "
        print('$run');
        for (const c of workspace.clientList()) {
            const g = c.frameGeometry;
            print('$run', c.active, g.x, g.y, g.width, g.height, c.caption);
        }
        print('$run end');"
    listed() { grep -qx "js: $run end" "$E2E_TMP/kwin.err"; }
    wait_for "KWin to list its windows" listed
    sed -n "s/^js: $run //p" "$E2E_TMP/kwin.err" | grep -vx end
}
