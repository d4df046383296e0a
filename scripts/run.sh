#!/usr/bin/env bash
# Installs what is missing, builds and starts SonviaQZ.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Configured once; the build itself configures again when a CMake file changes.
[ -f build/release/build.ninja ] ||
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONVIA_TESTS=OFF -DSONVIA_BENCH=OFF
cmake --build build/release --target sonviaqz
exec build/release/src/app/sonviaqz "$@"
