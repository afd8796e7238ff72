# End-to-end tests: the window managers the tests run under, each as a new user meets it (its own
# defaults, the fresh HOME of lib.sh, a private session bus for those that keep their settings
# behind one). Each manager's quirks are here, one case per manager in each of:
#   wm_start MODE        starts it
#   wm_ready MODE        succeeds once it manages new windows (and has read its configuration)
#   wm_workspace MODE N  shows workspace N (0 the first); fails when the manager has no second one
#   wm_activate MODE WIN brings WIN forward and focuses it, as a user's click or task bar does
# Sourced by lib.sh.

# The managers start_display knows.
WM_MODES="nowm openbox icewm fluxbox xfwm4 awesome i3 metacity marco kwin_x11 mutter muffin
          enlightenment compiz fvwm3 fvwm wmaker jwm pekwm blackbox sawfish ctwm twm cwm evilwm lwm
          afterstep matchbox bspwm herbstluftwm dwm spectrwm xmonad ratpoison"

wm_start() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    case "$1" in
        nowm) ;;
        openbox)
            need openbox
            cp "$here/openbox-rc.xml" "$E2E_TMP/rc.xml"
            start openbox openbox --sm-disable --config-file "$E2E_TMP/rc.xml"
            ;;
        i3) need i3; start i3 i3 -c "$here/i3-config" ;;
        xfwm4) need xfwm4 dbus-launch; start_session_bus; start xfwm4 xfwm4 --compositor=off ;;
        metacity | marco) need "$1" dbus-launch; start_session_bus; start "$1" "$1" --no-composite --sm-disable ;;
        kwin_x11) need kwin_x11 dbus-launch; start_session_bus; start kwin_x11 kwin_x11 ;;
        mutter | muffin)
            # On an existing X server: its X11 window manager, not a compositor of its own.
            need "$1" dbus-launch; start_session_bus
            if [ "$1" = mutter ]; then start mutter mutter --x11 --sm-disable; else start muffin muffin --sm-disable; fi
            ;;
        enlightenment) need enlightenment_start dbus-launch; start_session_bus; start enlightenment enlightenment_start ;;
        compiz)
            # Without a GPU: Mesa's software renderer.
            need compiz dbus-launch; start_session_bus
            LIBGL_ALWAYS_SOFTWARE=1 start compiz compiz --replace
            ;;
        matchbox) need matchbox-window-manager; start matchbox matchbox-window-manager ;;
        bspwm)
            # bspwm has no built-in defaults beyond one desktop: everything comes from bspwmrc, and a
            # new user's first step is its example, which names the desktops. Ours sets two, no more.
            need bspwm bspc
            mkdir -p "$XDG_CONFIG_HOME/bspwm"
            printf '#!/bin/sh\nbspc monitor -d 1 2\n' >"$XDG_CONFIG_HOME/bspwm/bspwmrc"
            chmod +x "$XDG_CONFIG_HOME/bspwm/bspwmrc"
            start bspwm bspwm
            ;;
        icewm | fluxbox | awesome | fvwm3 | fvwm | wmaker | jwm | pekwm | blackbox | sawfish | ctwm | twm | cwm | \
            evilwm | lwm | afterstep | herbstluftwm | dwm | spectrwm | xmonad | ratpoison)
            need "$1"; start "$1" "$1"
            ;;
        *) fail "unknown display mode $1 ($(echo $WM_MODES))" ;;
    esac
}

# Those without _NET_SUPPORTING_WM_CHECK are ready once they manage a window.
wm_ready() {
    case "$1" in
        nowm) return 0 ;;
        twm | lwm | xmonad | ratpoison) xstate wm-ready ;;
        # The system's autostart makes the tags between "lock" and "unlock".
        herbstluftwm)
            xstate wm >/dev/null && xstate wm-ready && [ "$(herbstclient attr tags.count)" -ge 2 ] &&
                [ "$(herbstclient attr settings.monitors_locked)" = 0 ]
            ;;
        bspwm) xstate wm >/dev/null && xstate wm-ready && [ "$(bspc query -D | wc -l)" -ge 2 ] ;;
        *) xstate wm >/dev/null && xstate wm-ready ;;
    esac
}

