#!/usr/bin/env bash
# Checks that every library includes and links only the layers it is built on, reading what the build
# reads: every C++ file and CMakeLists.txt of the tree, tracked by git or not (scripts/sorgenti.sh). It
# lists each `#include "folder/..."` or `#include <folder/...>` that runs up a layer or sideways to a
# sibling, also one written through a macro (`#include NAME`, NAME defined as a header by a #define of
# the tree or by a compile definition of a CMakeLists.txt), and each stivora_ library linked up or
# sideways by a target_link_libraries of a layer's library, or by a link_libraries, which links every
# target of its folder and of the folders below it; and fails on any. A macro include or a link it
# cannot follow (a macro with no header it can read, a CMake variable) fails below the top layer. The
# test command runs it (CodeLayout.EachLibraryUsesOnlyItsLayers).
set -euo pipefail
# Bytes as they are, whatever the locale: a line that is not UTF-8 (a Windows-1252 comment) is read whole.
export LC_ALL=C
cd "$(dirname "$0")/.."
source scripts/sorgenti.sh

# The layers, lowest first: folder | its libraries | the layers it is built on directly. A layer may
# include and link itself, what it is built on and, through them, everything they are built on; nothing
# else. A file belongs to the deepest folder that holds it (print/barcode/ is not print/).
LAYERS=(
    "platform      | stivora_platform                 | "
    "platform/db   | stivora_db                       | platform"
    "platform/ui   | stivora_platform_ui              | platform/db"
    "model         | stivora_model                    | platform/db"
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

# One listing of the tree for both kinds of file, in its fixed order.
files=() cmakelists=()
while IFS= read -r f; do
    case "$f" in
    CMakeLists.txt | */CMakeLists.txt) cmakelists+=("$f") ;;
    *) files+=("$f") ;;
    esac
done < <(file_sorgenti '*.cpp' '*.h' CMakeLists.txt)

