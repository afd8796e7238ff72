# End-to-end tests: the harness every test script sources. It starts a private Xvfb on a free
# display (and, when asked, openbox with a minimal configuration of ours), runs programs in the
# background with their output in files, waits for conditions with generous deadlines, and on
# exit stops exactly the processes it started, by process id, newest first, then any they left
# running (daemons that detach, such as a session bus), known by this run's mark in their
# environment. Should the script itself be killed outright (ctest does so with SIGKILL when a test
# overruns its timeout, and kills only what is still its descendant), a watcher outside it does
# the same once it is gone.
set -euo pipefail

E2E_BIN=${E2E_BIN:?E2E_BIN must name the directory of the test tools}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/perchlin-e2e.XXXXXX")
# Sockets (i3's, a session bus's) go in the run's directory too, unless its path is too long for a
# socket's name (108 bytes with the file's own): then in a directory of their own in /tmp, which
# goes with the rest.
E2E_RUNTIME=$E2E_TMP/runtime
if [ ${#E2E_RUNTIME} -le 72 ]; then
    mkdir -m 700 "$E2E_RUNTIME"
else
    E2E_RUNTIME=$(mktemp -d /tmp/perchlin-e2e-run.XXXXXX)
fi
E2E_PIDS=()
E2E_GROUPS=()  # process groups of servers that start helpers of their own (compositors)
E2E_DEADLINE=${E2E_DEADLINE:-30}   # seconds; conditions normally hold within a fraction of that

# A process that has ended but is not yet reaped (its parent killed, the system's reaper still to
# come) counts as ended.
e2e_alive() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
# A process is known by its id and its start time: while many tests run, ids come round again
# within a minute (pid_max is often 32768), and an id alone may name another test's process.
e2e_start_time() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    set -- ${stat##*) }
    echo "${20}"
}
declare -A E2E_STARTED=()
e2e_note_started() { E2E_STARTED[$1]=$(e2e_start_time "$1" || echo ended); }
# running PID: the process this run started as PID has not ended.
running() { [ "$(e2e_start_time "$1")" = "${E2E_STARTED[$1]:-unknown}" ] && e2e_alive "$1"; }
# signal SIGNAL PID...: sends the signal to each process this run started that is still running.
signal() {
    local sig=$1 pid
    shift
    for pid in "$@"; do
        ! running "$pid" || kill -"$sig" "$pid" 2>/dev/null || true
    done
}
# The processes of this run other than the script's own shells: those whose environment has
# E2E_RUN set to this run's directory (what this shell exports reaches every program it starts,
# but not its own environment as the system shows it).
e2e_marked() {
    local pid
    for pid in $(env -u E2E_RUN grep -slzxF "E2E_RUN=$E2E_TMP" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        ! e2e_alive "$pid" || echo "$pid"
    done
}
# Ends them: SIGTERM, then SIGKILL for what is left after a grace period.
e2e_sweep() {
    local pids
    pids=$(e2e_marked)
    [ -n "$pids" ] || return 0
    kill -TERM $pids 2>/dev/null || true
    for _ in $(seq 20); do
        pids=$(e2e_marked)
        [ -n "$pids" ] || return 0
        sleep 0.1
    done
    kill -KILL $pids 2>/dev/null || true
}
# What a run leaves: its processes, its directories and, should its X server have been killed
# outright, the server's lock and socket (while they are still its: another server may have
# taken the display since).
e2e_clean_up() {
    local display xvfb socket
    e2e_sweep
    if { read -r display xvfb socket <"$E2E_TMP/xvfb"; } 2>/dev/null && ! running "$xvfb"; then
        [ "$({ tr -d ' ' <"/tmp/.X$display-lock"; } 2>/dev/null)" != "$xvfb" ] || rm -f "/tmp/.X$display-lock" || true
        [ "$(stat -c %i "/tmp/.X11-unix/X$display" 2>/dev/null)" != "$socket" ] || rm -f "/tmp/.X11-unix/X$display" || true
    fi
    rm -rf "$E2E_TMP" "$E2E_RUNTIME"
}
# The watcher: detached from the script (so that killing the script's tree spares it), from its
# output (so that ctest does not wait for it) and from the signals sent to its process group.
E2E_SELF_STARTED=$(e2e_start_time $$)
( (
    exec </dev/null >/dev/null 2>&1
    set +e
    trap '' INT TERM HUP
    while [ "$(e2e_start_time $$)" = "$E2E_SELF_STARTED" ] && e2e_alive $$; do sleep 0.5; done
    e2e_clean_up
) & )

# What the started programs said, the last lines of each.
e2e_outputs() {
    local f
    for f in "$E2E_TMP"/*.out "$E2E_TMP"/*.err; do
        [ -s "$f" ] || continue
        echo "---- $(basename "$f")" >&2
        # Xvfb's notes on the displays it found taken while choosing a free one are not news.
        grep -v '^_XSERVTrans' "$f" | tail -n 40 >&2 || true
    done
}

# A test that hangs says in what, and ends before ctest's own timeout kills it unheard: past
# E2E_HANG_LIMIT seconds, what the script runs is listed and ended, and the script with it.
e2e_tree() {
    local child command
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        [ "$child" != "$2" ] || continue
        # One that ended meanwhile (a poll's sleep) is not news.
        command=$(tr '\0' ' ' 2>/dev/null <"/proc/$child/cmdline") || continue
        echo "  $child $command"
        e2e_tree "$child" "$2"
    done
}
( (
    exec </dev/null >/dev/null
    trap '' INT TERM HUP
    end=$((SECONDS + ${E2E_HANG_LIMIT:-150}))
    while [ "$(e2e_start_time $$)" = "$E2E_SELF_STARTED" ]; do
        if [ $SECONDS -ge $end ]; then
            # The script's own report of the end is lost when the end comes inside a check, whose
            # output goes nowhere: what it waited for and what its programs said are told here.
            step=$(cat "$E2E_TMP/waiting-for" 2>/dev/null || true)
            { echo "FAIL: still running after ${E2E_HANG_LIMIT:-150} s${step:+ waiting for $step}, in:"
              e2e_tree $$ "$BASHPID"; } >&2
            e2e_outputs
            for pid in $(cat /proc/$$/task/*/children 2>/dev/null); do
                [ "$pid" = "$BASHPID" ] || kill -TERM "$pid" 2>/dev/null
            done
            kill -TERM $$ 2>/dev/null
            exit 0
        fi
        sleep 1
    done
) & )

export E2E_RUN=$E2E_TMP
export HOME=$E2E_TMP XDG_CONFIG_HOME=$E2E_TMP/config XDG_CACHE_HOME=$E2E_TMP/cache TMPDIR=$E2E_TMP/tmp
mkdir "$TMPDIR"
export XDG_RUNTIME_DIR=$E2E_RUNTIME

e2e_stop() {
    local pid
    # A server that starts helpers of its own (a compositor and its XWayland) goes first, while
    # what it stands on (a session bus, a nested compositor's Xvfb) is there to end cleanly, and
    # whatever it left behind goes with it.
    # Only processes still running are signalled, and a group only while its leader runs: what
    # a group that lost its leader leaves carries the run's mark (e2e_sweep).
    for pid in "${E2E_GROUPS[@]}"; do
        signal TERM "$pid"
        for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
        ! running "$pid" || kill -KILL -- "-$pid" 2>/dev/null || true
    done
    # SIGTERM first, newest first; then SIGKILL what is left after a grace period.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        signal TERM "${E2E_PIDS[i]}"
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
        signal KILL "$pid"
        wait "$pid" 2>/dev/null || true
    done
    E2E_PIDS=() E2E_GROUPS=()
}

e2e_exit() {
    local status=$? command=$BASH_COMMAND
    # A command that failed outside a check ended the script under set -e: never a silent end.
    if [ $status -ne 0 ] && [ -z "${E2E_FAILING:-}" ]; then
        echo "FAIL: the script ended with status $status after \"$command\"" >&2
        e2e_outputs
    fi
    e2e_stop
    e2e_clean_up
    exit $status
}
trap e2e_exit EXIT
trap 'exit 129' HUP
trap 'exit 130' INT TERM

# Prints what the started programs said, then fails the test.
fail() {
    E2E_FAILING=1
    echo "FAIL: $*" >&2
    e2e_outputs
    exit 1
}

# wait_for DESCRIPTION COMMAND [ARGS...]: until the command succeeds, or fail at the deadline.
wait_for() {
    local what=$1
    shift
    echo "$what" >"$E2E_TMP/waiting-for"
    wait_for_quietly "$@" || fail "timed out waiting for $what"
    rm -f "$E2E_TMP/waiting-for"
}

# wait_for_quietly COMMAND [ARGS...]: the same, only failing itself at the deadline.
wait_for_quietly() {
    local end=$((SECONDS + E2E_DEADLINE))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/deps.sh test as root"
    done
}

# start NAME COMMAND [ARGS...]: runs it in the background, output in $E2E_TMP/NAME.out/.err;
# its process id is left in the variable NAME_PID.
start() {
    local name=$1
    shift
    "$@" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
    E2E_PIDS+=($!)
    e2e_note_started $!
    printf -v "${name}_PID" '%s' $!
}

# The first line of NAME's output that starts with WORD, without the word.
said() { awk -v w="$2" '$1 == w { $1 = ""; sub(/^ /, ""); print; exit }' "$E2E_TMP/$1.out"; }
has_said() { grep -q -- "$2" "$E2E_TMP/$1.out"; }

xstate() { "$E2E_BIN/xstate" "$@"; }
source "$(dirname "${BASH_SOURCE[0]}")/window_managers.sh"

# start_display MODE [WxH]: a private Xvfb, 640x480 unless told; with MODE other than "nowm", that
# window manager on it as well (window_managers.sh lists them). A script that defines
# set_up_display has it run on the new server before any window manager starts (monitors, the
# resource database).
start_display() {
    need Xvfb xdotool
    # Window Maker (0.95.9) now and then leaves the server grabbed for good as it starts, before
    # any client of the test's but its own probes (about 1 start in 100 under load): a server that
    # no longer lets a new client in once the manager is ready is started again, with it, once.
    answers() { timeout 5 "$E2E_BIN/xstate" wm >/dev/null 2>&1 || [ $? -ne 124 ]; }
    e2e_start_display_once "$@"
    if ! { answers && answers; }; then
        echo "note: the X server let no new client in once $1 had started; both are started again" >&2
        signal KILL "$XVFB_PID"
        wait "$XVFB_PID" 2>/dev/null || true
        e2e_start_display_once "$@"
        answers || fail "the X server let no new client in once $1 had started, twice"
    fi
}
e2e_start_display_once() {
    # A display from 100 up, taken at random, another if it is taken: the low ones are where the
    # compositors' XWayland goes (wlroots tries 1 to 32 only), and many tests run at once.
    local tries=0 n
    display_written() { [ "$(wc -l <"$E2E_TMP/display")" -ge 1 ]; }
    xvfb_up_or_gone() { display_written || ! running "$XVFB_PID"; }
    while :; do
        n=$((100 + RANDOM % 900))
        if [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -displayfd 3 -screen 0 "${2:-640x480}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" \
                >"$E2E_TMP/xvfb.out" 2>"$E2E_TMP/xvfb.err" &
            E2E_PIDS+=($!)
            e2e_note_started $!
            XVFB_PID=$!
            wait_for "Xvfb to start" xvfb_up_or_gone
            display_written && break
            wait "$XVFB_PID" 2>/dev/null || true
        fi
        tries=$((tries + 1))
        [ $tries -lt 20 ] || fail "no free display for Xvfb: $(tail -n 3 "$E2E_TMP/xvfb.err")"
    done
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    # The server, and its socket file when it made it (not a stale one of another user's).
    local socket=/tmp/.X11-unix/X${DISPLAY#:}
    [ -S "$socket" ] && [ -O "$socket" ] && socket=$(stat -c %i "$socket") || socket=none
    echo "${DISPLAY#:} $XVFB_PID $socket" >"$E2E_TMP/xvfb"
    if declare -F set_up_display >/dev/null; then set_up_display; fi
    mkdir -p "$XDG_CONFIG_HOME"
    wm_start "$1"
    wait_for "$1 to manage new windows" wm_ready "$1"
}

# A private session bus for what runs after it, its socket in the run's directory; stopped with
# the rest.
start_session_bus() {
    need dbus-daemon
    start bus dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address
    wait_for "the session bus" has_said bus '^unix:'
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus.out")
    export DBUS_SESSION_BUS_ADDRESS
}

# The programs under test: "driverprog" (the X11 driver alone) or "testprog" (the platform's own
# test program, the whole Windows layer over the driver).
# start_program NAME KIND X Y W H [ARGS...]: shows it at that rectangle without activating it.
start_program() {
    local name=$1 kind=$2 x=$3 y=$4 w=$5 h=$6
    shift 6
    case "$kind" in
        driverprog) start "$name" "$E2E_BIN/driverprog" --rect "$x,$y,$w,$h" "$@" ;;
        testprog)
            [ -n "${E2E_TESTPROG:-}" ] || fail "E2E_TESTPROG must name the test program"
            start "$name" "$E2E_TESTPROG" "x=$x" "y=$y" "w=$w" "h=$h" show=4 echo=1 "$@"
            ;;
        *) fail "unknown program kind $kind" ;;
    esac
}

