#!/usr/bin/env bash
# Sets up a fresh machine, builds the program (and its default program folder, build/Stivora) and
# starts it. Only the program is built: tests and benchmarks are left to scripts/test.sh.
# JOBS sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Stivora is a desktop program and there is no display here (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Run this command from a graphical session, or under a virtual display: xvfb-run bash scripts/run.sh" >&2
  exit 1
fi
bash scripts/setup.sh
bash scripts/build.sh stivora
exec "${BUILD_DIR:-build}/Stivora/stivora" "$@"
