#!/usr/bin/env bash
# Builds everything and runs every test on a virtual 1920x1080 display.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/tools/setup.sh"
cd "$top/build"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure "$@"
