#!/usr/bin/env bash
# The layer check on a small tree of its own: each case adds one use to a tree that keeps to its layers
# and says whether the check must refuse it. An upward include is refused quoted or in angle brackets,
# and so is a library linked through a CMake variable below the top layer; a system header in angle
# brackets is no use of a layer.
set -uo pipefail
controllo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

# A tree that keeps to its layers: platform, model on it, labels on model, the app over the areas.
albero() {
    rm -rf "$lavoro/albero"
    mkdir -p "$lavoro/albero"/{scripts,platform,model,labels,app}
    cd "$lavoro/albero" || exit 2
    cp "$controllo" scripts/
    echo 'foreach(area platform model labels app)' > CMakeLists.txt
    echo 'target_link_libraries(stivora_platform PUBLIC Qt6::Core)' > platform/CMakeLists.txt
    echo 'target_link_libraries(stivora_model PUBLIC stivora_platform Qt6::Core)' > model/CMakeLists.txt
    echo 'target_link_libraries(stivora_labels PUBLIC stivora_model)' > labels/CMakeLists.txt
    printf 'foreach(area labels)\n  target_link_libraries(stivora_app PUBLIC stivora_${area})\nendforeach()\n' \
        > app/CMakeLists.txt
    echo '#pragma once' > platform/Database.h
    printf '#pragma once\n#include <QString>\n#include "platform/Database.h"\n' > model/Pallet.h
    printf '#pragma once\n#include "model/Pallet.h"\n' > labels/CorsaStampa.h
}

errori=0
# caso <name> <expected exit code> <command that adds the use>
caso() {
    albero
    eval "$3"
    local uscita=0
    bash scripts/check-layers.sh >"$lavoro/uscita.txt" 2>&1 || uscita=$?
    if [ "$uscita" != "$2" ]; then
        echo "FAIL: $1: exit code $uscita, expected $2" >&2
        cat "$lavoro/uscita.txt" >&2
        errori=$((errori + 1))
    fi
}

caso "the tree as it is" 0 ":"
caso "a system header in angle brackets" 0 "printf '#include <sys/stat.h>\n#include <QList>\n' >> model/Pallet.h"
caso "an include of the layer below in angle brackets" 0 "echo '#include <model/Pallet.h>' >> labels/CorsaStampa.h"
caso "an upward include, quoted" 1 "echo '#include \"labels/CorsaStampa.h\"' >> model/Pallet.h"
caso "an upward include in angle brackets" 1 "echo '#include <labels/CorsaStampa.h>' >> model/Pallet.h"
caso "an upward link" 1 "echo 'target_link_libraries(stivora_model PUBLIC stivora_labels)' >> model/CMakeLists.txt"
caso "an upward link through a variable" 1 \
    "printf 'set(SOPRA stivora_labels)\ntarget_link_libraries(stivora_model PUBLIC \${SOPRA})\n' >> model/CMakeLists.txt"

[ "$errori" = 0 ] && echo "every case of the layer check as expected"
exit $((errori > 0))
