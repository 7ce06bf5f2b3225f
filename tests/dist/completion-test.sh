#!/usr/bin/env bash
# Completes kx40ctl command lines as bash does on Tab and checks the offers.
# Usage: completion-test.sh COMPLETION_FILE KX40CTL
set -uo pipefail
bash_completion=/usr/share/bash-completion/bash_completion
if [[ ! -r $bash_completion ]]; then
    echo "bash-completion is not installed"
    exit 77
fi
source "$bash_completion"
source "$1"
PATH=$(cd "$(dirname "$2")" && pwd):$PATH
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
touch plan.dat other.dat channels.csv notes.txt
mkdir backups

failed=0
# expect "WORDS..." -- OFFERS...: completing the last word offers exactly these.
expect() {
    local words=() offers=()
    while [[ $1 != -- ]]; do words+=("$1"); shift; done
    shift
    offers=("$@")
    COMP_WORDS=(kx40ctl "${words[@]}")
    COMP_CWORD=${#words[@]}
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kx40ctl
    local got want
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    want=$(printf '%s\n' "${offers[@]}" | sort | tr '\n' ' ')
    if [[ $got != "$want" ]]; then
        echo "kx40ctl ${words[*]}<Tab>: offered [$got], expected [$want]"
        failed=1
    fi
}

expect ve -- verify
expect help ex -- export
expect write --f -- --force
expect write --port /dev/null plan.dat --backup '' -- backups
expect show --j -- --json
expect show '' -- plan.dat other.dat backups
expect import '' -- channels.csv backups
expect export plan.dat --csv '' -- channels.csv backups
expect read --port /dev/null --out '' -- plan.dat other.dat backups
expect new --band '' --
exit $failed
