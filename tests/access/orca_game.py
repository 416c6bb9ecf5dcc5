#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
"""A whole game against the computer, played with the keyboard alone while
the screen reader Orca listens, as a blind player plays it: every roll's
five faces, every entry's points, every entry of the computer and the end of
the game must be spoken: the computer's last turn, the place the person's
result reaches in the highscore list, and the winner with both totals. Run inside with-orca.sh:

    with-orca.sh /usr/bin/python3 orca_game.py QUINTOR_EXE [--advisor]

With --advisor the advisor is on: each throw's news must end with the best
choice, F3 must bring the list's best line, each entry must say what it
cost, and Orca's queue must never flood (it drops news then).

Prints the transcript of the first turn (keys and what Orca said) and the
number of keys the game took."""

import os
import re
import struct
import subprocess
import sys
import time

from orca_speech import OrcaLog, press, wait_for_window

FACE = r"(?:Eins|Zwei|Drei|Vier|Fünf|Sechs)"
ROLL = re.compile(r"Wurf (\d) von 3: (%s(?:, %s){4})" % (FACE, FACE))
# The sheet in order, with the key that fills each category.
CATEGORIES = [
    ("Einsen", "ctrl+1"), ("Zweien", "ctrl+2"), ("Dreien", "ctrl+3"),
    ("Vieren", "ctrl+4"), ("Fünfen", "ctrl+5"), ("Sechsen", "ctrl+6"),
    ("Dreierpasch", "alt+d"), ("Viererpasch", "alt+v"), ("Full House", "alt+f"),
    ("Kleine Straße", "alt+k"), ("Große Straße", "alt+g"), ("Quintor", "alt+q"),
    ("Chance", "alt+c"),
]
COMPUTER_ENTRY = re.compile(r"Pi mal Daumen trägt (\d+) bei (.+?) ein")
FACES = ["Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs"]
BEST = re.compile(r"Am besten: (behalten [1-6](?: [1-6])*|eintragen .+?|alle neu würfeln), erwartet \d+,\d")


class Player:
    def __init__(self, orca):
        self.orca = orca
        self.keys = 0
        self.transcript = []

    def press(self, key):
        self.keys += 1
        self.transcript.append("key: " + key)
        if "+" not in key:
            press(key)
            return
        # A chord as fingers play it: the modifier well before the key and
        # released after it. Sent at once, the screen reader's look at each
        # key can let the modifier's release overtake the key, and Alt
        # released alone opens the menu bar.
        modifier, letter = key.split("+")
        for step in (["keydown", modifier], ["key", letter], ["keyup", modifier]):
            subprocess.run(["xdotool"] + step, check=True, timeout=10)
            time.sleep(0.15)

    def hear(self, pattern, mark, timeout=15.0):
        text = self.orca.wait_for_speech(pattern, timeout=timeout, since=mark)
        return text

    def note_speech(self, mark):
        self.transcript += ["Orca: " + text for text in self.orca.spoken_since(mark)]


def throw_again(player, faces, keep):
    """Lays the dice of `keep` on the table with quick keys, as fingers type
    them, and throws the rest: every move and the new throw with its best
    choice must be heard."""
    slots = []
    left = list(keep)
    for slot, face in enumerate(faces, 1):
        if FACES.index(face) + 1 in left:
            left.remove(FACES.index(face) + 1)
            slots.append(slot)
    mark = player.orca.mark()
    player.keys += len(slots)
    player.transcript.append("keys: " + " ".join(map(str, slots)))
    press(*[str(slot) for slot in slots])
    for slot in slots:
        player.hear(r"Würfel %d auf den Tisch" % slot, mark)
    mark = player.orca.mark()
    player.press("Return")
    news = player.hear(r"Wurf 2 von 3: ", mark)
    assert BEST.search(news), news


def prepare_data_folder(advisor):
    data = os.path.join(os.environ["HOME"], "appdata")
    os.makedirs(os.path.join(data, "Morvenak", "quintor"), exist_ok=True)
    if advisor:
        with open(os.path.join(data, "Morvenak", "quintor", "quintor.ini"), "w") as f:
            f.write("[Ratgeber]\nSpieler1=1\n")
    # Eight results no game reaches and two free places: the computer's
    # result goes into place 9 unasked, the person's into 9 or 10.
    with open(os.path.join(data, "Morvenak", "quintor", "highscore.dat"), "wb") as f:
        f.write((struct.pack("<i", 100000) + bytes(122)) * 8 + bytes(126 * 248))
    return data


def main():
    exe = sys.argv[1]
    advisor = "--advisor" in sys.argv[2:]
    env = dict(os.environ, AppData=prepare_data_folder(advisor), LANGUAGE="de", LANG="de_DE.UTF-8")
    orca = OrcaLog()
    game = subprocess.Popen([exe], env=env)
    try:
        play(orca, game, advisor)
    finally:
        game.kill()
        game.wait(timeout=10)


