#!/usr/bin/env bash
# Makes the README's pictures (docs/images/) from the running program: a virtual display
# with a window manager, seven simulated loudspeakers in local mode, the main window on
# line, then the editor of the first loudspeaker on its output page. Needs xdotool and
# openbox (scripts/setup.sh installs them). Run it again when the windows change.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONVIA_TESTS=OFF -DSONVIA_BENCH=OFF >/dev/null
cmake --build build/release --target sonviaqz vscpd-sim accessgen
bin=$root/build/release/src/app

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1400x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)

# The local daemon: vscpd-sim with seven loudspeakers in place of the usual two.
mkdir -p "$work/daemon" "$work/home"
cat >"$work/daemon/vscpd-sim" <<EOF
#!/usr/bin/env bash
args=()
while [ \$# -gt 0 ]; do
  if [ "\$1" = --devices ]; then shift 2; continue; fi
  args+=("\$1"); shift
done
exec "$bin/vscpd-sim" "\${args[@]}" --devices "Brisa 12x2,Brisa 15x2,Brisa 8,Brisa 18S,Brisa 21SP"
EOF
chmod +x "$work/daemon/vscpd-sim"

# Full access with the advanced pages, so that the editor shows its output pages.
"$root/build/release/tools/accessgen/accessgen" --data "$work/home" --vendor "$bin/Resources/vdrdt.001" 3 advanced >/dev/null

SONVIAQZ_HOME=$work/home SONVIAQZ_DAEMON=$work/daemon/vscpd-sim "$bin/sonviaqz" >"$work/program.log" 2>&1 &
program=$!
pids+=($program)

window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^SonviaQZ$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not open"; exit 1; }
sleep 6   # the splash closes after five seconds
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1280 900
sleep 1

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
shot() {
    # The window with its frame: the client area starts at (x, y) inside it.
    local x y w h
    read -r x y w h < <(xdotool getwindowgeometry "$window" | tr ',x' '  ' | awk '/Position/ {p=$2" "$3} /Geometry/ {print p" "$2" "$3}')
    import -window root -crop "$((w + 2 * x))x$((h + y + x))+0+0" +repage "$root/docs/images/$1.png"
}

# Go on line with the ON/OFF switch of the tool bar, wait until the seven are read up.
click 33 67
# Discovery takes 15 s, then one device is read up every two seconds.
sleep 45
# The several-devices warning: Enter closes it.
xdotool key Return
sleep 1
# Edit mode and the Signal view.
click 28 195
click 28 431 2
mkdir -p "$root/docs/images"
shot main-window

# The editor of the first loudspeaker, on its first output page.
xdotool mousemove 300 142 click --repeat 2 --delay 80 1
sleep 4
# The "Out Low" tab.
click 324 879 3
shot editor-output-page

echo "pictures written to docs/images/"
