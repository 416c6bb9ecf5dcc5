#!/usr/bin/env bash
# Starts the game under Xvfb with an accessibility bus of its own and plays a
# whole game through it (play_by_ear.py). Usage: run-by-ear.sh QUINTOR_EXE
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUINTOR_BY_EAR_INNER:-}" ]; then
    export QUINTOR_BY_EAR_INNER=1
    exec xvfb-run -a -s "-screen 0 1100x700x24" dbus-run-session -- "$0" "$exe"
fi
home=$(mktemp -d)
trap 'kill $game $bus 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home AppData=$home/appdata XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# The game speaks German here, whatever the machine's language.
export LANGUAGE=de
mkdir -p "$AppData/Morvenak/quintor" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A list of ten results no game reaches: no name dialog interrupts the game.
python3 -c 'import struct,sys; sys.stdout.buffer.write((struct.pack("<i", 100000) + bytes(122)) * 10 + bytes(126 * 246))' \
    > "$AppData/Morvenak/quintor/highscore.dat"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
# The game looks for the accessibility bus once, as it starts. Asking who
# owns the name starts no second launcher, as a call to it could.
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
done
"$exe" &
game=$!
/usr/bin/python3 "$here/play_by_ear.py"