# EWMH desktops where the manager takes the request; otherwise its own command or key.
wm_workspace() {
    local n=$(($2 + 1)) desktops
    case "$1" in
        i3) i3-msg -q workspace "$n" ;;
        bspwm) bspc desktop -f "$n" ;;
        herbstluftwm) herbstclient use_index "$2" ;;
        # cwm puts a new window in no group, which shows in every one, unless told "sticky yes".
        cwm) return 1 ;;
        # Alt+N, their default binding for tag or workspace N.
        dwm | xmonad) xdotool key "alt+$n" ;;
        *)
            desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | awk '{print $3}' || true)
            [ -n "$desktops" ] && [ "$desktops" -ge 2 ] 2>/dev/null || return 1
            xdotool set_desktop "$2"
            ;;
    esac
}

# A click in WIN's own area, left of its middle (the clock sits at the top right).
wm_click() {
    local x y w h
    read -r x y w h < <(xstate frame "$1")
    xdotool mousemove $((x + w / 4)) $((y + h / 2)) click 1
}

wm_activate() {
    local x y w h
    case "$1" in
        nowm) xdotool windowraise "$2" windowfocus "$2" ;;
        bspwm) bspc node "$2" -f ;;
        herbstluftwm) herbstclient jumpto "$2" ;;
        ratpoison) ratpoison -c "select $(ratpoison -c 'windows %n %i' | awk -v w=$(($2)) '$2 == w { print $1 }')" ;;
        # No _NET_ACTIVE_WINDOW (dwm takes it as a request for attention): a click focuses.
        dwm | xmonad) wm_click "$2" ;;
        # twm's focus follows the pointer and a click on the title bar raises, but twm grabs the
        # server while a press there may start a move, which leaves a synthetic click's release
        # waiting forever: the pointer goes in, and the frame is raised as that click would.
        twm)
            read -r x y w h < <(xstate frame "$2")
            xdotool mousemove $((x + w / 4)) $((y + h / 2))
            xdotool windowraise "$(xstate top-level "$2")"
            ;;
        *) xdotool windowactivate "$2" ;;
    esac
}

# start_active_xterm MODE: an xterm at the top left, activated; its window is left in XT.
start_active_xterm() {
    local named=()
    # AfterStep's defaults gather every window named like "*term*" into one tabbed window of its own.
    [ "$1" != afterstep ] || named=(-name shell -title shell)
    start xterm xterm "${named[@]}" -geometry 100x30+0+0
    # Its window that shows, kept once seen (a manager may unmap it for a moment as it frames it):
    # a search while the xterm starts may also meet a window that goes, and then fails.
    XT=
    xterm_shown() {
        local w
        for w in $(xdotool search --pid "$xterm_PID" 2>/dev/null || true); do
            w=$(printf '0x%x' "$w")
            viewable "$w" && XT=$w && return 0
        done
        return 1
    }
    wait_for "the xterm shown" xterm_shown
    wm_activate "$1" "$XT"
    wait_for "the xterm to have the focus" focused "$XT"
}

# Whether a window shows on the current workspace: a compositing manager (mutter) leaves a window
# of another workspace mapped, marked iconic; dwm moves it off the screen.
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
off_screen() {
    local x y w h sw sh
    read -r x y w h < <(xstate frame "$1")
    read -r sw sh < <(xdotool getdisplaygeometry)
    [ $((x + w)) -le 0 ] || [ $((y + h)) -le 0 ] || [ "$x" -ge "$sw" ] || [ "$y" -ge "$sh" ]
}
off_workspace() { hidden "$1" || iconic "$1" || off_screen "$1"; }
on_workspace() { ! off_workspace "$1"; }

# activate_and_sample MODE MS: for MS ms the xterm (XT) is activated every 2 s, the way a user
# would, and whether the clock (C) shows above it is sampled every 50 ms; leaves the count of
# samples, of those with the clock above, and the longest stretch below (ms) in samples, up and
# longest.
activate_and_sample() {
    local end=$(($(now_ms) + $2)) next=0 since=0 t
    samples=0 up=0 longest=0
    while [ "$(now_ms)" -lt $end ]; do
        t=$(now_ms)
        if [ "$t" -ge $next ]; then wm_activate "$1" "$XT"; next=$((t + 2000)); fi
        samples=$((samples + 1))
        if xstate above "$C" "$XT"; then
            up=$((up + 1)) since=0
        else
            [ $since -ne 0 ] || since=$t
            [ $((t - since)) -le $longest ] || longest=$((t - since))
        fi
        sleep 0.05
    done
}
