#!/usr/bin/env bash
# Scan to print form painted on a real X display: bench_scan_startup's scans (--scansioni) run on an X
# server of their own (Xvfb, no window manager) through Qt's xcb platform, then offscreen for comparison.
# Each run prints the medians and where the time goes (to the form shown, to its window exposed by the
# display, to its first paint event, the paint itself).
#
# Usage: bench/scan_x11.sh [products]      (build first: scripts/build.sh bench_scan_startup)
#        BENCH=<a bench_scan_startup> bench/scan_x11.sh [products]   another build's, to compare
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BENCH=${BENCH:-$BUILD_DIR/bench/bench_scan_startup}
PRODOTTI=${1:-100000}
[ -x "$BENCH" ] || { echo "$BENCH missing: run scripts/build.sh bench_scan_startup" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb missing: run scripts/setup.sh" >&2; exit 1; }

# A display number no other server holds.
display=
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

echo "== X display $display (Xvfb, xcb)"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$BENCH" --scansioni "$PRODOTTI"
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$BENCH" --scansioni "$PRODOTTI"
