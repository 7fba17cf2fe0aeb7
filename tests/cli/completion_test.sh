#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of kaldrix-cli, sourced as bash-completion sources it and asked as bash
# asks it: completion_test.sh COMPLETION_FILE PROGRAM GUI
set -uo pipefail

completion=$1
program=$2
gui=$3
failures=0

# shellcheck source=/dev/null
source "$completion"

# The completions of the words ($@; the last one is being completed), one per line.
complete_words() {
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _kaldrix_cli
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

expect() {
    local wanted=$1
    shift
    local got
    got=$(complete_words "$@")
    if [ "$got" != "$(printf '%b' "$wanted" | LC_ALL=C sort)" ]; then
        echo "FAIL: kaldrix-cli $* <TAB>: wanted [$(printf '%b' "$wanted" | tr '\n' ' ')], got [$(tr '\n' ' ' <<<"$got")]" >&2
        failures=$((failures + 1))
    fi
}

expect_among() {
    local word=$1
    shift
    local words
    # Taken whole first: under pipefail a grep -q that stops early can fail on SIGPIPE.
    words=$(complete_words "$@")
    if ! grep -qxF -- "$word" <<<"$words"; then
        echo "FAIL: kaldrix-cli $* <TAB> does not offer $word" >&2
        failures=$((failures + 1))
    fi
}

[ "$(complete -p kaldrix-cli 2>/dev/null)" = "complete -F _kaldrix_cli kaldrix-cli" ] || {
    echo "FAIL: sourcing the file does not register the completion of kaldrix-cli" >&2
    failures=$((failures + 1))
}

# Commands and the program's own options.
commands=(state process grid --help --version)
[ "$gui" = ON ] && commands+=(chart)
for word in "${commands[@]}"; do expect_among "$word" ""; done
expect 'state' st
expect '--help\n--version' --
# Operations of process, then the options of one.
expect 'add-heat\nadd-water' process add
expect '--cfm1\n--cfm2' process mix --db1 70 --cf
expect '--target' process heat-to-db --ta
# Options of a command: the new spellings, the engine's options, the help.
expect '--db\n--dew' state --d
expect '--enthalpy' state --w 0.008 --en
expect '--crlf' state --cr
expect '--local-cfm' grid --lo
for word in -h --help --pressure --altitude --units --keep-going --strict --format; do
    expect_among "$word" grid -
done
# The unit systems.
expect 'si' state --units s

# The altitude items, as the shell must read them.
expect '1,000\\ ft\n10,000\\ ft\n15,000\\ ft' state --altitude 1
expect '-1,000\\ ft\n-500\\ ft' grid --altitude -
expect 'sea\\ level' process add-heat --altitude s
# What is typed so far as the shell reads it: a blank escaped, a quote begun (bash closes it
# around the item), and the item after "--altitude=" (a word of its own for bash).
expect 'sea\\ level' state --altitude 'sea\ l'
expect '1,000 ft' state --altitude '"1,0'
expect '-500 ft' grid --altitude "'-5"
expect '1,000\\ ft\n10,000\\ ft\n15,000\\ ft' state --altitude = 1
expect_among 'sea\ level' state --altitude =
expect 'si' state --units = s
# A completed item is taken by the program as the item.
item=$(complete_words state --altitude 5,)
eval "at=\$(\"\$program\" state --db 70 --rh 50 --altitude $item)" || {
    echo "FAIL: --altitude $item is refused" >&2
    failures=$((failures + 1))
}
same=$("$program" state --db 70 --rh 50 --altitude "5,000 ft")
[ "${at:-}" = "$same" ] || { echo "FAIL: --altitude $item is not 5,000 ft" >&2; failures=$((failures + 1)); }
# Files for the grid's input.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/rows.csv" "$folder/other.txt"
expect "$folder/rows.csv" grid "$folder/ro"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed" >&2
    exit 1
fi
echo "the completion offers the commands, operations, options and altitude items"