def play(orca, game, advisor):
    player = Player(orca)
    wait_for_window("Quintor$")
    orca.wait_for_speech(r"Quintor frame", timeout=20)
    orca.settle(quiet=0.5)

    mark = orca.mark()
    player.press("F8")  # against the computer
    player.hear(r"Spieler gegen Computer|Pi mal Daumen", mark)
    orca.settle(quiet=0.5)
    start = orca.mark()
    if advisor:
        # The advisor's key says its state until there is a list: its table
        # is built on first use.
        for _ in range(60):
            mark = orca.mark()
            player.press("F3")
            said = player.hear(r"Nach jedem Wurf|Tabelle|Ratgeber", mark)
            orca.settle(quiet=0.3)
            if "Nach jedem Wurf" in said:
                break
            time.sleep(1)
        else:
            raise AssertionError("the advisor's table was never ready: %r" % said)

    computer_total = 0
    own_total = 0
    for turn, (name, key) in enumerate(CATEGORIES):
        mark = orca.mark()
        first = len(player.transcript)
        player.press("Return")
        news = player.hear(ROLL.pattern, mark)
        roll = ROLL.search(news)
        assert roll.group(1) == "1", roll.group(0)
        faces = roll.group(2).split(", ")
        assert len(faces) == 5, faces
        if advisor:
            # The throw's news ends with the best choice, and the advisor's
            # key brings the list's best line.
            assert BEST.search(news), news
            best = BEST.search(news).group(1)
            mark1 = orca.mark()
            player.press("F3")
            line = player.hear(r"(Behalten|Eintragen): .+ – erwartet", mark1)
            # The best line may be the keep the table makes already (none
            # kept: throw all again); it then says so first.
            kind = re.sub(r"^deine Wahl: ", "", line).split(":")[0].lower()
            assert kind == ("behalten" if best == "alle neu würfeln" else best.split(" ")[0]), (line, best)
            if best.startswith("behalten "):
                throw_again(player, faces, [int(f) for f in best.split(" ")[1:]])

        mark2 = orca.mark()
        player.press(key)
        entry = player.hear(r"%s: (\d+) Punkte?" % re.escape(name), mark2)
        if advisor:
            assert re.search(r"Ratgeber: (beste Wahl|kostet [\d,]+ Punkte)", entry), entry
        own_total += int(re.search(r"%s: (\d+) Punkte?" % re.escape(name), entry).group(1))
        if turn == 12:
            own_end_text = end = player.hear(r"Spielende: .+ hat (\d+) Punkte", mark2)
            spoken = int(re.search(r"hat (\d+) Punkte", end).group(1))
            assert spoken >= own_total, (spoken, own_total)  # the bonus may come on top

        heard = COMPUTER_ENTRY.search(player.hear(COMPUTER_ENTRY.pattern, mark2, timeout=60))
        computer_total += int(heard.group(1))
        if turn == 12:
            end = player.hear(r"Spielende: Pi mal Daumen hat (\d+) Punkte", mark2, timeout=30)
            computer_end = int(re.search(r"hat (\d+) Punkte", end).group(1))
            assert computer_end >= computer_total, end
        if turn < 12:
            # The computer's turn is over: the person hears it is theirs.
            player.hear(r"Du bist dran", mark2, timeout=60)
        orca.settle(quiet=0.5)
        if turn == 0:
            player.note_speech(mark)
            print("\n".join(["One turn:"] + player.transcript[first:]))

    # Both games are over: the computer's result went in unasked, the
    # person's name dialog says the place, the list follows; then the winner
    # is spoken with both totals, and shown in a box.
    own_end = int(re.search(r"hat (\d+) Punkte", own_end_text).group(1))
    asked = player.hear(r"Damit kommst Du auf Platz (\d+) der Bestenliste", mark2, timeout=30)
    place = int(re.search(r"Platz (\d+) der", asked).group(1))
    assert place == (9 if own_end > computer_end else 10), (asked, own_end, computer_end)
    orca.settle(quiet=0.5)
    mark = orca.mark()
    player.press("Return")  # the proposed name
    player.hear(r"Highscore", mark)
    orca.settle(quiet=0.5)
    mark = orca.mark()
    player.press("Escape")  # the list
    result = player.hear(r"Das Spiel ist aus", mark, timeout=30)
    totals = player.hear(r": %d Punkte?, Pi mal Daumen: %d Punkte?" % (own_end, computer_end), mark)
    player.press("Return")
    print("The place: %s" % asked)
    print("The result: %s" % totals)
    print("Keys for the whole game against the computer: %d" % player.keys)
    # Orca drops what an application says while its queue floods.
    floods = orca.lines_since(start, r"FLOOD\?|events pruned")
    assert not floods, "Orca's queue flooded: %s" % floods[:3]
    assert game.poll() is None, "the game ended by itself"


if __name__ == "__main__":
    main()
