#!/usr/bin/env bash
# Checks that every C++ and C file of the tree is laid out as .clang-format says; CTest runs it
# as Format.Tree. Without git (an unpacked tarball) it checks what lies outside build folders.
# `tools/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$clang_format" ]; then
  echo "tools/check-format.sh: no clang-format (tools/install-deps.sh --test installs it)" >&2
  exit 1
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file") # a deleted file stays listed until the commit
  done < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
else
  while IFS= read -r -d '' file; do
    files+=("$file")
  done < <(find . -type d \( -name '.git' -o -name 'build*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
fi

if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i "${files[@]}"
else
  "$clang_format" --dry-run -Werror "${files[@]}"
  echo "${#files[@]} files formatted as .clang-format says"
fi
