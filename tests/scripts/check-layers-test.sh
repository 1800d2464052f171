#!/usr/bin/env bash
# The layer check on a small tree of its own: each case adds one use to a tree that keeps to its layers
# and says whether the check must refuse it. An upward include is refused quoted, in angle brackets or
# through a macro defined as the header (in a header of the tree or by a CMakeLists.txt), also in a file
# git does not know or ignores; so is an include through a macro the check cannot follow, below the top
# layer. An upward link is refused from any CMakeLists.txt, by target_link_libraries or by a
# directory-wide link_libraries, and so is one through a CMake variable below the top layer; a system
# header in angle brackets is no use of a layer.
set -uo pipefail
controllo=check-layers.sh
source "$(dirname "$0")/casi.sh"
# The check runs in the developer's locale, a UTF-8 one as a rule, where a file's bytes that are not UTF-8
# (a Windows-1252 comment) must hide no use of a layer.
export LC_ALL=C.UTF-8

# A tree that keeps to its layers: platform, model on it, labels on model, the app over the areas.
albero() {
    rm -rf "$lavoro/albero"
    mkdir -p "$lavoro/albero"/{scripts,platform,model,labels,app}
    cd "$lavoro/albero" || exit 2
    cp "$scripts/check-layers.sh" "$scripts/sorgenti.sh" scripts/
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

caso "the tree as it is" 0 ":"
caso "a system header in angle brackets" 0 "printf '#include <sys/stat.h>\n#include <QList>\n' >> model/Pallet.h"
caso "an include of the layer below in angle brackets" 0 "echo '#include <model/Pallet.h>' >> labels/CorsaStampa.h"
caso "an upward include, quoted" 1 "echo '#include \"labels/CorsaStampa.h\"' >> model/Pallet.h"
caso "an upward include in angle brackets" 1 "echo '#include <labels/CorsaStampa.h>' >> model/Pallet.h"
caso "an upward include on a line that is not UTF-8" 1 \
    "printf '#include \"labels/CorsaStampa.h\" // caff\\xe8\n' >> model/Pallet.h"
caso "an include of the layer below through a macro defined on a line that is not UTF-8" 0 \
    "printf '#define SOTTO \"platform/Database.h\" // caff\\xe8\n#include SOTTO\n' >> model/Pallet.h"
caso "an upward link" 1 "echo 'target_link_libraries(stivora_model PUBLIC stivora_labels)' >> model/CMakeLists.txt"
caso "an upward link through a variable" 1 \
    "printf 'set(SOPRA stivora_labels)\ntarget_link_libraries(stivora_model PUBLIC \${SOPRA})\n' >> model/CMakeLists.txt"
caso "an upward link from the top CMakeLists.txt" 1 \
    "echo 'target_link_libraries(stivora_model PUBLIC stivora_labels)' >> CMakeLists.txt"

# Through a macro.
caso "an include of the layer below through a macro" 0 \
    "printf '#define SOTTO \"platform/Database.h\"\n#include SOTTO\n' >> model/Pallet.h"
caso "an include of a system header through a macro" 0 "printf '#define LISTA <QList>\n#include LISTA\n' >> model/Pallet.h"
caso "an upward include through a macro defined beside it" 1 \
    "printf '#define SOPRA \"labels/CorsaStampa.h\"\n#include SOPRA\n' >> model/Pallet.h"
caso "an upward include through a macro defined in a header below" 1 \
    "echo '#define SOPRA <labels/CorsaStampa.h>' >> platform/Database.h; echo '#include SOPRA' >> model/Pallet.h"
caso "an upward include through a macro that names another" 1 \
    "printf '#define SOPRA \"labels/CorsaStampa.h\"\n#define ANCORA SOPRA\n#include ANCORA\n' >> model/Pallet.h"
caso "an upward include through a macro a CMakeLists.txt defines" 1 \
    "echo 'target_compile_definitions(stivora_model PRIVATE SOPRA=\"labels/CorsaStampa.h\")' >> model/CMakeLists.txt
     echo '#include SOPRA' >> model/Pallet.h"
caso "an upward include through a macro defined in a quoted CMake argument" 1 \
    "echo 'add_compile_definitions(\"SOPRA=\\\"labels/CorsaStampa.h\\\"\")' >> model/CMakeLists.txt
     echo '#include SOPRA' >> model/Pallet.h"
caso "an include through a macro the check cannot follow" 1 "echo '#include ALTROVE' >> model/Pallet.h"
caso "an include through a macro made of a CMake variable" 1 \
    "echo 'target_compile_definitions(stivora_model PRIVATE SOPRA=\"\${INTESTAZIONE}\")' >> model/CMakeLists.txt
     echo '#include SOPRA' >> model/Pallet.h"
caso "an include through a macro the check cannot follow, in the top layer" 0 \
    "echo '#include ALTROVE' > app/Main.h"

# A directory-wide link links every target of its folder and of the folders below it.
caso "a directory-wide link to the layer below" 0 "echo 'link_libraries(stivora_model)' >> labels/CMakeLists.txt"
caso "a directory-wide upward link" 1 "echo 'link_libraries(stivora_labels)' >> model/CMakeLists.txt"
caso "a directory-wide upward link from the top folder" 1 "sed -i '1i link_libraries(stivora_app)' CMakeLists.txt"
caso "a directory-wide link through a variable" 1 "echo 'link_libraries(\${SOPRA})' >> model/CMakeLists.txt"

# The build reads a file whatever git knows of it: one not added yet, or one git ignores.
caso "an upward include in a file git does not know" 1 \
    "git init -q . && git add -A && echo '#include \"labels/CorsaStampa.h\"' > model/Nuovo.h"
caso "an upward include in a file git ignores" 1 \
    "git init -q . && echo Nuovo.h > model/.gitignore && git add -A
     echo '#include \"labels/CorsaStampa.h\"' > model/Nuovo.h"

fine
