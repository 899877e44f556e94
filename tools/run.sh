#!/usr/bin/env bash
# Installs what graph needs (and nothing the tests, benchmarks or fuzz targets
# need), builds it into build/, registers the freshly built component library
# and starts graph.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/setup.sh" graph
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOTWISE_TESTS=OFF -DPLOTWISE_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)"
"$top/build/bin/zelvar-register" "$top/build/bin/libzelvar.so"
exec "$top/build/bin/graph" "$@"
