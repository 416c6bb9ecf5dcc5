#!/usr/bin/env bash
# The real game in a real window: an entry, SIGKILL, a new start that offers
# the game back and resumes at that entry; then SIGTERM, which ends the run
# as the close box does, with the game and the settings saved.
# Usage: kill-and-resume.sh QUINTOR_EXE [SCREENSHOT.png]
set -u
exe=$1
shot=${2:-}
home=$(mktemp -d)
game=
xvfb=
trap '[ -n "$game" ] && kill -9 $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
# An X server of its own on a number it picks itself: no race for a free one.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$home/display" ] && break; sleep 0.1; done
[ -s "$home/display" ] || { echo "FAIL: Xvfb did not start"; cat "$home/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$home/display")
export HOME=$home AppData=$home/appdata XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb LANGUAGE=de
data=$AppData/Morvenak/quintor
mkdir -p "$data" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Ten results no game reaches: no name dialog.
python3 -c 'import struct,sys; sys.stdout.buffer.write((struct.pack("<i", 100000) + bytes(122)) * 10 + bytes(126 * 246))' \
    > "$data/highscore.dat"
kept=$data/spielstand.json

fail() { echo "FAIL: $*"; exit 1; }

# wait_for SECONDS COMMAND...: polls every 0.1 s.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# The main board's entries and turns in the kept game, as one line.
board() {
    /usr/bin/python3 -c 'import json,sys
b = json.load(open(sys.argv[1]))["boards"][0]
print(b["turnsPlayed"], b["rollsThisTurn"], *b["sheet"])' "$kept" 2>/dev/null
}
entered() { [ "$(board | cut -d" " -f1)" = "1" ]; }
main_window() { xdotool search --onlyvisible --name " - Quintor$" 2>/dev/null | head -1; }
question() { xdotool search --onlyvisible --name "^Quintor$" 2>/dev/null | head -1; }
has_main_window() { [ -n "$(main_window)" ]; }
has_question() { [ -n "$(question)" ]; }
no_question() { [ -z "$(question)" ]; }
game_ended() { ! kill -0 "$game" 2>/dev/null; }

start() {
    "$exe" &
    game=$!
    wait_for 20 has_main_window || {
        # What the X server said, for a start that found no display.
        echo "X server on $DISPLAY (pid $xvfb, $(kill -0 $xvfb 2>/dev/null && echo running || echo gone)):"
        cat "$home/xvfb.log"
        fail "no board window"
    }
    xdotool windowfocus --sync "$(main_window)" 2>/dev/null
}

start
sleep 1  # the first activation chooses the start's mode
xdotool key --window "$(main_window)" Return
wait_for 10 test -s "$kept" || fail "a throw was not kept"
xdotool key --window "$(main_window)" ctrl+1
wait_for 10 entered || fail "the entry was not kept: $(board)"
before=$(board)

kill -9 $game
wait $game 2>/dev/null
start
wait_for 10 has_question || fail "the kept game was not offered"
[ -n "$shot" ] && import -window root "$shot" 2>/dev/null
xdotool key --window "$(question)" Return
wait_for 10 no_question || fail "the question stayed"
sleep 0.5
[ -n "$shot" ] && import -window root "${shot%.png}-resumed.png" 2>/dev/null

kill -TERM $game
wait_for 10 game_ended || fail "SIGTERM did not end the game"
wait $game
status=$?
game=
[ $status -eq 0 ] || fail "SIGTERM ended the game with status $status"
after=$(board)
[ "$after" = "$before" ] || fail "resumed at '$after', not at the entry '$before'"
grep -q "^\[Namen\]" "$data/quintor.ini" 2>/dev/null || fail "SIGTERM did not save the settings"
echo "resumed at the entry: $after"
