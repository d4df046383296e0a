#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test (GUI tests under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONVIA_SANITIZE=ON -DSONVIA_WERROR=ON
cmake --build build/test
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Two entries per core: many entries spend their time waiting on the network or the
# display, and every test passes on a machine with all cores busy.
ctest --test-dir build/test --output-on-failure -j "$((2 * $(nproc)))"
