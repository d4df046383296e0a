#!/usr/bin/env bash
# Starts the program in a fresh data folder: it must write its settings and options files
# and still be running six seconds later, after its splash has closed, not have ended or
# crashed on start-up.
set -u
program=$1
home=$(mktemp -d)
SONVIAQZ_HOME=$home "$program" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$home"' EXIT

for _ in $(seq 1 900); do
  [ -f "$home/SonviaQzapp.set" ] && break
  kill -0 $pid 2>/dev/null || { wait $pid; echo "sonviaqz ended on start-up with status $?"; exit 1; }
  sleep 0.1
done
for f in SonviaQzapp.set SonviaQzapp.opt; do
  [ -f "$home/$f" ] || { echo "no $f in the data folder"; exit 1; }
done
sleep 6
kill -0 $pid 2>/dev/null || { wait $pid; echo "sonviaqz ended with status $?"; exit 1; }
echo ok
