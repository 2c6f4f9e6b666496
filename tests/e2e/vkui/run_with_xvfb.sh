#!/usr/bin/env bash
# Runs a command under a private Xvfb server and tears everything down afterwards.
#
#   run_with_xvfb.sh [--wm] [--compositor] [--scale N] COMMAND [ARGS...]
#
#   --wm          start openbox and wait until it manages the screen (EWMH check window)
#   --compositor  start xcompmgr and wait until it owns the compositing selection
#   --scale N     run with VEKORA_SCALE=N
#
# The display number comes from Xvfb itself (-displayfd). A missing tool skips the run
# (exit 77) on a developer machine and fails it under CI=true, so CI never passes silently.
set -uo pipefail

want_wm=0
want_compositor=0
# Lanes run at 1x unless they ask for a scale: the caller's desktop settings must not leak in.
unset VEKORA_SCALE GDK_SCALE
while [[ $# -gt 0 ]]; do
  case "$1" in
    --wm) want_wm=1; shift ;;
    --compositor) want_compositor=1; shift ;;
    --scale) export VEKORA_SCALE="$2"; shift 2 ;;
    *) break ;;
  esac
done

need=(Xvfb xdotool import xprop)
[[ $want_wm -eq 1 ]] && need+=(openbox)
[[ $want_compositor -eq 1 ]] && need+=(xcompmgr)
for tool in "${need[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [[ "${CI:-}" == "true" ]]; then
      echo "run_with_xvfb: $tool is not installed (required under CI; scripts/install-deps.sh)" >&2
      exit 1
    fi
    echo "run_with_xvfb: $tool is not installed; skipping" >&2
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)

display=""
if ! read -r -t 10 display <"$work/displayfd" || [[ -z "$display" ]]; then
  echo "run_with_xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
unset VKUI_BACKEND

# Polls until the command succeeds (up to 10 s).
wait_for() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

if [[ $want_wm -eq 1 ]]; then
  # A private configuration directory: the user's own openbox settings must not leak in.
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_CONFIG_HOME"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  if ! wait_for bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    echo "run_with_xvfb: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
fi

if [[ $want_compositor -eq 1 ]]; then
  xcompmgr >"$work/xcompmgr.log" 2>&1 &
  pids+=($!)
  # The tests wait for the compositing selection (_NET_WM_CM_S0) to get its owner.
  export VKUI_EXPECT_COMPOSITOR=1
fi

"$@"
