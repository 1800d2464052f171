# Sourced by the code checks (check-format.sh, check-layers.sh), from the top of the tree: what the build
# reads, so that a check passes only what the build would take. The build globs its folders, whatever git
# knows of a file, so git's index is not asked: a file not yet added is read like any other.

# Where build output lies: build*/ at the top, and any folder a CMake configuration was made in.
alberi_di_build() {
    find . -name .git -prune -o -name CMakeCache.txt -printf '%h\n'
}

# The files of the tree named as `find -name` patterns (e.g. '*.cpp' '*.h'), one a line without "./", in
# a fixed order; outside .git and the build output.
file_sorgenti() {
    local fuori=(-name .git -o \( -type d -path './build*' \)) albero nomi=() nome
    while IFS= read -r albero; do
        # A configuration made in the tree itself leaves its output among the sources: nothing to skip.
        [ "$albero" = . ] || fuori+=(-o -path "$albero")
    done < <(alberi_di_build)
    for nome in "$@"; do
        [ ${#nomi[@]} -gt 0 ] && nomi+=(-o)
        nomi+=(-name "$nome")
    done
    find . \( "${fuori[@]}" \) -prune -o -type f \( "${nomi[@]}" \) -print | sed 's|^\./||' | LC_ALL=C sort
}
