#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds under AddressSanitizer.
#   bash scripts/fuzz.sh <target> [seconds]     targets: see fuzz/*_fuzz.cpp (e.g. ini_fuzz, lpp_fuzz)
#   bash scripts/fuzz.sh all [seconds]          every target in turn
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz.sh <target>|all [seconds]}
seconds=${2:-60}
bash scripts/setup.sh
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTIVORA_FUZZ=ON -DSTIVORA_TESTS=OFF -DSTIVORA_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined,fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link" >/dev/null
if [ "$target" = all ]; then
  targets=$(ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//')
else
  targets=$target
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" --target $targets
status=0
for t in $targets; do
  corpus="fuzz-out/$t/corpus"; mkdir -p "$corpus" "fuzz-out/$t/artifacts"
  [ -d "fuzz/corpus/$t" ] && seeds="fuzz/corpus/$t" || seeds=
  echo "== $t for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="fuzz-out/$t/artifacts/" "$corpus" $seeds || status=1
done
exit $status
