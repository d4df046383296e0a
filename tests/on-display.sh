#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and ends with the command's status. The
# screen is 1280 x 1024 unless SONVIA_TEST_SCREEN gives another (for example 1920x1200x24).
# The X server picks a free display number itself (-displayfd), so test programs started
# side by side never land on one display, as they can with xvfb-run -a.
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/sonvia-display.XXXXXX")
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One cookie for the server and the command; the server takes every entry of its file.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/server"
: >"$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"

mkfifo "$dir/ready"
Xvfb -displayfd 3 -screen 0 "${SONVIA_TEST_SCREEN:-1280x1024x24}" -nolisten tcp -auth "$dir/server" \
    3>"$dir/ready" >"$dir/log" 2>&1 &
server=$!
# The server writes its display number once clients can connect, or closes the pipe on failure.
if ! read -r number <"$dir/ready" || [ -z "$number" ]; then
    echo "on-display: the virtual display did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi

export XAUTHORITY="$dir/client"
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
