# Sourced by the tests of the code checks: each case makes a small tree afresh (the sourcing script's
# `albero`, which copies the check into the tree's scripts/), changes it, and runs the check there.
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts"
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
errori=0

# caso <name> <expected exit code of the check> <command that changes the tree>
caso() {
    albero
    eval "$3"
    local uscita=0
    bash "scripts/$controllo" >"$lavoro/uscita.txt" 2>&1 || uscita=$?
    if [ "$uscita" != "$2" ]; then
        echo "FAIL: $1: exit code $uscita, expected $2" >&2
        cat "$lavoro/uscita.txt" >&2
        errori=$((errori + 1))
    fi
}

# The outcome of every case: what passed, or the exit code that fails the test.
fine() {
    [ "$errori" = 0 ] && echo "every case of $controllo as expected"
    exit $((errori > 0))
}
