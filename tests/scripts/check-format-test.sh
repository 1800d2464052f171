#!/usr/bin/env bash
# The layout check on a small tree of its own: a file laid out otherwise than .clang-format says fails it
# wherever the build would read it, whatever git knows of it (added, not added yet, ignored); output of a
# build (build*/ at the top, a folder a CMake configuration was made in) is not the tree's code.
set -uo pipefail
controllo=check-format.sh
source "$(dirname "$0")/casi.sh"

albero() {
    rm -rf "$lavoro/albero"
    mkdir -p "$lavoro/albero"/{scripts,model}
    cd "$lavoro/albero" || exit 2
    cp "$scripts/check-format.sh" "$scripts/sorgenti.sh" scripts/
    cp "$scripts/../.clang-format" .
    printf 'int uno()\n{\n    return 1;\n}\n' > model/Uno.cpp
}

storto='int  due( ){return 2;}'
caso "the tree as it is" 0 ":"
caso "a file laid out otherwise" 1 "echo '$storto' > model/Due.cpp"
caso "a file laid out otherwise that git does not know" 1 "git init -q . && git add -A && echo '$storto' > model/Due.h"
caso "a file laid out otherwise that git ignores" 1 \
    "git init -q . && echo Due.cpp > model/.gitignore && git add -A && echo '$storto' > model/Due.cpp"
caso "a build's output in build*/" 0 "mkdir -p build-asan/model && echo '$storto' > build-asan/model/moc_Due.cpp"
caso "a build's output where a CMake configuration was made" 0 \
    "mkdir -p uscita/model && touch uscita/CMakeCache.txt && echo '$storto' > uscita/model/moc_Due.cpp"
fine
