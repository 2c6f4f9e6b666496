#!/usr/bin/env bash
# The README's run command (`make demo`, after the build): opens the window program.
#
# On a desktop (DISPLAY set): with a Vekora keyboard plugged in and usable (what `vekora-ctl
# doctor` decides), VekoraDriver runs on it with the user's own settings. Otherwise
# vekora-kbd-sim simulates a 98-key RGB and a 61-key RGB keyboard, and VekoraDriver runs on
# them in a temporary home (the user's settings are never touched); "Exit" in the tray menu
# ends the window, and the simulator and the temporary home go with it.
#
# Headless (DISPLAY unset, as in CI or over ssh, or --headless): the window runs under a
# private Xvfb with openbox; vekora-demo-walk walks through the pages (a key remap, an
# effect, a user light, a macro, music, the function page, a keyboard swap), checks that each
# step happened, saves a picture of the window after each step and prints their paths.
#
# Usage: scripts/demo.sh [--headless] [--out DIR] [BUILD_DIR]
#   --out DIR   where the headless walk writes its pictures (default BUILD_DIR/demo); the
#               PNG files already there are replaced
#   KEEP_DEMO=1 keeps the temporary home of a simulated desktop run
#   VEKORA_DEMO_SIMULATE=1 uses the simulated keyboards even when a real one is plugged in
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# Internal: the headless walk itself, inside the private X and sound servers. Something to
# listen to plays meanwhile (pink noise, quietly), so the music page has lights to show.
if [[ ${1:-} == --walk ]]; then
    walk=$2 out=$3
    set -m
    bash -c 'sox -q -n -t raw -r 48000 -e floating-point -b 32 -c 2 - synth 900 pinknoise \
        vol 0.008 2>/dev/null | pacat --format=float32le --rate=48000 --channels=2' &
    music=$!
    set +m
    status=0
    "$walk" --out "$out" || status=$?
    kill -- "-$music" 2>/dev/null || true
    wait "$music" 2>/dev/null || true
    exit $status
fi
headless=0
out=
build=
while [[ $# -gt 0 ]]; do
    case "$1" in
        --headless) headless=1; shift ;;
        --out) out=${2:?--out needs a folder}; shift 2 ;;
        -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
        -*) echo "demo: unknown option $1" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done
build=$(cd "${build:-build}" && pwd)
[[ -z ${DISPLAY:-} ]] && headless=1

driver="$build/VekoraDriver"
ctl="$build/tools/ctl/vekora-ctl"
sim="$build/tools/sim/vekora-kbd-sim"
walk="$build/tools/demo/vekora-demo-walk"
needed=("$driver" "$sim")
if [[ $headless == 1 ]]; then needed+=("$walk"); else needed+=("$ctl"); fi
for program in "${needed[@]}"; do
    if [[ ! -x $program ]]; then
        echo "demo: $program is missing; build first (make build)" >&2
        exit 1
    fi
done

if [[ $headless == 1 ]]; then
    out=${out:-$build/demo}
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    # Pictures of steps that no longer exist must not linger beside the new ones.
    rm -f "$out"/*.png
    echo "demo: headless: the window runs under Xvfb; the walk saves its pictures in $out"
    # A private sound server plays music for the music page; a missing X server or sound
    # tool must fail the demo, not skip it.
    export CI=true
    e2e="$here/../tests/e2e"
    exec bash "$e2e/window/with_pulse.sh" bash "$e2e/vkui/run_with_xvfb.sh" --wm \
        bash "$0" --walk "$walk" "$out"
fi

# A real keyboard that this user can use wins over the simulator (unless VEKORA_DEMO_SIMULATE
# is set, as the demo's own test does: tests never touch real keyboards).
doctor_status=3
if [[ -z ${VEKORA_DEMO_SIMULATE:-} ]]; then
    set +e
    doctor=$(env -u VEKORA_HID_SIM "$ctl" doctor 2>&1)
    doctor_status=$?
    set -e
fi
if [[ $doctor_status == 0 ]]; then
    echo "demo: a Vekora keyboard is plugged in; VekoraDriver runs on it with your settings"
    exec "$driver"
fi
if [[ $doctor_status != 3 ]]; then
    # Present but unusable (permissions, a hidden interface): say what to do, then simulate.
    echo "demo: vekora-ctl doctor says:"
    echo "$doctor" | sed 's/^/    /'
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-demo.XXXXXX")
socket="$work/sim.sock"
user_runtime=${XDG_RUNTIME_DIR:-}
sim_pid=
cleanup() {
    if [[ -n $sim_pid ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    if [[ -z ${KEEP_DEMO:-} ]]; then
        rm -rf "$work"
    else
        echo "demo: kept $work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# The window's settings, database and single-instance lock live in the temporary home; the
# desktop's sound server and session bus stay the user's (music page, tray icon).
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [[ -n $user_runtime ]]; then
    if [[ -z ${PULSE_SERVER:-} && -S $user_runtime/pulse/native ]]; then
        export PULSE_SERVER="unix:$user_runtime/pulse/native"
    fi
    if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} && -S $user_runtime/bus ]]; then
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$user_runtime/bus"
    fi
fi
export VEKORA_HID_SIM="$socket"

"$sim" --socket "$socket" --model 10 --model 1 --log "$work/reports.log" &
sim_pid=$!
for _ in $(seq 100); do
    "$sim" --socket "$socket" --ctl list >/dev/null 2>&1 && break
    sleep 0.05
done
if ! "$sim" --socket "$socket" --ctl list >/dev/null 2>&1; then
    echo "demo: vekora-kbd-sim did not start" >&2
    exit 1
fi

echo "demo: no Vekora keyboard is plugged in; vekora-kbd-sim simulates a 98-key RGB and a"
echo "      61-key RGB keyboard. \"Exit\" in the tray menu (or Ctrl+C here) ends the demo."
set +e
"$driver"
status=$?
set -e
echo "demo: VekoraDriver ended (exit status $status); $(wc -l <"$work/reports.log") reports reached the simulated keyboards"
exit $status
