#!/usr/bin/env bash
# Sets up a fresh machine, builds Stivora with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The tests that print through CUPS start a scheduler of their own: on a machine set up here they run.
export STIVORA_CUPS_RICHIESTO=1
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" --timeout 600
