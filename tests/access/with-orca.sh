#!/usr/bin/env bash
# Runs a command inside a desktop of its own that the screen reader Orca
# listens to: Xvfb, a session bus, the accessibility bus, speech-dispatcher
# speaking into a null sound device, and Orca writing every line it speaks
# to a debug file at once. Everything is stopped when the command ends.
#
# Usage: with-orca.sh COMMAND [ARGS...]
# The command sees DISPLAY, ORCA_DEBUG_FILE (follow it with orca_speech.py,
# which is on PYTHONPATH), a private HOME and the Qt variables that switch
# on accessibility. Exit status is the command's; 124 if it ran longer than
# WITH_ORCA_TIMEOUT seconds (default 300), 125 if the desktop did not start.
# WITH_ORCA_START_TIMEOUT (default 60) bounds the wait for Orca's first
# words; WITH_ORCA_KEEP=1 keeps the run's folder with every log;
# WITH_ORCA_SPEECHD_LOG_LEVEL (1-5) makes speech-dispatcher tell more.
set -u
[ $# -gt 0 ] || { sed -n '2,14p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${WITH_ORCA_INNER:-}" ]; then
    export WITH_ORCA_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

run=$(mktemp -d /tmp/with-orca.XXXXXX)
pids=()
orca=
stop_all() {
    # Orca's own handler of SIGTERM waits for a GLib loop that never gives
    # it a turn; it is killed outright. The rest newest first.
    [ -n "$orca" ] && kill -9 $orca 2>/dev/null
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        for _ in $(seq 20); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${pids[i]}" 2>/dev/null
    done
    if [ -n "${WITH_ORCA_KEEP:-}" ]; then
        echo "with-orca: kept $run" >&2
    else
        rm -rf "$run"
    fi
}
trap stop_all EXIT
trap 'exit 130' INT TERM

fail() { echo "with-orca: $*" >&2; [ -f "$run/orca.log" ] && tail -20 "$run/orca.log" >&2; exit 125; }

# wait_until SECONDS COMMAND...: polls every 0.1 s.
wait_until() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

export HOME=$run/home XDG_CONFIG_HOME=$run/home/.config XDG_DATA_HOME=$run/home/.local/share \
       XDG_CACHE_HOME=$run/home/.cache XDG_RUNTIME_DIR=$run/xdg-run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Without a sound server speech-dispatcher blocks on PulseAudio and Orca
# freezes with it; a null ALSA device swallows the sound instead.
cat > "$HOME/.asoundrc" <<'EOF'
pcm.!default { type null }
ctl.!default { type null }
EOF
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cp -r /etc/speech-dispatcher/. "$XDG_CONFIG_HOME/speech-dispatcher/"
cat >> "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
DefaultModule espeak-ng
EOF

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
pids+=($!)
wait_until 20 test -s "$run/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$run/display")

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$run/at-spi.log" &
pids+=($!)
# Asking who owns the name starts no second launcher, as a call to it could.
has_a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
wait_until 20 has_a11y_bus || fail "the accessibility bus did not start"

speech-dispatcher --run-single --timeout 0 --log-dir "$run" --log-level "${WITH_ORCA_SPEECHD_LOG_LEVEL:-3}" 2>"$run/speechd.err" &
pids+=($!)
wait_until 20 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    fail "speech-dispatcher did not start"

# Orca buffers its debug file in large blocks; line buffering lets a test
# read each line as it is spoken. Orca also kills every other Orca of this
# user, on any display; runs beside each other must not.
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    -e 's/return \[p for p in orcas if p != pid\]/return []/' /usr/bin/orca > "$run/orca"
grep -q "buffering=1" "$run/orca" && grep -q "return \[\]" "$run/orca" ||
    fail "this Orca's start script has changed; the patch did not apply"
export ORCA_DEBUG_FILE=$run/orca-debug.out
/usr/bin/python3 "$run/orca" --replace --debug-file "$ORCA_DEBUG_FILE" >"$run/orca.log" 2>&1 &
orca=$!
disown $orca
pids+=($orca)
# Orca's first words say it is listening.
orca_ready() {
    kill -0 $orca 2>/dev/null || fail "Orca ended as it started"
    grep -q "SPEECH OUTPUT" "$ORCA_DEBUG_FILE" 2>/dev/null
}
wait_until "${WITH_ORCA_START_TIMEOUT:-60}" orca_ready || fail "Orca did not speak within its time"
echo "with-orca: Orca ready after ${SECONDS}s on $DISPLAY" >&2

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
export PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH}
timeout -k 5 "${WITH_ORCA_TIMEOUT:-300}" "$@"
