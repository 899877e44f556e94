#!/usr/bin/env bash
# Builds everything, registers the freshly built component library and starts graph.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/setup.sh"
if [ -x "$top/build/bin/zelvar-register" ] && [ -f "$top/build/bin/libzelvar.so" ]; then
  "$top/build/bin/zelvar-register" "$top/build/bin/libzelvar.so"
fi
exec "$top/build/bin/graph" "$@"
