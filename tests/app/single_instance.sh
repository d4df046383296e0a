#!/usr/bin/env bash
# A second start on the same data folder refuses on standard error and ends by itself,
# without a window; the first instance keeps running.
set -u
program=$1
home=$(mktemp -d)
export SONVIAQZ_HOME=$home
"$program" >/dev/null 2>&1 &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null; rm -rf "$home"' EXIT

# The first instance has started once it wrote its settings file.
for _ in $(seq 1 900); do
  [ -f "$home/SonviaQzapp.set" ] && break
  kill -0 $first 2>/dev/null || { echo "first instance ended"; exit 1; }
  sleep 0.1
done
[ -f "$home/SonviaQzapp.set" ] || { echo "first instance did not start"; exit 1; }

err=$(timeout 60 "$program" 2>&1 >/dev/null)
rc=$?
[ "$rc" -ne 124 ] || { echo "second instance did not end by itself"; exit 1; }
[ "$rc" -ne 0 ] || { echo "second instance ended with success"; exit 1; }
grep -q "Another program instance is already running, aborting." <<<"$err" || { echo "no refusal: $err"; exit 1; }
kill -0 $first 2>/dev/null || { echo "first instance gone"; exit 1; }
echo ok
