#!/usr/bin/env bash
# Runs a command under openbox on the X server in $DISPLAY (started by run_with_xvfb.sh),
# with a private configuration so the user's settings do not leak in, and stops it after.
# Without openbox the run is skipped (exit 77) on a developer machine and fails under CI.
set -uo pipefail
if ! command -v openbox >/dev/null 2>&1 || ! command -v xprop >/dev/null 2>&1; then
  if [[ "${CI:-}" == "true" ]]; then
    echo "with_openbox: openbox or xprop is not installed (required under CI)" >&2
    exit 1
  fi
  echo "with_openbox: openbox or xprop is not installed; skipping" >&2
  exit 77
fi
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
cleanup() {
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "with_openbox: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi
"$@"
