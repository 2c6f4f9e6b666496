#!/usr/bin/env bash
# Prints how long each step of drawing the skin takes (wall clock and processor time), the
# way the build runs it: pictures, shipped fonts, user guides. Not a test: it asserts nothing.
#   bench_skins.sh <skingen> <source folder> [runs]
set -euo pipefail
skingen=$1 src=$2 runs=${3:-3}
manifest=$src/tools/skingen/manifest.txt
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "processors: $(nproc)   load average: $(cut -d' ' -f1-3 /proc/loadavg)"
TIMEFORMAT='%R s wall  %U s user  %S s sys'
for run in $(seq "$runs"); do
  rm -rf "${out:?}"/*
  echo "run $run"
  printf '  pictures (1x and 2x) + icon theme:  '
  { time "$skingen" --manifest "$manifest" --out "$out/skins/theme1" --icons "$out/icons" >/dev/null; } 2>&1
  printf '  fonts (two faces copied out):       '
  { time { "$skingen" --extract-font "Noto Sans CJK SC" --style Regular --to "$out/a.otf" &&
           "$skingen" --extract-font "WenQuanYi Micro Hei" --style Regular --to "$out/b.ttf"; }; } 2>&1
  printf '  user guides (5 PDF):                '
  { time "$skingen" --manifest "$manifest" --skins "$out/skins/theme1" \
      --guides "$src/tools/skingen/guides/user-guide.txt" --out "$out" >/dev/null; } 2>&1
done
echo "pictures: $(find "$out/skins" -name '*.png' -o -name '*.gif' -o -name '*.ico' | wc -l) files, $(du -sh "$out/skins" | cut -f1); guides: $(du -sh "$out/doc" | cut -f1)"
