#!/usr/bin/env bash
# Runs the program for a few seconds in a fresh data folder: it must still be running when
# the time is up (timeout's 124), not have ended or crashed on start-up, and it must have
# written its settings and options files.
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
SONVIAQZ_HOME=$home timeout 8 "$program"
rc=$?
if [ "$rc" -ne 124 ]; then
  echo "sonviaqz ended on start-up with status $rc"
  exit 1
fi
for f in SonviaQzapp.set SonviaQzapp.opt; do
  [ -f "$home/$f" ] || { echo "no $f in the data folder"; exit 1; }
done
