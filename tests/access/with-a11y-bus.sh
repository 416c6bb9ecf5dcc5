#!/usr/bin/env bash
# Runs a command on a real X server (Xvfb) with an accessibility bus of its
# own, so that Qt's accessibility is switched on as a screen reader would
# find it: QAccessible sends its events, where the offscreen platform sends
# none. Usage: with-a11y-bus.sh COMMAND [ARGS...]; exit status is the
# command's.
set -u
[ $# -gt 0 ] || { sed -n '2,6p' "$0" >&2; exit 2; }
if [ -z "${WITH_A11Y_BUS_INNER:-}" ]; then
    export WITH_A11Y_BUS_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$0" "$@"
fi
run=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$run/at-spi.log" &
bus=$!
trap 'kill $bus 2>/dev/null; rm -rf "$run"' EXIT
# Asking who owns the name starts no second launcher, as a call to it could.
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
done
export XDG_RUNTIME_DIR=$run QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$@"
