#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installation: `install_test.sh CHECK BUILD_DIR SOURCE_DIR GUI STAGE_DIR`.
# "stage" installs the build into STAGE_DIR (DESTDIR) under the prefix /opt/kaldrix, as an
# administrator's hand install would; the other checks look at what it installed.
set -euo pipefail

check=$1
build=$2
source=$3
gui=$4
stage=$5
prefix=/opt/kaldrix
root=$stage$prefix
id=org.kaldrix.Kaldrix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || fail "$1 is not installed (scripts/setup installs it)"
}

# Every file the installation may hold, and nothing else.
expected_files() {
    echo "opt/kaldrix/bin/kaldrix-cli"
    echo "opt/kaldrix/share/man/man1/kaldrix-cli.1"
    [ "$gui" = ON ] || return 0
    echo "opt/kaldrix/bin/kaldrix"
    echo "opt/kaldrix/share/applications/$id.desktop"
    echo "opt/kaldrix/share/metainfo/$id.metainfo.xml"
    echo "opt/kaldrix/share/icons/hicolor/scalable/apps/$id.svg"
    for size in 16 24 32 48 64 128 256; do
        echo "opt/kaldrix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
}

# The manual page as plain text on long lines (no line breaks or hyphens inside a word).
manual_text() {
    LC_ALL=C MANWIDTH=1000 man -l "$root/share/man/man1/kaldrix-cli.1"
}

# True when the text holds WORD as a whole word (not as the start of --db1 or add-heat-x).
has_word() {
    grep -qE -- "(^|[^A-Za-z0-9-])$2([^A-Za-z0-9-]|\$)" <<<"$1"
}

case "$check" in
stage)
    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
    ;;

files)
    actual=$(cd "$stage" && find . -not -type d | sed 's|^\./||' | LC_ALL=C sort)
    wanted=$(expected_files | LC_ALL=C sort)
    if [ "$actual" != "$wanted" ]; then
        diff <(echo "$wanted") <(echo "$actual") >&2 || true
        fail "the installed files differ from the list (< wanted, > installed)"
    fi
    programs=("$root/bin/kaldrix-cli")
    [ "$gui" = ON ] && programs+=("$root/bin/kaldrix")
    for program in "${programs[@]}"; do
        [ -x "$program" ] || fail "$program is not executable"
        # Runs from the prefix alone: no search path into the build tree, every library found.
        if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
            fail "$program searches the build folder for libraries"
        fi
        if ldd "$program" | grep -q 'not found'; then
            ldd "$program" >&2
            fail "$program needs a library that is not found"
        fi
    done
    if [ "$gui" = ON ]; then
        # Each PNG is as large as the theme folder it is in says (width and height from IHDR).
        for png in "$root"/share/icons/hicolor/*x*/apps/$id.png; do
            folder=$(basename "$(dirname "$(dirname "$png")")")
            size=$(od -An -tu1 -j16 -N8 "$png" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}')
            [ "$size" = "$folder" ] || fail "$png is $size, not $folder"
        done
        grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the SVG icon is not SVG"
    fi
    ;;

cli)
    # 70 F, 50 %: W = 0.621945 * 0.5 p_ws / (p - 0.5 p_ws) with p_ws(70 F) = 0.36334 psia
    # (ASHRAE Fundamentals, saturation table) and p = 14.696 psia gives 0.007785 for the ideal
    # gas; the real-gas enhancement factor (about 1.004) raises it by a few parts in a thousand.
    out=$("$root/bin/kaldrix-cli" state --db 70 --rh 50) || fail "the installed kaldrix-cli failed"
    grep -qE '"DryBulb": 70,' <<<"$out" || fail "dry bulb is not 70: $out"
    w=$(sed -nE 's/.*"HumRatio": ([0-9.e-]+),.*/\1/p' <<<"$out")
    awk -v w="$w" 'BEGIN { exit !(w >= 0.007785 && w <= 0.007830) }' ||
        fail "humidity ratio $w is not 0.007785 .. 0.007830"
    ;;

desktop)
    need desktop-file-validate
    entry=$root/share/applications/$id.desktop
    messages=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $messages"
    [ -z "$messages" ] || fail "desktop-file-validate: $messages"
    # The menu finds the program on PATH and the icon in the theme.
    grep -qx 'Exec=kaldrix' "$entry" || fail "Exec is not kaldrix"
    [ -x "$root/bin/kaldrix" ] || fail "Exec names no installed program"
    grep -qx "Icon=$id" "$entry" || fail "Icon is not $id"
    grep -qx 'GenericName=Psychrometric calculator' "$entry" || fail "GenericName"
    grep -qx 'Categories=Science;Engineering;Qt;' "$entry" || fail "Categories"
    ;;

metainfo)
    need appstreamcli
    metainfo=$root/share/metainfo/$id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli validate"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch the installed desktop entry"
    ;;

manual)
    need man
    messages=$(LC_ALL=C.UTF-8 man --warnings -l "$root/share/man/man1/kaldrix-cli.1" 2>&1 >/dev/null) ||
        fail "man failed: $messages"
    [ -z "$messages" ] || fail "man --warnings: $messages"
    ;;

manual-covers-help)
    # Every command, process operation and option of the installed program's help, and every
    # exit status the program defines, appears in the manual page.
    need man
    text=$(manual_text)
    cli=$root/bin/kaldrix-cli
    commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
    [ -n "$commands" ] || fail "no commands in 'kaldrix-cli --help'"
    operations=$("$cli" process --help | sed -n '/^Operations:/,/^$/p' |
        awk 'NR > 1 && NF == 1 { print $1 }')
    [ -n "$operations" ] || fail "no operations in 'kaldrix-cli process --help'"
    missing=()
    helps=()
    for command in $commands; do
        has_word "$text" "$command" || missing+=("command $command")
        helps+=("$command")
    done
    for operation in $operations; do
        has_word "$text" "$operation" || missing+=("operation $operation")
        helps+=("process $operation")
    done
    for args in "${helps[@]}"; do
        # shellcheck disable=SC2086 # the arguments are words
        options=$("$cli" $args --help | grep -oE -- '(^|[ ,])--?[a-z][a-z0-9-]*' | sed 's/^[ ,]//' | sort -u)
        [ -n "$options" ] || fail "no options in 'kaldrix-cli $args --help'"
        for option in $options; do
            has_word "$text" "$option" || missing+=("$option of '$args'")
        done
    done
    # The exit statuses are the Exit... constants of the program.
    statuses=$(sed -nE 's/.*constexpr int Exit[A-Za-z]+ = ([0-9]+);.*/\1/p' "$source/cli/commands.h")
    [ -n "$statuses" ] || fail "no exit statuses in cli/commands.h"
    section=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
    for status in $statuses; do
        grep -qE "^ +$status( |\$)" <<<"$section" || missing+=("exit status $status")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        printf '  %s\n' "${missing[@]}" >&2
        fail "missing from the manual page (cli/kaldrix-cli.1.in)"
    fi
    ;;

*)
    fail "unknown check '$check'"
    ;;
esac
