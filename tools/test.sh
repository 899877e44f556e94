#!/usr/bin/env bash
# Installs what graph and its tests need, builds everything with the tests into
# build/ and runs every test on a virtual 1920x1080 display.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/setup.sh" graph tests
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOTWISE_TESTS=ON -DPLOTWISE_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)"
cd "$top/build"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure "$@"
