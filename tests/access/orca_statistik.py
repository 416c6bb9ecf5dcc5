#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
"""The statistics window read by keys alone while the screen reader Orca
listens: another player chosen and the new figures heard, a row of the
category table read with its category, and Tab out of the table. Run inside
with-orca.sh:

    with-orca.sh /usr/bin/python3 orca_statistik.py QUINTOR_EXE WRITE_GAMES_EXE

WRITE_GAMES_EXE is tst_statistics_store, which writes the fixture's games
into the statistics file as the game does (--write-games). Prints the
transcript: every key and what Orca said after it."""

import os
import re
import subprocess
import sys

from orca_speech import OrcaLog, press, wait_for_window

# A cell of the table, as the window names it: "Einsen, Mittel: 2,0".
CELL = re.compile(r"(Einsen|Zweien|Dreien|Vieren|Fünfen|Sechsen|Dreierpasch|Viererpasch|Full House"
                  r"|Kleine Straße|Große Straße|Quintor|Chance), (Mittel|gestrichen): ")


def prepare_data_folder(write_games):
    data = os.path.join(os.environ["HOME"], "appdata")
    folder = os.path.join(data, "Morvenak", "quintor")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "statistik.sqlite")
    for name, count in (("Anna", "3"), ("Bert", "2")):
        subprocess.run([write_games, "--write-games", path, count, name], check=True, timeout=60,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return data


class Reader:
    def __init__(self, orca):
        self.orca = orca
        self.transcript = []

    def key(self, key, hear, timeout=10.0):
        """Presses key and waits until Orca says something matching hear;
        everything said meanwhile goes into the transcript."""
        self.orca.settle(quiet=0.5)
        mark = self.orca.mark()
        self.transcript.append("key: " + key)
        press(key)
        try:
            said = self.orca.wait_for_speech(hear, timeout=timeout, since=mark)
        finally:
            self.orca.settle(quiet=0.7)
            self.transcript += ["Orca: " + text for text in self.orca.spoken_since(mark)]
        return said

    def tab_to(self, pattern, most=8):
        """Tabs until Orca says something matching pattern."""
        for _ in range(most):
            self.orca.settle(quiet=0.5)
            mark = self.orca.mark()
            self.transcript.append("key: Tab")
            press("Tab")
            self.orca.settle(quiet=0.7)
            said = self.orca.spoken_since(mark)
            self.transcript += ["Orca: " + text for text in said]
            for text in said:
                if re.search(pattern, text):
                    return text
        raise AssertionError("no /%s/ within %d Tabs" % (pattern, most))


def main():
    exe, write_games = sys.argv[1], sys.argv[2]
    env = dict(os.environ, AppData=prepare_data_folder(write_games), LANGUAGE="de", LANG="de_DE.UTF-8")
    orca = OrcaLog()
    game = subprocess.Popen([exe], env=env)
    reader = Reader(orca)
    try:
        wait_for_window("Quintor$")
        orca.wait_for_speech(r"Quintor frame", timeout=20)
        reader.key("F12", r"Statistik")
        wait_for_window("Statistik - Quintor")
        # The player box first; Down chooses the next name, and its figures
        # are said.
        reader.key("Down", r"Spiele: \d+\. Mittel: ")
        reader.key("Down", r"Bert.*Spiele: 2\. Mittel: ")
        # Into the table: the cell is read with its category and column, and
        # so is the next row.
        first = reader.tab_to(CELL.pattern)
        row = CELL.search(first)
        nxt = reader.key("Down", CELL.pattern)
        assert CELL.search(nxt).group(1) != row.group(1), (first, nxt)
        # Tab leaves the table at once.
        reader.orca.settle(quiet=0.5)
        mark = orca.mark()
        reader.transcript.append("key: Tab")
        press("Tab")
        orca.settle(quiet=0.7)
        after = orca.spoken_since(mark)
        reader.transcript += ["Orca: " + text for text in after]
        assert after, "nothing said after Tab"
        assert not any(CELL.search(text) for text in after), after
        print("\n".join(["The statistics window read by keys:"] + reader.transcript))
        assert game.poll() is None, "the game ended by itself"
    except AssertionError:
        print("\n".join(["Transcript so far:"] + reader.transcript))
        raise
    finally:
        game.kill()
        game.wait(timeout=10)


if __name__ == "__main__":
    main()
