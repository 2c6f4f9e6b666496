#!/usr/bin/env bash
# Installs a build into a staging folder (as `make install DESTDIR=... PREFIX=/usr` does),
# checks the installed tree the way a user's machine uses it, then builds the Debian package
# and checks that it holds the same files, its dependencies and its maintainer scripts.
#
#   check_install.sh BUILD_DIR HAS_WINDOW_PROGRAM(0|1)
#
# Missing tools fail the check under CI=true and skip it (exit 77) elsewhere.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: check_install.sh BUILD_DIR HAS_WINDOW_PROGRAM" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
has_driver=$2

for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps readelf man cpack; do
    if ! command -v "$tool" >/dev/null; then
        echo "check_install: $tool is missing (scripts/install-deps.sh installs it)" >&2
        [[ ${CI:-} == true ]] && exit 1
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-install.XXXXXX")
sim_pid=
cleanup() {
    if [[ -n $sim_pid ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
}

# The install folders the build was configured with (relative to the prefix), as the build
# wrote them down.
dirs=$build/packaging/install-dirs
setting() {
    sed -n "s/^$1=//p" "$dirs"
}
programdir=$(setting programdir)
resourcedir=$(setting resourcedir)
udevdir=$(setting udevdir)
bindir=$(setting bindir)
datadir=$(setting datadir)
mandir=$(setting mandir)
for value in "$programdir" "$resourcedir" "$udevdir" "$bindir" "$datadir" "$mandir"; do
    if [[ -z $value ]]; then
        echo "check_install: $dirs lacks an install folder; configure again" >&2
        exit 1
    fi
done

# --- Install into the staging folder ---------------------------------------------------------
stage=$work/stage
prefix=/usr
root=$stage$prefix
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install with DESTDIR failed"
    exit 1
}
if [[ -n $(find "$stage" -mindepth 1 -maxdepth 1 ! -name "${prefix#/}") ]]; then
    fail "files installed outside the prefix: $(find "$stage" -mindepth 1 -maxdepth 1)"
fi

# --- The expected files ----------------------------------------------------------------------
programs=(vekora-ctl)
[[ $has_driver == 1 ]] && programs+=(VekoraDriver)
expect_file() {
    if [[ -f $root/$1 ]]; then pass "installed $1"; else fail "$1 is not installed"; fi
}
for program in "${programs[@]}"; do
    expect_file "$programdir/$program"
    [[ -x $root/$programdir/$program ]] || fail "$programdir/$program is not executable"
    link=$root/$bindir/$program
    if [[ -L $link && $(readlink -f "$link") == "$root/$programdir/$program" ]]; then
        pass "$bindir/$program links to $programdir/$program"
    else
        fail "$bindir/$program is not a link to $programdir/$program"
    fi
    [[ $(readlink "$link") != /* ]] || fail "$bindir/$program is an absolute link"
done
for file in "$programdir/libVKUI.so" "$programdir/libTarnexio.so" "$bindir/vekora-kbd-sim" \
    "$udevdir/70-vekora.rules" "$datadir/applications/vekora-control-hub.desktop" \
    "$datadir/metainfo/com.vekora.controlhub.metainfo.xml" "$mandir/man1/vekora-ctl.1.gz"; do
    expect_file "$file"
done

# Everything the build generated for the program (skins, fonts, user guides, icons) is
# installed: the generated trees decide, not a list kept here.
[[ -d $build/skins ]] || fail "the build has no skins folder"
missing=0
while IFS= read -r -d '' file; do
    relative=${file#"$build"/}
    case $relative in
    icons/*) target=$root/$datadir/$relative ;;
    *) target=$root/$resourcedir/$relative ;;
    esac
    if [[ ! -f $target ]]; then
        fail "generated $relative is not installed (looked for $target)"
        missing=$((missing + 1))
    fi
done < <(find "$build/skins" "$build/font" "$build/doc" "$build/icons/hicolor" -type f \
    ! -name '*.stamp' -print0 2>/dev/null)
[[ $missing -eq 0 ]] && pass "every generated skin, font, guide and icon is installed"
[[ -n $(find "$root/$resourcedir/skins" -name '*.png' -print -quit) ]] ||
    fail "no skin picture installed"

# --- Installed programs run from the stage, without LD_LIBRARY_PATH --------------------------
clean_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8)
mkdir -p "$work/home"
if help=$("${clean_env[@]}" "$root/$bindir/vekora-ctl" --help 2>&1) &&
    [[ $help == *"usage: vekora-ctl"* ]]; then
    pass "the installed vekora-ctl --help runs"
else
    fail "the installed vekora-ctl --help fails: $help"
fi

# Every installed binary: no RUNPATH into the build tree; libVKUI.so found beside the program
# through $ORIGIN, every library resolved.
while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q 'ELF' || continue
    relative=${file#"$root"/}
    dynamic=$(readelf -d "$file")
    if grep -q "$build" <<<"$dynamic"; then
        fail "$relative keeps a path into the build tree: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
    fi
    if grep -q 'NEEDED.*\[libVKUI.so\]' <<<"$dynamic"; then
        grep -Eq '(RUNPATH|RPATH).*\[\$ORIGIN\]' <<<"$dynamic" ||
            fail "$relative needs libVKUI.so but has no RUNPATH \$ORIGIN"
        resolved=$("${clean_env[@]}" ldd "$file" | awk '$1 == "libVKUI.so" { print $3 }')
        [[ $resolved == "$root/$programdir/libVKUI.so" ]] ||
            fail "$relative finds libVKUI.so at '$resolved', not beside it"
    fi
    if "${clean_env[@]}" ldd "$file" | grep -q 'not found'; then
        fail "$relative has unresolved libraries: $("${clean_env[@]}" ldd "$file" | grep 'not found')"
    fi
done < <(find "$root" -type f -print0)
pass "installed binaries checked (RUNPATH, libraries)"

# The installed vekora-ctl drives a simulated 98-key RGB keyboard through the device library
# beside it: the library is found in the installed layout.
socket=$work/sim.sock
"$root/$bindir/vekora-kbd-sim" --socket "$socket" --model 10 &
sim_pid=$!
for _ in $(seq 100); do
    "$root/$bindir/vekora-kbd-sim" --socket "$socket" --ctl list >/dev/null 2>&1 && break
    sleep 0.05
done
mkdir -p "$work/run" && chmod 700 "$work/run"
if ! light=$("${clean_env[@]}" XDG_RUNTIME_DIR="$work/run" VEKORA_HID_SIM="$socket" \
    TARNEXIO_LOG="$work/library.log" "$root/$bindir/vekora-ctl" light 3 2>&1); then
    fail "the installed vekora-ctl could not set an effect on the RGB keyboard: $light"
fi
state=$("$root/$bindir/vekora-kbd-sim" --socket "$socket" --ctl state 0 2>&1 || true)
if [[ $state == *'"light": [3,'* ]] && grep -q '"fn": "SetLED"' "$work/library.log" 2>/dev/null; then
    pass "the installed vekora-ctl drives an RGB keyboard through the installed device library"
else
    fail "the RGB keyboard did not get effect 3 through the device library (state: $state)"
fi
kill "$sim_pid" 2>/dev/null || true
wait "$sim_pid" 2>/dev/null || true
sim_pid=

# --- Desktop entry, AppStream data, manual page ---------------------------------------------
if out=$(desktop-file-validate "$root/$datadir/applications/vekora-control-hub.desktop" 2>&1) &&
    [[ -z $out ]]; then
    pass "desktop-file-validate"
else
    fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$root/$datadir/metainfo/com.vekora.controlhub.metainfo.xml" 2>&1); then
    pass "appstreamcli validate"
else
    fail "appstreamcli validate: $out"
fi

man_page=$root/$mandir/man1/vekora-ctl.1.gz
if warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null) && [[ -z $warnings ]]; then
    pass "the manual page formats without warnings"
else
    fail "the manual page: $warnings"
fi
# One section per command that vekora-ctl --help lists.
commands=$(awk '/^commands:$/ { on = 1; next } on && /^$/ { exit } on && NF { print $1 }' <<<"$help")
[[ -n $commands ]] || fail "no command list in vekora-ctl --help"
for command in $commands; do
    zcat "$man_page" | grep -Fqx ".SS ${command//-/\\-}" ||
        fail "the manual page has no section for '$command'"
done

# --- The Debian package ----------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
    exit 1
fi
deb=$(find "$work/package" -maxdepth 1 -name '*.deb' -print -quit)
[[ -n $deb ]] || { fail "cpack made no .deb"; exit 1; }
pass "built $(basename "$deb")"

# The package holds exactly what the install put into the stage. (dpkg-deb -c: mode, owner,
# size, date, time, then the name, which may hold spaces, and " -> target" for links.)
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*//; s|^\./||; s|/$||' |
    sort >"$work/package.list"
(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./||' | sort) \
    >"$work/stage.list"
if extra=$(comm -13 "$work/package.list" "$work/stage.list") && [[ -n $extra ]]; then
    fail "installed but not in the package: $extra"
else
    pass "the package holds every installed file ($(wc -l <"$work/stage.list") files)"
fi

# Dependencies from dpkg-shlibdeps: every library a binary needs directly (NEEDED) that the
# package does not bring itself belongs to a Debian package named in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
[[ -n $depends ]] || fail "the package has no Depends"
owner_of() {
    local owner
    for path in "$1" "$(readlink -f "$1")"; do
        owner=$(dpkg -S "$path" 2>/dev/null | grep -v '^diversion' | head -1 | cut -d: -f1)
        if [[ -n $owner ]]; then
            printf '%s' "$owner"
            return
        fi
    done
}
needed_libraries() {
    local file name
    while IFS= read -r -d '' file; do
        head -c 4 "$file" | grep -q 'ELF' || continue
        "${clean_env[@]}" ldd "$file" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' \
            >"$work/ldd.txt"
        for name in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
            awk -v name="$name" '$1 == name { print $2 }' "$work/ldd.txt"
        done
    done < <(find "$root" -type f -print0)
}
depends_failures=0
for library in $(needed_libraries | sort -u); do
    [[ $library == "$root"/* ]] && continue
    owner=$(owner_of "$library")
    if [[ -z $owner ]]; then
        fail "no Debian package owns $library"
        depends_failures=$((depends_failures + 1))
    elif ! tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | grep -Fxq "$owner"; then
        fail "Depends lacks $owner (for $library): $depends"
        depends_failures=$((depends_failures + 1))
    fi
done
[[ $depends_failures -eq 0 ]] && pass "Depends covers every library the binaries need: $depends"

# The maintainer scripts reload udev.
mkdir -p "$work/control"
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
    if [[ -x $work/control/$script ]] && sh -n "$work/control/$script" &&
        grep -q 'udevadm control --reload' "$work/control/$script"; then
        pass "$script reloads udev"
    else
        fail "$script is missing, not executable or does not reload udev"
    fi
done
# Run where udev is absent (as here): the scripts succeed without doing anything.
sh "$work/control/postinst" configure || fail "postinst configure fails without udev"

if [[ $failures -ne 0 ]]; then
    echo "check_install: $failures problem(s)" >&2
    exit 1
fi
echo "check_install: the installed tree and the package are complete"
