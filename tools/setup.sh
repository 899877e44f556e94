#!/usr/bin/env bash
# Installs the Debian packages that the named needs take, and only those:
#   bash tools/setup.sh graph        building and running graph (tools/run.sh)
#   bash tools/setup.sh graph tests  ... and the tests (tools/test.sh)
#   bash tools/setup.sh graph bench  ... and the benchmarks with their peers (bench/run.sh)
#   bash tools/setup.sh fuzz         the fuzz targets' compiler and run-time (.ci/run)
#   bash tools/setup.sh valgrind     the memory checker the help-file decoder runs under (.ci/run)
#   bash tools/setup.sh format       the formatter that tools/check_format.sh runs
# Safe to run again: it installs only what is missing and says nothing when
# everything is there. As root it installs with apt-get, as another user through
# sudo; where neither works it names the packages to install and stops.
set -euo pipefail

declare -A needs=(
  [graph]="g++ cmake ninja-build pkg-config
           qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libglu1-mesa-dev
           libmspack-dev fp-utils
           fonts-liberation fonts-dejavu-core fontconfig"
  # The display the tests run on, the test framework, the reader of printed
  # PDF pages and the comma-decimal locale the tests run under.
  [tests]="libgtest-dev libgmock-dev xvfb xauth poppler-utils locales"
  # Google Benchmark and the peers each benchmark compares with; the surface
  # benchmark draws on a GL display.
  [bench]="libbenchmark-dev libmuparser-dev gnuplot-nox zlib1g-dev
           qt6-datavisualization-dev qt6-declarative-dev xvfb xauth"
  [fuzz]="clang libclang-rt-14-dev"
  [valgrind]="valgrind"
  [format]="clang-format-14 git"
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    return 1
  fi
}

packages=()
for need in "$@"; do
  [ -n "${needs[$need]+set}" ] || { echo "setup.sh: unknown need '$need' (graph, tests, bench, fuzz, valgrind or format)" >&2; exit 2; }
  for p in ${needs[$need]}; do
    [[ " ${packages[*]} " == *" $p "* ]] || packages+=("$p")
  done
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if ! { as_root apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }; then
    echo "Could not install the Debian packages this needs (it takes root or sudo). As root, run:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "and then this command again." >&2
    exit 1
  fi
fi

# The tests run under a comma-decimal locale to prove numbers ignore it.
if [[ " $* " == *" tests "* ]] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if ! { as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
         { grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
           echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null; } &&
         as_root locale-gen >/dev/null; }; then
    echo "The tests need the locale de_DE.UTF-8 (it takes root or sudo). As root, run:" >&2
    echo "  sed -i 's/^# *\\(de_DE.UTF-8 UTF-8\\)/\\1/' /etc/locale.gen && locale-gen" >&2
    echo "and then this command again." >&2
    exit 1
  fi
fi
