#!/usr/bin/env bash
# `make demo` on a desktop without a keyboard: scripts/demo.sh starts vekora-kbd-sim in a
# temporary home and VekoraDriver on the display. Checks that the window shows on the
# simulated keyboard, and that when the window ends — or the demo itself is interrupted — the
# simulator is stopped and the temporary home removed.
#
#   check_demo_desktop.sh BUILD_DIR      (under run_with_xvfb.sh --wm: DISPLAY is set)
set -uo pipefail
# Job control: the demo runs in a process group of its own, as in a terminal, so SIGINT is
# not ignored in it.
set -m

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
demo="$here/../../../scripts/demo.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-demo-check.XXXXXX")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
demo_pid=
cleanup() {
    [[ -n $demo_pid ]] && kill "$demo_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a command for up to 15 s.
wait_for() {
    for _ in $(seq 150); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
window_shown() {
    python3 - "$1" <<'PY'
import json, socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(5)
s.connect(sys.argv[1])
data = b""
while chunk := s.recv(65536):
    data += chunk
tree = json.loads(data)
main = [w for w in tree["windows"] if w["title"] == "Vekora Control Hub" and w["visible"]]
sys.exit(0 if main and any(c["id"] == 49 for c in main[0]["controls"]) else 1)
PY
}
child() {  # the demo's child running program $2
    pgrep -P "$1" -f "$2" | head -1
}

# One run of the demo; `end` is how it is ended: "window" (the program ends) or "interrupt"
# (Ctrl+C on the demo).
run() {
    local end=$1 inspect="$work/inspect-$1.sock"
    TMPDIR="$work" VEKORA_INSPECT="$inspect" VEKORA_DEMO_SIMULATE=1 bash "$demo" "$build" \
        >"$work/demo-$end.log" 2>&1 &
    demo_pid=$!
    if ! wait_for window_shown "$inspect"; then
        fail "$end: the window did not show"
        cat "$work/demo-$end.log" >&2
        return
    fi
    grep -q "vekora-kbd-sim simulates" "$work/demo-$end.log" ||
        fail "$end: the demo did not say that it simulates the keyboards"
    local sim driver home
    sim=$(child "$demo_pid" vekora-kbd-sim)
    driver=$(child "$demo_pid" VekoraDriver)
    home=$(ls -d "$work"/vekora-demo.* 2>/dev/null | head -1)
    [[ -n $sim && -n $driver && -n $home ]] || { fail "$end: simulator, window or home missing"; return; }
    [[ -S $home/sim.sock ]] || fail "$end: the simulator's socket is not in the temporary home"
    if [[ $end == window ]]; then
        kill "$driver"
    else
        # Ctrl+C in a terminal: SIGINT to the demo's whole process group.
        kill -INT -- "-$demo_pid"
    fi
    if ! wait_for bash -c "! kill -0 $demo_pid"; then
        fail "$end: the demo did not end"
        return
    fi
    wait "$demo_pid"
    demo_pid=
    kill -0 "$sim" 2>/dev/null && fail "$end: the simulator still runs after the demo ended"
    [[ -e $home ]] && fail "$end: the temporary home $home was left behind"
    rm -rf "$home"
}

run window
run interrupt
if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "ok: the desktop demo shows the window and cleans up after the window and after Ctrl+C"
