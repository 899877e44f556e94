#!/usr/bin/env bash
# Installs Google Benchmark and the peers the benchmarks compare with, builds
# them in Release into build-bench/ and runs them on a virtual display:
#   bash bench/run.sh              every benchmark
#   bash bench/run.sh surface ...  only bench_surface ... (arguments after -- go to each)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
names=()
while (($#)) && [ "$1" != "--" ]; do names+=("$1"); shift; done
(($#)) && shift
bash "$top/tools/setup.sh" graph bench
cmake -S "$top" -B "$top/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOTWISE_TESTS=OFF -DPLOTWISE_BENCH=ON >/dev/null
if ((${#names[@]})); then
  programs=()
  for n in "${names[@]}"; do programs+=("bench_$n"); done
  cmake --build "$top/build-bench" -j"$(nproc)" --target "${programs[@]}"
else
  cmake --build "$top/build-bench" -j"$(nproc)"
  programs=()
  for p in "$top"/build-bench/bin/bench_*; do programs+=("$(basename "$p")"); done
fi
for p in "${programs[@]}"; do
  echo "== $p"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$top/build-bench/bin/$p" "$@"
done
