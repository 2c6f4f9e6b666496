#!/usr/bin/env bash
# Prints the window program's figures on the lighting and music pages (PagesBench.cpp):
# input latency, UI work per music frame and processor share, under a private Xvfb with
# openbox and a private PulseAudio null sink.
#
#   bench_pages.sh [BUILD_DIR]     (default: build)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
export VKUI_ARTIFACT_DIR="$build/test-artifacts"
exec bash "$here/with_pulse.sh" bash "$here/../vkui/run_with_xvfb.sh" --wm "$build/tests/e2e/window/bench_pages"
