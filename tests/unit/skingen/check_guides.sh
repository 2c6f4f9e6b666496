#!/usr/bin/env bash
# The user guides the build set: every guide the window opens, with its fonts embedded, both
# languages, the window's own wording, and the text that belongs to its keyboards only.
#   check_guides.sh <program folder of the build>
set -euo pipefail
root=$1
for tool in pdfinfo pdffonts pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps.sh installs poppler-utils)"; exit 1; }
done
fail=0
check() {  # file, description, command...
  local what=$1; shift
  if ! "$@"; then echo "FAIL: $what"; fail=1; fi
}
for name in "Vekora 61k" "Vekora 68k" "Vekora 61sek" "Vekora k87" "Vekora k98"; do
  pdf="$root/doc/$name User guide.pdf"
  [[ -f $pdf ]] || { echo "FAIL: $pdf missing (build the target skins)"; fail=1; continue; }
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  check "$name: $pages pages" test "$pages" -ge 8
  # Every font is embedded ("emb" column), so the guide reads the same everywhere.
  check "$name: a font is not embedded" test -z "$(pdffonts "$pdf" | awk 'NR > 2 && $(NF-4) != "yes"')"
  text=$(pdftotext -enc UTF-8 "$pdf" -)
  for phrase in "Getting started" "快速入门" "Set as Fn key" "设置为FN键" "Device not connected!" "设备未连接!"; do
    check "$name: \"$phrase\" missing" grep -qF "$phrase" <<<"$text"
  done
  check "$name: an unresolved {t:N} is left" bash -c '! grep -qF "{t:" <<<"$1"' _ "$text"
  case $name in
    "Vekora 61sek") check "$name: no Profile E" grep -qF "Profile E" <<<"$text"
                    check "$name: colour picker text" bash -c '! grep -qF "Light Up RGB" <<<"$1"' _ "$text" ;;
    *)              check "$name: Profile E" bash -c '! grep -qF "Profile E" <<<"$1"' _ "$text"
                    check "$name: no colour picker text" grep -qF "Light Up RGB" <<<"$text" ;;
  esac
done
[[ $fail -eq 0 ]] && echo "user guides: all checks passed"
exit $fail
