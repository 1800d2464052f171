#!/usr/bin/env bash
# Checks that every C++ file the build reads is laid out as .clang-format says, tracked by git or not;
# lists the files that are not. Fix them with: git ls-files '*.cpp' '*.h' | xargs clang-format -i (and
# clang-format -i on a file not added yet).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 1; }
source scripts/sorgenti.sh
mapfile -t files < <(file_sorgenti '*.cpp' '*.h')
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep ': warning: ' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not laid out as .clang-format says:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
