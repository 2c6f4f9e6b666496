#!/usr/bin/env bash
# Starts the INSTALLED VekoraDriver against the installed vekora-kbd-sim under a private Xvfb
# with openbox and checks through the inspection socket that its main window shows, with the
# keyboard view, on the simulated 98-key RGB keyboard — the installed program finding its
# toolkit, device library and skins by itself, with no library path set.
#
#   check_installed_window.sh BUILD_DIR INSTALLED_PREFIX   e.g. build /tmp/stage/usr
#   check_installed_window.sh --install BUILD_DIR          installs into a staging folder first
#
# The walk itself (vekora-demo-walk, first step) comes from the build tree.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
install=0
if [[ ${1:-} == --install ]]; then
    install=1
    shift
fi
if [[ $# -ne $((2 - install)) ]]; then
    echo "usage: check_installed_window.sh BUILD_DIR INSTALLED_PREFIX" >&2
    echo "       check_installed_window.sh --install BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-installed-window.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $install == 1 ]]; then
    DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
        cat "$work/install.log" >&2
        echo "FAIL: cmake --install into a staging folder" >&2
        exit 1
    }
    prefix="$work/stage/usr"
else
    prefix=$(cd "$2" && pwd)
fi

driver="$prefix/bin/VekoraDriver"
sim="$prefix/bin/vekora-kbd-sim"
walk="$build/tools/demo/vekora-demo-walk"
for program in "$driver" "$sim" "$walk"; do
    if [[ ! -x $program ]]; then
        echo "FAIL: $program is missing" >&2
        exit 1
    fi
done

# Nothing of the build tree may leak into the installed program's search paths.
unset LD_LIBRARY_PATH VKUI_SKIN_DIR
export VEKORA_DRIVER_PROGRAM="$driver" VEKORA_SIM_PROGRAM="$sim"
if ! bash "$here/../e2e/vkui/run_with_xvfb.sh" --wm "$walk" --steps 1 --out "$work/pictures"; then
    echo "FAIL: the installed VekoraDriver ($driver) did not show its window" >&2
    exit 1
fi
echo "ok: the installed VekoraDriver shows its window on the simulated keyboard"
