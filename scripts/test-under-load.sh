#!/usr/bin/env bash
# Runs the test suite of the test build while every core is busy with a plain CPU load, as
# on a shared build machine: the check for changes to the tests. Builds build/test first
# when it is missing or out of date. Arguments go to ctest (for example -R panels).
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
if [ ! -f build/test/build.ninja ]; then
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONVIA_SANITIZE=ON -DSONVIA_WERROR=ON
fi
cmake --build build/test

# One busy loop per core, at the tests' own priority, as other builds would be; they end
# with this script.
load=()
stop_load() {
    if [ ${#load[@]} -gt 0 ]; then
        kill "${load[@]}" 2>/dev/null || true
        wait "${load[@]}" 2>/dev/null || true
    fi
    load=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$cores"); do
    bash -c 'while :; do :; done' &
    load+=("$!")
done
echo "Load: $cores busy loops (pids ${load[*]})."

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
start=$(date +%s)
status=0
# As many entries at once as the test command runs.
ctest --test-dir build/test --output-on-failure -j "$((2 * cores))" "$@" >build/test/under-load.log 2>&1 || status=$?
stop_load
seconds=$(($(date +%s) - start))

# The summary and each failed entry.
sed -n '/tests passed\|tests failed/,$p' build/test/under-load.log
echo "Under load: $((seconds / 60)) min $((seconds % 60)) s, ctest exit status $status (log: build/test/under-load.log)."
exit "$status"
