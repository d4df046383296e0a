#!/usr/bin/env bash
# Starts the program under a window manager (openbox), as a user does, in a fresh data
# folder, and keeps it running past its splash: the program's output is passed on, so
# that the test fails on any GTK critical of the start (the virtual display alone has no
# window decorations to size).
set -u
program=$1
command -v openbox >/dev/null || { echo "openbox is missing: scripts/setup.sh installs it"; exit 1; }
home=$(mktemp -d)
wm=
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; wait $pid 2>/dev/null; [ -n "$wm" ] && kill $wm 2>/dev/null; rm -rf "$home"' EXIT

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $home/wm-ready" >"$home/wm.txt" 2>&1 &
wm=$!
for _ in $(seq 1 600); do
  [ -f "$home/wm-ready" ] && break
  kill -0 $wm 2>/dev/null || { cat "$home/wm.txt"; echo "openbox ended"; exit 1; }
  sleep 0.1
done
[ -f "$home/wm-ready" ] || { cat "$home/wm.txt"; echo "openbox did not start"; exit 1; }

SONVIAQZ_HOME=$home "$program" 2>&1 &
pid=$!
for _ in $(seq 1 900); do
  [ -f "$home/SonviaQzapp.set" ] && break
  kill -0 $pid 2>/dev/null || { wait $pid; echo "sonviaqz ended on start-up with status $?"; exit 1; }
  sleep 0.1
done
[ -f "$home/SonviaQzapp.set" ] || { echo "no settings file in the data folder"; exit 1; }
# The splash closes after five seconds; the window is laid out and decorated by then.
sleep 6
kill -0 $pid 2>/dev/null || { wait $pid; echo "sonviaqz ended with status $?"; exit 1; }
echo ok