# What is checked, one record a line: the files there are (to follow an include as the compiler does);
# the macros defined as something, by a #define of a file or a compile definition of a CMakeLists.txt;
# each include, quoted, in angle brackets or through a macro; and each target_link_libraries and
# link_libraries call of a CMakeLists.txt (comments dropped, continued lines joined). One pass reads every
# file, not a process or more per file: the check runs with every test run. The defines come before the
# includes, whichever file holds them.
uses() {
    printf 'FILE\t%s\n' "${files[@]}"
    [ $((${#files[@]} + ${#cmakelists[@]})) -eq 0 ] || awk '
# The calls of one CMakeLists.txt, its text joined on one line.
function chiamate(cm, testo,    t, v, i) {
    # NAME="header", NAME=\"header\" inside a quoted argument, or NAME=<header>.
    t = testo
    while (match(t, /[A-Za-z_][A-Za-z0-9_]*=(\\?"[^"\\]*\\?"|<[^>]*>)/)) {
        v = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH)
        gsub(/\\"/, "\"", v)
        i = index(v, "=")
        printf "DEFINE\t%s:0:#define %s %s\n", cm, substr(v, 1, i - 1), substr(v, i + 1)
    }
    t = testo
    while (match(t, /target_link_libraries\([^)]*\)/)) {
        v = substr(t, RSTART + 22, RLENGTH - 23); t = substr(t, RSTART + RLENGTH)
        printf "LINK\t%s\t%s\n", cm, v
    }
    t = testo
    while (match(t, /(^|[^_[:alnum:]])link_libraries\([^)]*\)/)) {
        v = substr(t, RSTART, RLENGTH - 1); t = substr(t, RSTART + RLENGTH)
        sub(/^.*link_libraries\(/, "", v)
        printf "LINKDIR\t%s\t%s\n", cm, v
    }
}
function fineCmake() {
    if (cm != "") chiamate(cm, testo)
    cm = ""
}
FNR == 1 {
    fineCmake()
    if (FILENAME ~ /(^|\/)CMakeLists\.txt$/) { cm = FILENAME; testo = "" }
}
cm != "" { sub(/#.*/, ""); testo = testo $0 " "; next }
/^[[:space:]]*#[[:space:]]*define[[:space:]]/ { print "DEFINE\t" FILENAME ":" FNR ":" $0 }
/^[[:space:]]*#[[:space:]]*include/ { inclusioni[++quante] = "INCLUDE\t" FILENAME ":" FNR ":" $0 }
END {
    fineCmake()
    for (i = 1; i <= quante; i++) print inclusioni[i]
}' "${files[@]}" "${cmakelists[@]}"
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
# The headers a macro stands for, as written ("x.h" or <x.h>), added to intestazioni[1..intestazioni[0]];
# false when one of its definitions is none the check can read (a CMake variable, an expression, no
# definition at all).
function risolvi(nome, intestazioni, profondita,    k, parti, i, v, ok) {
    if (profondita > 8 || !(nome in definizioni)) return 0
    k = split(substr(definizioni[nome], 2), parti, SUBSEP)
    ok = 1
    for (i = 1; i <= k; i++) {
        v = parti[i]
        if (index(v, "$")) ok = 0
        else if (v ~ /^"[^"]*"$/ || v ~ /^<[^>]*>$/) intestazioni[++intestazioni[0]] = v
        else if (v ~ /^[A-Za-z_][A-Za-z0-9_]*$/) { if (!risolvi(v, intestazioni, profondita + 1)) ok = 0 }
        else ok = 0
    }
    return ok
}
# The file of the tree a header written as `inc` ("x.h" or <x.h>) in `file` is, as the compiler looks for
# it: in angle brackets from the top of the tree, which is on every include path ("" when no file of the
# tree has that name: it belongs to the system or a library); quoted, beside the including file first,
# then from the top of the tree.
function incluso(file, inc,    nome, percorso, dir) {
    nome = substr(inc, 2, length(inc) - 2)
    if (inc ~ /^</) {
        percorso = normale(nome)
        return (percorso in esiste) ? percorso : ""
    }
    dir = file; sub(/\/[^\/]*$/, "", dir)
    percorso = normale(dir "/" nome)
    if (!(percorso in esiste)) percorso = normale(nome)
    return percorso
}
# One library `l` linked to the targets of layer da by `chi` in `cm`.
function controllaLink(cm, chi, da, l,    motivo) {
    if (index(l, "$")) {
        # A name the check cannot follow (a variable, or one made in a loop as the app links the areas that
        # exist): only the top layer, built on every other, may.
        if (indice[da] != n - 1) errori[++e] = cm ": " chi " links " l ", a name the check cannot follow"
        return
    }
    if (l !~ /^stivora_/) return
    if (!(l in libreria)) { errori[++e] = cm ": " chi " links " l ", a library of no layer"; return }
    motivo = rifiuto(da, libreria[l])
    if (motivo != "") errori[++e] = cm ": " chi " links " l " (" motivo ")"
}
$1 == "FILE" { esiste[$2] = 1; file_visti++; next }
$1 == "DEFINE" {
    testo = $2; sub(/^[^:]*:[^:]*:/, "", testo)
    sub(/^[ \t]*#[ \t]*define[ \t]+/, "", testo)
    if (!match(testo, /^[A-Za-z_][A-Za-z0-9_]*/)) next
    nome = substr(testo, 1, RLENGTH); valore = substr(testo, RLENGTH + 1)
    # A macro with parameters stands for no header the check can read: its use is refused below.
    if (valore ~ /^\(/) next
    sub(/\/\/.*$/, "", valore); gsub(/^[ \t]+|[ \t\r]+$/, "", valore)
    definizioni[nome] = definizioni[nome] SUBSEP valore
    next
}
$1 == "INCLUDE" {
    split($2, p, ":"); file = p[1]; riga = p[2]
    da = strato(file)
    if (da == "") next
    testo = $2; sub(/^[^:]*:[^:]*:/, "", testo)
    if (!sub(/^[ \t]*#[ \t]*include(_next)?[ \t]*/, "", testo)) next
    delete intestazioni; intestazioni[0] = 0
    if (match(testo, /^"[^"]*"/) || match(testo, /^<[^>]*>/)) {
        intestazioni[++intestazioni[0]] = substr(testo, 1, RLENGTH); macro = ""
    } else if (match(testo, /^[A-Za-z_][A-Za-z0-9_]*/)) {
        macro = substr(testo, 1, RLENGTH)
        if (!risolvi(macro, intestazioni, 0) && indice[da] != n - 1)
            errori[++e] = file ":" riga ": includes through " macro ", a macro the check cannot follow"
    } else next
    for (s = 1; s <= intestazioni[0]; s++) {
        a = strato(incluso(file, intestazioni[s]))
        if (a == "") continue
        motivo = rifiuto(da, a)
        if (motivo != "")
            errori[++e] = file ":" riga ": includes " (macro == "" ? "" : macro " = ") intestazioni[s] " (" motivo ")"
    }
    next
}
$1 == "LINK" {
    cm = $2; m = split(trim($3), parole, /[ \t]+/)
    destinazione = parole[1]
    # The layer of the library linked to; of the folder, for a target of no layer there.
    da = (destinazione in libreria) ? libreria[destinazione] : strato(cm)
    if (da == "") next
    for (j = 2; j <= m; j++) controllaLink(cm, destinazione, da, parole[j])
    next
}
$1 == "LINKDIR" {
    # link_libraries links every target made after it in its folder and in the folders below: the layer
    # that holds the folder and every layer below it (every layer, from the top folder).
    cm = $2; m = split(trim($3), parole, /[ \t]+/)
    dir = cm; sub(/\/?CMakeLists\.txt$/, "", dir)
    for (i = 0; i < n; i++) {
        if (dir != "" && cartella[i] != strato(cm) && cartella[i] != dir && index(cartella[i], dir "/") != 1)
            continue
        for (j = 1; j <= m; j++)
            controllaLink(cm, "link_libraries, for the targets of " cartella[i] ",", cartella[i], parole[j])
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