# window_of NAME KIND: the program's top-level window as 0x..., empty while it has none.
window_of() {
    local pid_var=${1}_PID id
    case "$2" in
        driverprog) said "$1" window ;;
        testprog)
            # Ours carry _NET_WM_PID; the instance lock's window is input-only and has none.
            id=$(xdotool search --pid "${!pid_var}" 2>/dev/null | head -n 1)
            [ -z "$id" ] || printf '0x%x\n' "$id"
            ;;
    esac
}
has_window() { [ -n "$(window_of "$1" "$2")" ]; }

# refused NAME KIND: the program said another copy runs.
refused() {
    case "$2" in
        driverprog) has_said "$1" 'already running' ;;
        testprog) grep -q 'already running' "$E2E_TMP/$1.err" ;;
    esac
}

title_of() { xdotool getwindowname "$1"; }

# The clock's settings file as printf text: 29 bytes, little-endian. These are the defaults without
# the dialog at start.
CLOCK_SETTINGS_NO_DIALOG='AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0'

# start_clock [SETTINGS | none | keep]: writes the settings file (CLOCK_SETTINGS_NO_DIALOG when none
# is given), or removes it (none), or leaves the one there (keep); starts the clock as "clock" and
# waits for its window, whose id is left in C as 0x... (with PERCHLIN_DRIVER=wayland, only starts it)
start_clock() {
    [ -n "${E2E_PERCHLIN:-}" ] || fail "E2E_PERCHLIN must name the clock"
    export PERCHLIN_WINDIR=$E2E_TMP/windows
    mkdir -p "$PERCHLIN_WINDIR"
    case "${1:-}" in
        none) rm -f "$PERCHLIN_WINDIR/PERCHLIN.INI" ;;
        keep) [ -f "$PERCHLIN_WINDIR/PERCHLIN.INI" ] || fail "no settings file to keep" ;;
        *)
            printf "${1:-$CLOCK_SETTINGS_NO_DIALOG}" >"$PERCHLIN_WINDIR/PERCHLIN.INI"
            [ "$(wc -c <"$PERCHLIN_WINDIR/PERCHLIN.INI")" -eq 29 ] || fail "the settings file is not 29 bytes"
            ;;
    esac
    start clock "$E2E_PERCHLIN"
    # On the native Wayland driver there is no X11 window to wait for: C is left empty.
    C=
    [ "${PERCHLIN_DRIVER:-}" != wayland ] || return 0
    # By its title: the configuration dialog may open with it. Kept once seen: a search that meets
    # a window as it goes fails.
    clock_window() {
        local w
        for w in $(xdotool search --pid "$clock_PID" 2>/dev/null || true); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Perchlin ] && C=$(printf '0x%x' "$w") && return 0
        done
        return 1
    }
    wait_for "the clock's window" clock_window
}

