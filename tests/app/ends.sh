#!/usr/bin/env bash
# Local mode: the program ended by SIGTERM, SIGINT or SIGHUP goes off line and ends its daemon
# within 5 s of its own time (not counting time it waits for a core on a busy machine), the
# settings written; killed by SIGKILL, its daemon dies with it. Either way no
# daemon and no login file are left, and the login file is gone as soon as the daemon takes
# connections.
# $2 chooses the runs: "early" (each signal while the program opens the network) or
# "online" (TERM once its workers are connected, several times).
set -u
program=$1
runs=${2:-early}
home=$(mktemp -d)
runtime=$(mktemp -d)
export SONVIAQZ_HOME=$home XDG_RUNTIME_DIR=$runtime
pid=
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$home" "$runtime"' EXIT

fail() { echo "$*"; tail -n 80 "$home/out.txt" 2>/dev/null; exit 1; }
alive() { [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local n=$1; shift
  for _ in $(seq 1 "$n"); do "$@" && return 0; sleep 0.1; done
  "$@"
}
no_login_file() { ! compgen -G "$runtime/sonviaqz-daemon-*" >/dev/null; }
# A socket listening on the port; a connect could reach itself on a port of the ephemeral range.
listening() { [ -n "$(ss -tlnH "( sport = :$port )" 2>/dev/null)" ]; }
daemon_child() { daemon=$(ps -o pid= --ppid $pid | tr -d ' ' | head -n 1); [ -n "$daemon" ]; }
ended() { ! alive "$1"; }
# Milliseconds the main thread of process $1 has waited for a core so far.
queued_ms() { local stat; stat=$(cat "/proc/$1/schedstat" 2>/dev/null) || return 1; set -- $stat; echo $(($2 / 1000000)); }
# ended, noting the program's time in the run queue while it lives.
ended_noting_queue() { local q; q=$(queued_ms "$pid") && queued=$q; ended "$pid"; }

# A first start writes the settings file; the program starts off line by default.
"$program" >"$home/out.txt" 2>&1 &
pid=$!
within 900 test -f "$home/SonviaQzapp.set" || fail "no settings file"
kill -TERM $pid
within 600 ended $pid || fail "SIGTERM off line did not end the program"
wait $pid; rc=$?; pid=
[ $rc -eq 0 ] || fail "off line, SIGTERM ended the program with status $rc"
# On line at the next starts, against a daemon of its own on a free port.
printf '\x00' | dd of="$home/SonviaQzapp.set" bs=1 seek=4 conv=notrunc status=none

# Milliseconds since the epoch.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The program's worker connections to the daemon: on line once all four are there.
connections() { ss -tnH state established "( dport = :$port )" 2>/dev/null | wc -l; }
on_line() { [ "$(connections)" -ge 4 ]; }

# One run: the signal as soon as the daemon listens ("early", while the program still opens
# the network) or once its workers are connected ("online"). An end by signal takes the
# program and its daemon within 5 s, and the settings are written.
run() {
  local signal=$1 when=$2
  # Below the ephemeral ports, where no outgoing connection takes it meanwhile.
  port=$((20000 + RANDOM % 12000))
  while listening; do port=$((20000 + RANDOM % 12000)); done
  cat >"$home/SonviaQzNet.conf" <<CONF
<?xml version="1.0" encoding="UTF-8"?>
<sonviavscpconfig>
<vscpinterface>
<vscpdaemon>
<description>Local Host</description>
<host>127.0.0.1:$port</host>
<username>admin</username>
<password>local-secret</password>
<interfacename>sim</interfacename>
<level2>false</level2>
</vscpdaemon>
<SelectedInterface>1</SelectedInterface>
</vscpinterface>
</sonviavscpconfig>
CONF
  "$program" >"$home/out.txt" 2>&1 &
  pid=$!
  within 900 daemon_child || fail "$signal: no daemon child"
  within 900 listening || fail "$signal: the daemon never listened"
  within 300 no_login_file || fail "$signal: the login file outlived the daemon's start"
  if [ "$when" = online ]; then
    within 900 on_line || fail "$signal: the workers never connected"
  fi
  # The settings were read at the start; the end writes them again.
  cp "$home/SonviaQzapp.set" "$home/settings.keep"
  rm -f "$home/SonviaQzapp.set"
  local start queued0; start=$(now_ms); queued0=$(queued_ms $pid); queued=$queued0
  kill -$signal $pid
  within 600 ended_noting_queue || fail "$signal did not end the program"
  within 100 ended "$daemon" || fail "$signal left the daemon running"
  local took=$(( $(now_ms) - start ))
  # A busy machine keeps the program waiting for a core; that time is the machine's.
  local waited=$((queued - queued0))
  local own=$((took - waited))
  wait $pid; rc=$?; pid=
  no_login_file || fail "$signal left the login file"
  if [ $signal = KILL ]; then
    mv "$home/settings.keep" "$home/SonviaQzapp.set"
    return
  fi
  [ $rc -eq 0 ] || fail "$signal ended the program with status $rc"
  echo "$signal $when: program and daemon ended in $took ms, $waited ms of it waiting for a core"
  [ "$own" -le 5000 ] || fail "$signal ($when): the program and its daemon took $took ms to end, $waited ms of it waiting for a core"
  [ -f "$home/SonviaQzapp.set" ] || fail "$signal ($when): the settings were not written"
  rm -f "$home/settings.keep"
}

if [ "$runs" = early ]; then
  for signal in TERM INT HUP KILL; do
    run $signal early
  done
else
  # Several times on line: a loaded machine must not make the end slow.
  for _ in 1 2 3; do
    run TERM online
  done
fi
echo ok
