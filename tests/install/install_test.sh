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

# The Python package, when the build has it: under lib/python3.X/dist-packages of the prefix.
python_dir=""
if [ -d "$build/python/kaldrix" ]; then
    python_dir=lib/$(/usr/bin/python3 -c 'import sys; print(f"python3.{sys.version_info.minor}")')/dist-packages
fi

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
    echo "opt/kaldrix/share/man/man1/kaldrix-cli.1.gz"
    echo "opt/kaldrix/share/bash-completion/completions/kaldrix-cli"
    echo "opt/kaldrix/share/doc/kaldrix/copyright"
    echo "opt/kaldrix/share/doc/kaldrix/changelog.gz"
    if [ -n "$python_dir" ]; then
        suffix=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
        for file in __init__.py _arrays.py processes.py dask.py "_kaldrix$suffix"; do
            echo "opt/kaldrix/$python_dir/kaldrix/$file"
        done
        echo "opt/kaldrix/share/doc/python3-kaldrix/copyright"
        echo "opt/kaldrix/share/doc/python3-kaldrix/changelog.gz"
    fi
    [ "$gui" = ON ] || return 0
    echo "opt/kaldrix/bin/kaldrix"
    echo "opt/kaldrix/libexec/kaldrix/kaldrix-cli-chart"
    echo "opt/kaldrix/share/man/man1/kaldrix.1.gz"
    echo "opt/kaldrix/share/applications/$id.desktop"
    echo "opt/kaldrix/share/metainfo/$id.metainfo.xml"
    echo "opt/kaldrix/share/icons/hicolor/scalable/apps/$id.svg"
    for size in 16 24 32 48 64 128 256; do
        echo "opt/kaldrix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
}

# The manual page as plain text on long lines (no line breaks or hyphens inside a word).
manual_text() {
    LC_ALL=C MANWIDTH=1000 man -l "$root/share/man/man1/kaldrix-cli.1.gz"
}

# The manual pages installed.
manual_pages() {
    echo "$root/share/man/man1/kaldrix-cli.1.gz"
    [ "$gui" = ON ] && echo "$root/share/man/man1/kaldrix.1.gz"
    return 0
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
    [ "$gui" = ON ] && programs+=("$root/bin/kaldrix" "$root/libexec/kaldrix/kaldrix-cli-chart")
    for program in "${programs[@]}"; do
        [ -x "$program" ] || fail "$program is not executable"
        # Runs from the prefix alone: no search path into the build tree, every library found.
        # Each tool's output is taken whole before it is searched: under pipefail a grep -q
        # that stops at its first match can fail the pipeline with the writer's SIGPIPE.
        dynamic=$(readelf -d "$program")
        search_paths=$(grep -E 'R(UN)?PATH' <<<"$dynamic" || true)
        if grep -qF "$build" <<<"$search_paths"; then
            fail "$program searches the build folder for libraries"
        fi
        libraries=$(ldd "$program")
        if grep -q 'not found' <<<"$libraries"; then
            echo "$libraries" >&2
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
    # QtCore alone: the chart's GUI libraries are its own program's, which the installed
    # kaldrix-cli finds and runs for `chart`.
    libraries=$(ldd "$root/bin/kaldrix-cli")
    if grep -qE 'libQt6(Gui|Svg|Widgets)' <<<"$libraries"; then
        fail "kaldrix-cli links a Qt GUI library"
    fi
    if [ "$gui" = ON ]; then
        picture=$(mktemp --suffix=.svg)
        echo "70,,50,,1000" | "$root/bin/kaldrix-cli" chart -o "$picture" ||
            fail "the installed kaldrix-cli did not draw a chart"
        grep -q '<svg' "$picture" || fail "the installed kaldrix-cli's chart is not SVG"
        rm -f "$picture"
    fi
    ;;

python)
    # The installed package, not the build's: a state at 70 F, 50 % (W as the cli check says).
    # A module built with the sanitizers needs their runtime first in the process.
    module=$(ls "$root/$python_dir"/kaldrix/_kaldrix*.so)
    preload=""
    libraries=$(ldd "$module")
    if grep -q libasan <<<"$libraries"; then
        preload=$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libstdc++.so)
    fi
    out=$(cd / && LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=0 PYTHONPATH=$root/$python_dir \
        /usr/bin/python3 -c 'import kaldrix; s = kaldrix.state(db=70, rh=50); print(kaldrix.__file__, s["hum_ratio"])') ||
        fail "import kaldrix from the installation failed"
    [[ "$out" == "$root/$python_dir/kaldrix/__init__.py "* ]] || fail "kaldrix came from elsewhere: $out"
    awk -v w="${out##* }" 'BEGIN { exit !(w >= 0.007785 && w <= 0.007830) }' ||
        fail "humidity ratio ${out##* } is not 0.007785 .. 0.007830"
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
    for page in $(manual_pages); do
        # Compressed as Debian's are: gzip's best compression, no file name or time stamp in it.
        [ "$(od -An -tu1 -j3 -N6 "$page" | tr -s ' ')" = " 0 0 0 0 0 2" ] ||
            fail "$page is not compressed with gzip -9n"
        messages=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null) ||
            fail "man failed on $page: $messages"
        [ -z "$messages" ] || fail "man --warnings on $page: $messages"
    done
    if [ "$gui" = ON ]; then
        # The desktop program's page: its options, where the help is, its files and environment.
        text=$(LC_ALL=C MANWIDTH=1000 man -l "$root/share/man/man1/kaldrix.1.gz")
        for word in --help --version DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_CONFIG_HOME \
            Kaldrix.INI F1 kaldrix-cli; do
            has_word "$text" "$word" || fail "kaldrix(1) does not mention $word"
        done
        for section in OPTIONS HELP ENVIRONMENT FILES "EXIT STATUS"; do
            grep -qx "$section" <<<"$text" || fail "kaldrix(1) has no section $section"
        done
    fi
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