# shown_titled PID TITLE: a shown window of the process whose title matches TITLE, as 0x...; fails
# when there is none.
shown_titled() {
    local w id
    for w in $(xdotool search --all --pid "$1" --name "$2" 2>/dev/null); do
        id=$(printf '0x%x' "$w")
        viewable "$id" && echo "$id" && return 0
    done
    return 1
}
# clock_titled TITLE: the same for the clock.
clock_titled() { shown_titled "$clock_PID" "$1"; }

# A shown override-redirect window of the clock's other than the clock itself (a menu or its
# desktop icon): its line from xstate windows, empty when there is none.
clock_popup() {
    local ours
    ours=$(for w in $(xdotool search --pid "$clock_PID" 2>/dev/null); do printf '0x%x ' "$w"; done)
    xstate windows | awk -v ours=" $ours" -v c="$C" \
        '$1 != c && $2 == "viewable" && $3 == "override" && index(ours, " " $1 " ")' | head -n 1
}
has_clock_popup() { [ -n "$(clock_popup)" ]; }
no_clock_popup() { [ -z "$(clock_popup)" ]; }
viewable() { xstate windows | grep -q "^$1 viewable"; }
hidden() { xstate windows | grep -q "^$1 hidden"; }
focused() { [ "$(xstate focus)" = "$1" ]; }

