#!/usr/bin/env bash
# Runs each test binary whole in orders that CTest does not try: shuffled with random seeds, each run
# named with its seed, so that an order that fails can be run again as it ran:
#   GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=<seed> build/tests/<area>/<binary>
# CTest's own shuffled runs keep fixed seeds (STIVORA_SEMI_ORDINE in tests/CMakeLists.txt); this is for
# the developer who tries more orders before a change lands.
#
#   bash scripts/test-orders.sh [runs per binary, 3 by default] [binary names, all by default...]
#
# BUILD_DIR names the build (build); JOBS runs that many at once (1); SEEDS gives the seeds instead of
# random ones ("7 32413"); PREFIX goes before each run (PREFIX="taskset -c 0" runs each on one core).
# A failed run's output is kept in <build>/test-orders/<binary>-<seed>.log. Exits 1 when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-1}
runs=${1:-3}
shift || true

binaries=()
if [ $# -gt 0 ]; then
  for name in "$@"; do
    found=$(find "$BUILD_DIR/tests" -type f -name "$name" -perm -u+x | head -n 1)
    [ -n "$found" ] || { echo "no test binary $name in $BUILD_DIR/tests" >&2; exit 2; }
    binaries+=("$found")
  done
else
  while IFS= read -r b; do binaries+=("$b"); done < <(find "$BUILD_DIR/tests" -type f -name 'test_*' -perm -u+x | sort)
fi
[ ${#binaries[@]} -gt 0 ] || { echo "no test binaries in $BUILD_DIR/tests: build first" >&2; exit 2; }

logs="$BUILD_DIR/test-orders"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen PREFIX="${PREFIX:-}" logs

run_one() {
  local binary=$1 seed=$2 name start status
  name=$(basename "$binary")
  start=$(date +%s)
  if GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed $PREFIX "$binary" >"$logs/$name-$seed.log" 2>&1; then
    status=passed
    rm -f "$logs/$name-$seed.log"
  else
    status="FAILED ($(grep -m 3 '^\[  FAILED  \]' "$logs/$name-$seed.log" | sed 's/^\[  FAILED  \] //' | tr '\n' ' ')log $logs/$name-$seed.log)"
  fi
  echo "$name seed $seed: $status in $(($(date +%s) - start)) s"
  [ "$status" = passed ]
}
export -f run_one

for binary in "${binaries[@]}"; do
  if [ -n "${SEEDS:-}" ]; then
    for seed in $SEEDS; do echo "$binary $seed"; done
  else
    # gtest takes seeds from 1 to 99999.
    for _ in $(seq "$runs"); do echo "$binary $(((RANDOM * 32768 + RANDOM) % 99999 + 1))"; done
  fi
done | xargs -P "$JOBS" -L 1 bash -c 'run_one "$0" "$1"' && exit 0
echo "a run failed: its log is named above" >&2
exit 1