documents)
    # The copyright file in Debian's machine-readable format: the project's licence, and the
    # Debian package of every library the programs link.
    copyright=$root/share/doc/kaldrix/copyright
    head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    awk '/^Files: \*$/ { files = 1; next } files && /^License:/ { print $2; exit }' "$copyright" |
        grep -qx 'GPL-3+' || fail "the copyright file does not license the files GPL-3+"
    grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "no reference to the GPL-3 text"
    programs=("$root/bin/kaldrix-cli")
    [ "$gui" = ON ] && programs+=("$root/bin/kaldrix" "$root/libexec/kaldrix/kaldrix-cli-chart")
    [ -n "$python_dir" ] && programs+=("$root/$python_dir"/kaldrix/_kaldrix*.so)
    for program in "${programs[@]}"; do
        # The Python module is its own package's, with its own copyright file, which names
        # pybind11 too: its headers compile code into the module, and its licence
        # (BSD-3-Clause) asks for its notice wherever the binary goes.
        copyright=$root/share/doc/kaldrix/copyright
        if [[ $program == *.so ]]; then
            copyright=$root/share/doc/python3-kaldrix/copyright
            head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
                fail "python3-kaldrix's copyright file is not in the machine-readable format"
            header=/usr/include/pybind11/pybind11.h
            headers=$(dpkg-query -S "$header" | cut -d: -f1)
            notice=$(grep -m1 -oE 'Copyright \(c\) [0-9]+ [A-Z][a-z]+ [A-Z][a-z]+' "$header")
            grep -qw -- "$headers" "$copyright" && grep -qF -- "$notice" "$copyright" &&
                grep -qF 'Redistributions in binary form must reproduce' "$copyright" ||
                fail "python3-kaldrix's copyright file does not give pybind11's notice and licence"
        fi
        for library in $(readelf -d "$program" | sed -nE 's/.*NEEDED.*\[(.*)\]/\1/p'); do
            # The sanitizers' run-time libraries of a test build are never in a package.
            case $library in libasan.so* | libubsan.so*) continue ;; esac
            path=$(ldd "$program" | awk -v l="$library" '$1 == l { print $3 }')
            # dpkg knows a library by the path it installed (/lib or /usr/lib: merged /usr).
            package=$({ dpkg-query -S "$path" || dpkg-query -S "$(readlink -f "$path")"; } 2>/dev/null |
                head -1 | cut -d: -f1)
            [ -n "$package" ] || fail "no Debian package holds $library ($path)"
            grep -qw -- "$package" "$copyright" ||
                fail "the copyright file does not name $package ($library, linked by $(basename "$program"))"
        done
    done
    # The changelog in Debian's format, its latest entry the programs' version.
    version=$("$root/bin/kaldrix-cli" --version | awk '{ print $2 }')
    changelog=$(zcat "$root/share/doc/kaldrix/changelog.gz")
    grep -q "^kaldrix ($version) " <<<"${changelog%%$'\n'*}" ||
        fail "the changelog's latest entry is not version $version"
    ;;

