#!/usr/bin/env bash
# Runs a command beside a private PulseAudio daemon with one null sink, reachable through
# PULSE_SERVER (so programs with their own XDG_RUNTIME_DIR still find it), and tears it down.
#
#   with_pulse.sh COMMAND [ARGS...]
#
# A missing tool skips the run (exit 77) on a developer machine and fails it under CI=true.
set -uo pipefail

rate=48000
missing=()
for tool in pulseaudio pactl pacat sox; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if (( ${#missing[@]} )); then
  if [[ "${CI:-}" == "true" ]]; then
    echo "with_pulse: missing tools in CI: ${missing[*]} (scripts/install-deps.sh)" >&2
    exit 1
  fi
  echo "with_pulse: missing tools: ${missing[*]}; skipping" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-pulse.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/run" "$work/home"
(
  export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
  unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER
  exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
    --high-priority=no --log-target=stderr \
    -L "module-null-sink sink_name=e2e_sink rate=$rate channels=2 sink_properties=device.description=E2E-Speakers" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native"
) >"$work/pulse.log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  cat "$work/pulse.log" >&2
  echo "with_pulse: pulseaudio did not start" >&2
  exit 1
fi
# The null sink delivers promptly only while someone listens closely.
pacat -r --latency-msec=20 -d e2e_sink.monitor >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$@"
status=$?
exit $status
