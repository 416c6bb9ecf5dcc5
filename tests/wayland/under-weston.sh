#!/usr/bin/env bash
# Runs a Qt Test executable under weston: once on native Wayland, once on
# XWayland (xcb), each in a weston of its own. Usage: under-weston.sh EXE [alone]
# ("alone": each test function in a process of its own).
#
# Weston's headless backend has no seat in Debian 12 (weston 10): no window
# there ever gets the keyboard. Its X11 backend inside a private Xvfb has
# one, fed by that server's keyboard, which xdotool presses.
set -u
exe=$1
alone=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUINTOR_WESTON_INNER:-}" ]; then
    export QUINTOR_WESTON_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
run=$(mktemp -d)
weston=
trap '[ -z "$weston" ] || kill "$weston" 2>/dev/null; wait; rm -rf "$run"' EXIT
chmod 700 "$run"
export XDG_RUNTIME_DIR=$run QUINTOR_SEAT_DISPLAY=$DISPLAY
# The game speaks German here, whatever the machine's language.
export LANGUAGE=de
status=0
for platform in wayland xcb; do
    socket=quintor-$platform
    log=$run/weston-$platform.log
    weston --backend=x11-backend.so --use-pixman --width=1280 --height=800 --socket="$socket" \
        --xwayland --idle-time=0 --log="$log" </dev/null >"$run/weston-$platform.out" 2>&1 &
    weston=$!
    xdisplay=
    for _ in $(seq 400); do
        xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" 2>/dev/null | head -n 1)
        [ -n "$xdisplay" ] && [ -S "$run/$socket" ] && break
        kill -0 "$weston" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$xdisplay" ] || [ ! -S "$run/$socket" ]; then
        echo "weston did not start:"
        cat "$log" "$run/weston-$platform.out"
        exit 1
    fi
    # The keys of the outer server go to weston's window, under the pointer;
    # the pointer rests on the desktop, away from the game's windows.
    xdotool mousemove 1270 790
    echo "== $platform (weston $socket, XWayland $xdisplay)"
    # Both as a Wayland session has them: an X client sees WAYLAND_DISPLAY too.
    envs=(WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM="$platform")
    [ "$platform" = xcb ] && envs+=(DISPLAY="$xdisplay")
    if [ "$alone" = alone ]; then
        env "${envs[@]}" bash "$here/../each-alone.sh" "$exe" || status=1
    else
        env "${envs[@]}" "$exe" -maxwarnings 0 || status=1
    fi
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
    weston=
done
exit $status