completion)
    # Installed where bash-completion looks: its own folder under /usr, and under any other
    # prefix through XDG_DATA_DIRS, as bash-completion's loader finds it.
    loader=/usr/share/bash-completion/bash_completion
    [ -f "$loader" ] || fail "bash-completion is not installed (scripts/setup installs it)"
    folder=$(pkg-config --variable=completionsdir bash-completion)
    [ -f "$root/${folder#/usr/}/kaldrix-cli" ] ||
        fail "the completion is not in bash-completion's folder ${folder#/usr/} below the prefix"
    found=$(XDG_DATA_DIRS="$root/share" bash -c "source $loader; __load_completion kaldrix-cli && complete -p kaldrix-cli")
    [ "$found" = "complete -F _kaldrix_cli kaldrix-cli" ] ||
        fail "bash-completion does not load the installed completion: '$found'"
    ;;

lintian)
    # The package made from this build (its install rules, as scripts/package makes it), checked
    # by lintian with every level shown, informational tags too. Any tag fails the test unless
    # it is justified below.
    command -v lintian >/dev/null || {
        echo "lintian is not installed (scripts/setup installs it): skipped"
        exit 77
    }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    deb=$(ls "$work"/kaldrix_*.deb)
    # With the Python package, its own package beside (python3-kaldrix).
    debs=("$deb")
    [ -n "$python_dir" ] && debs+=("$(ls "$work"/python3-kaldrix_*.deb)")
    # Justified, each by its whole line (a tag of the same name elsewhere still fails), for
    # each package:
    # - malformed-contact: the Maintainer field names the project's developers without an
    #   e-mail address: the project has no contact address to give, and none is made up.
    # - syntax-error-in-debian-changelog, the trailer line and the end of the file after it:
    #   the same missing address (a trailer line is " -- NAME <ADDRESS>  DATE").
    justified=()
    for package in kaldrix python3-kaldrix; do
        justified+=(
            "E: $package: malformed-contact Maintainer KALDRIX"
            "W: $package: syntax-error-in-debian-changelog \"badly formatted trailer line\" [usr/share/doc/$package/changelog.gz:12]"
            "W: $package: syntax-error-in-debian-changelog \"found eof where expected more change data or trailer\" [usr/share/doc/$package/changelog.gz:13]"
        )
    done
    tags=$(lintian --display-info --pedantic --display-experimental --no-override --fail-on none \
        --tag-display-limit 0 "${debs[@]}" 2>/dev/null | grep -E '^[EWIPX]: ' || true)
    echo "$tags"
    unjustified=$(grep -vxF -f <(printf '%s\n' "${justified[@]}") <<<"$tags" || true)
    [ -z "$unjustified" ] || fail "lintian: $unjustified"
    # hardening-check (devscripts), where it is installed, on both programs: PIE, stack
    # protector, fortified functions, RELRO and immediate binding (stack-clash protection shows
    # only in functions with large frames). Not control-flow protection: an executable carries
    # its mark only when every object linked into it does, and Debian 12's C library start
    # files (Scrt1.o, crti.o, crtn.o) do not, so no program linked on it has the mark (dpkg's
    # own neither); our code is compiled with -fcf-protection all the same.
    if command -v hardening-check >/dev/null; then
        dpkg-deb -x "$deb" "$work/root"
        programs=("$work/root/usr/bin/kaldrix-cli")
        [ "$gui" = ON ] && programs+=("$work/root/usr/bin/kaldrix"
                                      "$work/root/usr/libexec/kaldrix/kaldrix-cli-chart")
        hardening-check --nocfprotection "${programs[@]}" || fail "hardening-check"
    fi
    ;;

*)
    fail "unknown check '$check'"
    ;;
esac
