#!/usr/bin/env bash
# The real game in a real window: an entry, SIGKILL, a new start that offers
# the game back and resumes at that entry; then SIGTERM, which ends the run
# as the close box does, with the game and the settings saved. Then the
# close box itself, against the computer after a turn each and a throw: the
# game comes back in its mode, with both boards.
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

# The mode, and every seat's player, turns, throws, dice and sheet, as one line.
whole_game() {
    /usr/bin/python3 -c 'import json,sys
g = json.load(open(sys.argv[1]))
print(g["rules"]["playerCount"], g["rules"]["computerPlays"], *[(b["player"]["kind"], b["turnsPlayed"],
      b["rollsThisTurn"], "".join(d[1] for d in b["dice"]), b["sheet"], b["computerTurn"]) for b in g["seats"]])' "$kept" 2>/dev/null
}
# The main board's entries and turns in the kept game, as one line.
board() {
    /usr/bin/python3 -c 'import json,sys
b = json.load(open(sys.argv[1]))["seats"][0]
print(b["turnsPlayed"], b["rollsThisTurn"], *b["sheet"])' "$kept" 2>/dev/null
}
entered() { [ "$(board | cut -d" " -f1)" = "1" ]; }
main_window() { xdotool search --onlyvisible --name " - Quintor$" 2>/dev/null | head -1; }
question() { xdotool search --onlyvisible --name "^Quintor$" 2>/dev/null | head -1; }
# "Ja". The box is gone before the key comes up, and the release sent to it
# fails: the X server would repeat Return into the board until released.
answer_yes() {
    xdotool key --window "$(question)" Return 2>/dev/null
    xdotool keyup Return
}
has_main_window() { [ -n "$(main_window)" ]; }
has_question() { [ -n "$(question)" ]; }
no_question() { [ -z "$(question)" ]; }
game_ended() { ! kill -0 "$game" 2>/dev/null; }
both_boards_shown() { [ "$(xdotool search --onlyvisible --name " - Quintor$" 2>/dev/null | wc -l)" = 2 ]; }
# ended_well WHAT: WHAT ends the run, with status 0.
ended_well() {
    wait_for 10 game_ended || fail "$1 did not end the game"
    wait $game
    local status=$?
    game=
    [ $status -eq 0 ] || fail "$1 ended the game with status $status"
}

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
# The first activation chooses the start's mode: against the computer, whose
# board then shows.
wait_for 10 both_boards_shown || fail "the start's mode was not chosen"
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
answer_yes
wait_for 10 no_question || fail "the question stayed"
sleep 0.5
[ -n "$shot" ] && import -window root "${shot%.png}-resumed.png" 2>/dev/null

kill -TERM $game
ended_well SIGTERM
after=$(board)
[ "$after" = "$before" ] || fail "resumed at '$after', not at the entry '$before'"
grep -q "^\[Namen\]" "$data/quintor.ini" 2>/dev/null || fail "SIGTERM did not save the settings"
echo "resumed at the entry: $after"

# The close box. The computer's board bears its engine's name.
person_board() {
    local w
    for w in $(xdotool search --onlyvisible --name " - Quintor$" 2>/dev/null); do
        case "$(xdotool getwindowname "$w")" in
        "Pi mal Daumen - Quintor" | "Erwartungswertmaximierer - Quintor") ;;
        *) echo "$w"; return ;;
        esac
    done
}
has_person_board() { [ -n "$(person_board)" ]; }
field() { /usr/bin/python3 -c 'import json,sys
g = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$kept" "$1" 2>/dev/null; }
computer_waits() { [ "$(field 'g["seats"][1]["turnsPlayed"], g["seats"][1]["computerTurn"]')" = "(1, False)" ]; }
thrown_once() { [ "$(field 'g["seats"][0]["rollsThisTurn"]')" = 1 ]; }
resume() {
    start
    wait_for 10 has_question || fail "the kept game was not offered: $1"
    answer_yes
    wait_for 10 no_question || fail "the question stayed: $1"
}
resume "before the close box"
wait_for 10 has_person_board || fail "no window of the person's"
wait_for 60 computer_waits || fail "the computer's turn did not end: $(whole_game)"
xdotool windowfocus --sync "$(person_board)" 2>/dev/null
xdotool key --window "$(person_board)" Return
wait_for 10 thrown_once || fail "no throw: $(whole_game)"
before=$(whole_game)
python3 "$(dirname "$0")/close-box.py" "$(person_board)"
ended_well "the close box"
after=$(whole_game)
[ "$after" = "$before" ] || fail "the close box kept '$after', not '$before'"
resume "after the close box"
wait_for 10 both_boards_shown || fail "the computer's board did not come back"
kill -TERM $game
ended_well "SIGTERM after the close box"
[ "$(whole_game)" = "$before" ] || fail "resumed at '$(whole_game)', not at '$before'"
echo "the close box kept: $before"
