#!/bin/sh
# Writes the manual page of a command-line program that lists its subcommands in its --help,
# from the program's own help texts, so the page never drifts from the program.
#
#   help-to-man.sh PROGRAM SUMMARY VERSION TAIL OUTPUT
#
# PROGRAM --help gives the synopsis (its "usage:" line), the description (the paragraphs
# around the "commands:" block) and the command list ("  NAME  SUMMARY" lines);
# PROGRAM NAME --help gives each command's section. SUMMARY is the one line of the NAME
# section, TAIL a roff fragment appended as it is (FILES, ENVIRONMENT, SEE ALSO). An OUTPUT
# ending in .gz is compressed. The program runs in an empty, private home: help never needs
# the user's settings.
set -eu

if [ $# -ne 5 ]; then
    echo "usage: help-to-man.sh PROGRAM SUMMARY VERSION TAIL OUTPUT" >&2
    exit 2
fi
program=$1 summary=$2 version=$3 tail=$4 output=$5
name=$(basename "$program")

home=$(mktemp -d "${TMPDIR:-/tmp}/help-to-man.XXXXXX")
trap 'rm -rf "$home"' EXIT
run() {
    env -i PATH="${PATH:-/usr/bin:/bin}" HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" LANG=C.UTF-8 \
        VEKORA_HID_FORBID_HARDWARE=1 "$program" "$@"
}

run --help >"$home/main.txt"
if ! grep -q '^usage: ' "$home/main.txt" || ! grep -q '^commands:$' "$home/main.txt"; then
    echo "help-to-man: '$name --help' shows no usage line or no command list" >&2
    exit 1
fi
awk '/^commands:$/ { on = 1; next } on && /^$/ { exit } on && NF { print $1 }' \
    "$home/main.txt" >"$home/commands.txt"

# Roff: backslashes and minus signs escaped, a leading dot or quote made literal.
escape='
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.\047]/) s = "\\&" s
    return s
}'

page="$home/page.1"
{
    upper=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')
    printf '.TH %s 1 "" "%s" "User Commands"\n' "$(printf '%s' "$upper" | sed 's/-/\\-/g')" \
        "$(printf '%s' "$version" | sed 's/-/\\-/g')"
    printf '.SH NAME\n%s \\- %s\n' "$(printf '%s' "$name" | sed 's/-/\\-/g')" \
        "$(printf '%s' "$summary" | sed 's/\\/\\e/g; s/-/\\-/g')"

    # Synopsis, description (before and after the command list) and the command summaries.
    awk "$escape"'
    NR == 1 && /^usage: / {
        sub(/^usage: /, "")
        print ".SH SYNOPSIS"
        print ".B " esc($1)
        $1 = ""
        sub(/^ /, "")
        print esc($0)
        print ".SH DESCRIPTION"
        next
    }
    /^commands:$/ { in_list = 1; next }
    in_list && /^$/ { in_list = 0; next }
    in_list { next }
    /^$/ { if (text) print ".PP"; next }
    { print esc($0); text = 1 }
    ' "$home/main.txt"

    # One section per command: its summary from the list, then its own help as the terminal
    # shows it.
    echo ".SH COMMANDS"
    while read -r command; do
        if ! run "$command" --help >"$home/command.txt" 2>&1; then
            echo "help-to-man: '$name $command --help' failed" >&2
            exit 1
        fi
        printf '.SS %s\n' "$(printf '%s' "$command" | sed 's/-/\\-/g')"
        awk -v want="$command" "$escape"'
            /^commands:$/ { on = 1; next }
            on && /^$/ { exit }
            on && $1 == want {
                sub(/^ *[^ ]+ +/, "")
                print esc(toupper(substr($0, 1, 1)) substr($0, 2)) "."
            }' "$home/main.txt"
        printf '.PP\n.nf\n'
        awk "$escape"'{ print esc($0) }' "$home/command.txt"
        printf '.fi\n'
    done <"$home/commands.txt"

    cat "$tail"
} >"$page"

case $output in
*.gz) gzip -9n -c "$page" >"$output.tmp" ;;
*) cp "$page" "$output.tmp" ;;
esac
mv "$output.tmp" "$output"
