#!/usr/bin/env bash
# Lists the C++ sources and headers of the tree that clang-format, with the tree's
# .clang-format, would change, and fails when there is one.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/setup.sh" format
cd "$top"
formatter=clang-format-14
unformatted="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 16 -P "$(nproc)" sh -c 'for f; do "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter" |
  sort)"
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "$(echo "$unformatted" | wc -l) files are not in the tree's format; reformat them with:"
  echo "  git ls-files -z -- '*.cpp' '*.h' | xargs -0 $formatter -i"
  exit 1
fi
echo "every C++ file is in the tree's format"
