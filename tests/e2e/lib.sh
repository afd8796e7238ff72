# End-to-end tests: the harness every test script sources. It starts a private Xvfb on a free
# display (and, when asked, openbox with a minimal configuration of ours), runs programs in the
# background with their output in files, waits for conditions with generous deadlines, and on
# exit stops exactly the processes it started, by process id, newest first.
set -euo pipefail

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/perchlin-e2e.XXXXXX")
E2E_PIDS=()
E2E_BIN=${E2E_BIN:?E2E_BIN must name the directory of the test tools}
E2E_DEADLINE=${E2E_DEADLINE:-30}   # seconds; conditions normally hold within a fraction of that
export HOME=$E2E_TMP XDG_CONFIG_HOME=$E2E_TMP/config XDG_CACHE_HOME=$E2E_TMP/cache

e2e_stop() {
    local pid
    # SIGTERM first, newest first; then SIGKILL what is left after a grace period.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill -TERM "$pid" 2>/dev/null || true
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    E2E_PIDS=()
}

e2e_exit() {
    local status=$?
    e2e_stop
    rm -rf "$E2E_TMP"
    exit $status
}
trap e2e_exit EXIT
trap 'exit 130' INT TERM

# Prints what the started programs said, then fails the test.
fail() {
    echo "FAIL: $*" >&2
    for f in "$E2E_TMP"/*.out "$E2E_TMP"/*.err; do
        [ -s "$f" ] || continue
        echo "---- $(basename "$f")" >&2
        # Xvfb's notes on the displays it found taken while choosing a free one are not news.
        grep -v '^_XSERVTrans' "$f" | tail -n 40 >&2 || true
    done
    exit 1
}

# wait_for DESCRIPTION COMMAND [ARGS...]: until the command succeeds, or fail at the deadline.
wait_for() {
    local what=$1
    shift
    local end=$((SECONDS + E2E_DEADLINE))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || fail "timed out waiting for $what"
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
    printf -v "${name}_PID" '%s' $!
}

# The first line of NAME's output that starts with WORD, without the word.
said() { awk -v w="$2" '$1 == w { $1 = ""; sub(/^ /, ""); print; exit }' "$E2E_TMP/$1.out"; }
has_said() { grep -q -- "$2" "$E2E_TMP/$1.out"; }

xstate() { "$E2E_BIN/xstate" "$@"; }

# start_display MODE: a private 640x480 Xvfb; with MODE "openbox", openbox on it as well.
start_display() {
    need Xvfb xdotool
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.out" 2>"$E2E_TMP/xvfb.err" &
    E2E_PIDS+=($!)
    XVFB_PID=$!
    display_written() { [ "$(wc -l <"$E2E_TMP/display")" -ge 1 ]; }
    wait_for "Xvfb to start" display_written
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    case "$1" in
        nowm) ;;
        openbox)
            need openbox
            mkdir -p "$XDG_CONFIG_HOME"
            cp "$(dirname "${BASH_SOURCE[0]}")/openbox-rc.xml" "$E2E_TMP/rc.xml"
            start openbox openbox --sm-disable --config-file "$E2E_TMP/rc.xml"
            wm_ready() { xstate wm >/dev/null && xstate wm-ready; }
            wait_for "openbox to manage new windows" wm_ready
            ;;
        *) fail "unknown display mode $1 (nowm or openbox)" ;;
    esac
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
