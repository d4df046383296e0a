#!/usr/bin/env bash
# Runs the program for a few seconds: it must still be running when the time is up
# (timeout's 124), not have ended or crashed on start-up.
set -u
xvfb_run=$1
program=$2
"$xvfb_run" -a timeout 5 "$program"
rc=$?
if [ "$rc" -ne 124 ]; then
  echo "sonviaqz ended on start-up with status $rc"
  exit 1
fi
