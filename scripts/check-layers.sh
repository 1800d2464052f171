#!/usr/bin/env bash
# Checks that every library includes and links only the layers it is built on: lists each
# `#include "folder/..."` or `#include <folder/...>` of a file of the tree and each stivora_ library in a
# target_link_libraries that runs up a layer or sideways to a sibling, and fails on any; and a library
# linked through a CMake variable, which the check cannot follow, below the top layer. The test command runs it (CodeLayout.EachLibraryUsesOnlyItsLayers).
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, lowest first: folder | its libraries | the layers it is built on directly. A layer may
# include and link itself, what it is built on and, through them, everything they are built on; nothing
# else. A file belongs to the deepest folder that holds it (print/barcode/ is not print/).
LAYERS=(
    "platform      | stivora_platform                 | "
    "platform/ui   | stivora_platform_ui              | platform"
    "model         | stivora_model                    | platform"
    "grid          | stivora_grid stivora_grid_ui     | model platform/ui"
    "print/barcode | stivora_barcode                  | model"
    "print         | stivora_print                    | print/barcode platform/ui"
    "preview       | stivora_preview                  | print"
    "labels        | stivora_labels                   | print"
    "products      | stivora_products                 | grid"
    "brands        | stivora_brands                   | grid print"
    "reprint       | stivora_reprint                  | labels grid"
    "designer      | stivora_designer                 | preview"
    "app           | stivora_app stivora              | labels products brands reprint designer"
)

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done

# What is checked, one use a line: the files there are (to follow an include as the compiler does), each
# include, quoted or in angle brackets, and each target_link_libraries call of a layer's CMakeLists (one call a line, comments
# dropped, continued lines joined).
uses() {
    printf 'FILE\t%s\n' "${existing[@]}"
    grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${existing[@]}" | sed 's/^/INCLUDE\t/' || true
    local riga cartella
    for riga in "${LAYERS[@]}"; do
        cartella=${riga%%|*}
        cartella=${cartella// /}
        [ -f "$cartella/CMakeLists.txt" ] || continue
        sed 's/#.*//' "$cartella/CMakeLists.txt" | tr '\n' ' ' | grep -o 'target_link_libraries([^)]*)' \
            | sed "s|^target_link_libraries(|LINK\t$cartella/CMakeLists.txt\t|; s|)\$||" || true
    done
}

uses | awk -F'\t' -v tabella="$(printf '%s\n' "${LAYERS[@]}")" \
    -v aree="$(sed -n 's/^foreach(area \(.*\))$/\1/p' CMakeLists.txt)" '
function trim(s) { gsub(/^[ ]+|[ ]+$/, "", s); return s }
# The layer of a path: the deepest layer folder that holds it; "" for none.
function strato(p,    i, migliore) {
    migliore = ""
    for (i = 0; i < n; i++)
        if (index(p, cartella[i] "/") == 1 && length(cartella[i]) > length(migliore)) migliore = cartella[i]
    return migliore
}
# "a/b/../c" as "a/c".
function normale(p,    parti, k, i, out, m) {
    k = split(p, parti, "/"); m = 0
    for (i = 1; i <= k; i++) {
        if (parti[i] == "." || parti[i] == "") continue
        if (parti[i] == ".." && m > 0) { m--; continue }
        out[++m] = parti[i]
    }
    p = ""
    for (i = 1; i <= m; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
}
# Why layer da may not use layer a ("" when it may).
function rifiuto(da, a) {
    if (da == a || index(sotto[da], " " a " ")) return ""
    if (indice[a] > indice[da]) return "up: " a " is a layer above " da
    return "sideways: " da " is not built on " a
}
BEGIN {
    k = split(tabella, righe, "\n"); n = 0
    for (r = 1; r <= k; r++) {
        split(righe[r], col, "|")
        c = trim(col[1]); cartella[n] = c; indice[c] = n
        chiuso = " "
        m = split(trim(col[3]), base, " +")
        for (j = 1; j <= m; j++) {
            if (!(base[j] in indice) || base[j] == c) {
                errori[++e] = "layer table: " c " is built on " base[j] ", which is not a layer above it in the table"
                continue
            }
            chiuso = chiuso base[j] " " sotto[base[j]]
        }
        # Each layer once, in table order.
        sotto[c] = " "
        for (i = 0; i < n; i++) if (index(chiuso, " " cartella[i] " ")) sotto[c] = sotto[c] cartella[i] " "
        m = split(trim(col[2]), libs, " +")
        for (j = 1; j <= m; j++) libreria[libs[j]] = c
        n++
    }
    # Every folder the top CMakeLists builds has its row: a new folder needs its place in the table.
    m = split(aree, lista, " +")
    for (j = 1; j <= m; j++)
        if (lista[j] != "" && !(lista[j] in indice))
            errori[++e] = "CMakeLists.txt: folder " lista[j] " has no row in the layer table"
}
$1 == "FILE" { esiste[$2] = 1; file_visti++; next }
$1 == "INCLUDE" {
    split($2, p, ":"); file = p[1]; riga = p[2]
    da = strato(file)
    if (da == "") next
    inc = $2; sub(/^[^:]*:[^:]*:/, "", inc)
    if (inc ~ /include[ \t]*</) {
        # Angle brackets: from the top of the tree, which is on every include path; a header that is no
        # file of the tree belongs to the system or a library.
        sub(/^[^<]*</, "", inc); sub(/>.*/, "", inc)
        percorso = normale(inc)
        if (!(percorso in esiste)) next
    } else {
        sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        # As the compiler looks: beside the including file first, then from the top of the tree.
        dir = file; sub(/\/[^\/]*$/, "", dir)
        percorso = normale(dir "/" inc)
        if (!(percorso in esiste)) percorso = normale(inc)
    }
    a = strato(percorso)
    if (a == "") next
    motivo = rifiuto(da, a)
    if (motivo != "") errori[++e] = file ":" riga ": includes \"" inc "\" (" motivo ")"
    next
}
$1 == "LINK" {
    cm = $2; m = split(trim($3), parole, " +")
    destinazione = parole[1]
    da = cm; sub(/\/CMakeLists\.txt$/, "", da)
    if (destinazione in libreria) da = libreria[destinazione]
    for (j = 2; j <= m; j++) {
        l = parole[j]
        if (index(l, "$")) {
            # A name the check cannot follow (a variable, or one made in a loop as the app links the areas
            # that exist): only the top layer, built on every other, may.
            if (indice[da] != n - 1) errori[++e] = cm ": " destinazione " links " l ", a name the check cannot follow"
            continue
        }
        if (l !~ /^stivora_/) continue
        if (!(l in libreria)) { errori[++e] = cm ": " destinazione " links " l ", a library of no layer"; continue }
        motivo = rifiuto(da, libreria[l])
        if (motivo != "") errori[++e] = cm ": " destinazione " links " l " (" motivo ")"
    }
    next
}
END {
    if (e > 0) {
        print "Uses outside the layers each library is built on (table in scripts/check-layers.sh):" > "/dev/stderr"
        for (i = 1; i <= e; i++) print errori[i] > "/dev/stderr"
        exit 1
    }
    printf "%d files and the libraries\047 links keep to the layers:", file_visti
    for (i = 0; i < n; i++) printf " %s", cartella[i]
    printf "\n"
}'
