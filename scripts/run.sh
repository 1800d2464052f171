#!/usr/bin/env bash
# Sets up a fresh machine, builds Stivora and starts it on its default program folder (build/Stivora).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${BUILD_DIR:-build}/Stivora/stivora" "$@"