now_ms() { date +%s%3N; }

# watch_lifts MS W R: for MS milliseconds, while the client with window R raises itself and holds
# the focus, every stretch with R on top must end within W's next lift (a second, with slack for a
# loaded machine) and R must keep the focus. How often W came back is left in LIFTS, the longest
# stretch covered in LONGEST_COVERED (ms).
watch_lifts() {
    local end=$(($(now_ms) + $1)) w=$2 r=$3 top t since=0
    LIFTS=0 LONGEST_COVERED=0
    while [ "$(now_ms)" -lt $end ]; do
        top=$(xstate top)
        [ "$(xstate focus)" = "$r" ] || fail "the focus moved away from $r to $(xstate focus)"
        t=$(now_ms)
        echo "$t top=$top" >>"$E2E_TMP/samples.err"
        if [ "$top" = "$r" ]; then
            [ $since -ne 0 ] || since=$t
        elif [ "$top" = "$w" ] && [ $since -ne 0 ]; then
            LIFTS=$((LIFTS + 1))
            [ $((t - since)) -le $LONGEST_COVERED ] || LONGEST_COVERED=$((t - since))
            since=0
        fi
        [ $since -eq 0 ] || [ $((t - since)) -le 1600 ] || fail "$w stayed covered for more than 1.6 s"
        sleep 0.02
    done
}

# wait_exit NAME: waits for the program started as NAME to end (failing at the deadline) and
# leaves its exit status in EXIT_STATUS.
wait_exit() {
    local pid_var=${1}_PID
    has_ended() { ! running "$1"; }
    wait_for "$1 to end" has_ended "${!pid_var}"
    EXIT_STATUS=0
    wait "${!pid_var}" || EXIT_STATUS=$?
}

# start_raiser NAME X Y W H: the client that raises itself every half second, started as NAME
# at that rectangle and holding the focus; its window is left in R.
start_raiser() {
    start "$1" "$E2E_BIN/raiser" "$2" "$3" "$4" "$5"
    wait_for "the raising client's window" has_said "$1" '^0x'
    R=$(head -n 1 "$E2E_TMP/$1.out")
    wait_for "the raising client to have the focus" focused "$R"
}
