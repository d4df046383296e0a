#!/usr/bin/env bash
# Local mode: the program ended by SIGTERM, SIGINT or SIGHUP goes off line and ends its daemon
# within 5 s, the settings written; killed by SIGKILL, its daemon dies with it. Either way no
# daemon and no login file are left, and the login file is gone as soon as the daemon takes
# connections.
set -u
program=$1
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
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
ended() { ! alive "$1"; }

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
  port=$((20000 + RANDOM % 30000))
  while listening; do port=$((20000 + RANDOM % 30000)); done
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
  within 900 listening || fail "$signal: the daemon never listened"
  daemon=$(ps -o pid= --ppid $pid | tr -d ' ' | head -n 1)
  [ -n "$daemon" ] || fail "$signal: no daemon child"
  within 300 no_login_file || fail "$signal: the login file outlived the daemon's start"
  if [ "$when" = online ]; then
    within 900 on_line || fail "$signal: the workers never connected"
  fi
  # The settings were read at the start; the end writes them again.
  cp "$home/SonviaQzapp.set" "$home/settings.keep"
  rm -f "$home/SonviaQzapp.set"
  local start; start=$(now_ms)
  kill -$signal $pid
  within 600 ended $pid || fail "$signal did not end the program"
  within 100 ended "$daemon" || fail "$signal left the daemon running"
  local took=$(( $(now_ms) - start ))
  wait $pid; rc=$?; pid=
  no_login_file || fail "$signal left the login file"
  if [ $signal = KILL ]; then
    mv "$home/settings.keep" "$home/SonviaQzapp.set"
    return
  fi
  [ $rc -eq 0 ] || fail "$signal ended the program with status $rc"
  echo "$signal $when: program and daemon ended in $took ms"
  [ "$took" -le 5000 ] || fail "$signal ($when): the program and its daemon took $took ms to end"
  [ -f "$home/SonviaQzapp.set" ] || fail "$signal ($when): the settings were not written"
  rm -f "$home/settings.keep"
}

for signal in TERM INT HUP KILL; do
  run $signal early
done
# Several times on line: a loaded machine must not make the end slow.
for _ in 1 2 3; do
  run TERM online
done
echo ok
