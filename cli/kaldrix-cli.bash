# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion of kaldrix-cli: its commands, the process operations, every command's options
# and the items of --altitude. The program itself is asked (its help texts), once per shell and
# command, so the completion knows every option of the installed version.

# The help text of the program $1 for the words after it ("" for the program's own).
_kaldrix_cli_help() {
    local key="$1|$2"
    if [[ -z ${_kaldrix_cli_helps[$key]+set} ]]; then
        # shellcheck disable=SC2086 # the words of a command
        _kaldrix_cli_helps[$key]=$("$1" $2 --help 2>/dev/null)
    fi
    printf '%s\n' "${_kaldrix_cli_helps[$key]}"
}
# Global also when bash-completion sources this file from within a function.
declare -gA _kaldrix_cli_helps

# The names listed under the heading $2 ("Commands:", "Operations:") of a help text.
_kaldrix_cli_listed() {
    _kaldrix_cli_help "$1" "${3:-}" | sed -n "/^$2\$/,/^\$/p" | awk 'NR > 1 && /^  [a-z]/ { print $1 }'
}

# The options of a help text, as the program spells them.
_kaldrix_cli_options() {
    _kaldrix_cli_help "$1" "$2" | grep -oE -- '(^|[ ,])--?[a-z][a-z0-9-]*' | sed 's/^[ ,]//' | sort -u
}

# The items of the altitude list, from the help of --altitude ("Items: -1,000 ft; ...; 60,000 ft.").
_kaldrix_cli_altitudes() {
    _kaldrix_cli_help "$1" "$2" | tr -s ' \n' '  ' | sed -n 's/.*Items: \([^.]*\)\..*/\1/p' |
        sed 's/; /\n/g'
}

_kaldrix_cli() {
    local program=${COMP_WORDS[0]/#\~/$HOME} cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--altitude=ITEM": bash makes the "=" a word of its own, and the value the word after it.
    if [[ $cur == = ]]; then
        cur=""
    elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_kaldrix_cli_listed "$program" 'Commands:') --help --version" -- "$cur")
        return
    fi
    local command=${COMP_WORDS[1]}
    if [[ $command == process ]]; then
        if ((COMP_CWORD == 2)); then
            mapfile -t COMPREPLY < <(compgen -W "$(_kaldrix_cli_listed "$program" 'Operations:' process) --help" -- "$cur")
            return
        fi
        command="process ${COMP_WORDS[2]}"
    fi
    case $prev in
    --altitude)
        # Items hold blanks: each is offered as the shell must read it, its blanks escaped, or
        # as it is after a quote the user began (bash closes the quote). What is typed is
        # matched as the shell reads it: without the quote and the backslashes.
        local item typed=${cur#[\"\']}
        typed=${typed//\\/}
        while IFS= read -r item; do
            [[ $item == "$typed"* ]] || continue
            if [[ $cur == [\"\']* ]]; then
                COMPREPLY+=("$item")
            else
                COMPREPLY+=("${item// /\\ }")
            fi
        done < <(_kaldrix_cli_altitudes "$program" "$command")
        return
        ;;
    --units)
        mapfile -t COMPREPLY < <(compgen -W "ip si" -- "$cur")
        return
        ;;
    -o | --output)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kaldrix_cli_options "$program" "$command")" -- "$cur")
        return
    fi
    # The input file of grid and chart; the values of the other options are typed.
    case $command in
    grid | chart)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
        ;;
    esac
}

complete -F _kaldrix_cli kaldrix-cli
