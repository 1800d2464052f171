#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says; lists the files that are not.
# Fix them with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep ': warning: ' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not laid out as .clang-format says:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
