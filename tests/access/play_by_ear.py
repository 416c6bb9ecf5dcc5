#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
"""Plays one whole one-player game of the real program through the
accessibility interface alone, as a blind player would: the faces come from
the dice's names, dice are kept with the keys 1 to 6, categories are filled by
their names, and every points field and sum is checked against this script's
own arithmetic. Not a single pixel is read."""

import re
import subprocess
import sys
import time
from collections import Counter

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

FACES = {"Eins": 1, "Zwei": 2, "Drei": 3, "Vier": 4, "Fünf": 5, "Sechs": 6}
UPPER = ["Einsen", "Zweien", "Dreien", "Vieren", "Fünfen", "Sechsen"]
LOWER = ["Dreierpasch", "Viererpasch", "Full House", "Kleine Straße", "Große Straße", "Quintor", "Chance"]


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def wait_for(what, predicate, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and (app.get_name() or "").lower() == "quintor":
            return app
    return None


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        for i in range(node.get_child_count()):
            stack.append(node.get_child_at_index(i))


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def boards(app):
    frames = []
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window.get_role() in (Atspi.Role.FRAME, Atspi.Role.DIALOG) and showing(window):
            frames.append(window)
    return frames


def named(window, name, role=None):
    for node in nodes(window):
        if node.get_name() == name and (role is None or node.get_role() == role):
            return node
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def press(window, name):
    button = next((node for node in nodes(window) if node.get_name() == name and showing(node) and node.get_role()
                   in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX)), None)
    if button is None:
        fail("no button named " + name)
    Atspi.Action.do_action(button, 0)


def key(digit):
    # Typed on the X keyboard as a person types, into whatever has the focus.
    subprocess.run(["xdotool", "key", str(digit)], check=True, timeout=20)


def dice(window):
    """Slot -> (face, where) for every die in play, from the dice's names."""
    found = {}
    for node in nodes(window):
        name = node.get_name() or ""
        if re.match(r"Würfel \d: ", name) and showing(node):
            head, where = name.split(", ", 1)
            slot, face = head[len("Würfel "):].split(": ")
            found[int(slot)] = (FACES[face], where)
    return found


def points(category, faces):
    counts = Counter(faces)
    most = max(counts.values())
    total = sum(faces)
    run = longest = 0
    for face in range(1, 7):
        run = run + 1 if counts[face] else 0
        longest = max(longest, run)
    if category in UPPER:
        face = UPPER.index(category) + 1
        return face * counts[face]
    return {
        "Dreierpasch": total if most >= 3 else 0,
        "Viererpasch": total if most >= 4 else 0,
        "Full House": 25 if sorted(counts.values()) == [2, 3] or most == 5 else 0,
        "Kleine Straße": 30 if longest >= 4 else 0,
        "Große Straße": 40 if longest >= 5 else 0,
        "Quintor": 50 if most == 5 else 0,
        "Chance": total,
    }[category]


def main():
    app = wait_for("the game on the accessibility bus", find_app)
    app.set_cache_mask(Atspi.Cache.NONE)  # every question goes to the game itself
    # The game starts against the computer, with the computer's board beside.
    wait_for("both boards", lambda: len(boards(app)) == 2)
    window = wait_for("the main board", lambda: next(
        (frame for frame in boards(app) if named(frame, "Ein Spieler", Atspi.Role.CHECK_BOX)), None))
    press(window, "Ein Spieler")
    mode = named(window, "Ein Spieler", Atspi.Role.CHECK_BOX)
    wait_for("one player", lambda: mode.get_state_set().contains(Atspi.StateType.CHECKED))
    # Without a window manager nothing gives the board the keyboard back when
    # the computer's board is hidden; a desktop would. The window is found by
    # the title the accessibility bus gives, not by looking at the screen.
    subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % window.get_name(), "windowfocus", "--sync"],
                   check=True, timeout=20)
    wait_for("the board to have the keyboard", lambda: window.get_state_set().contains(Atspi.StateType.ACTIVE))

    free = UPPER + LOWER
    upper_sum = lower_sum = 0
    for turn in range(13):
        for roll in range(3):
            before = named(window, "Wurf %d von 3" % roll, Atspi.Role.LABEL)
            if before is None:
                fail("the roll counter does not say roll %d of 3" % roll)
            press(window, "Würfeln")
            wait_for("roll %d" % (roll + 1), lambda: named(window, "Wurf %d von 3" % (roll + 1), Atspi.Role.LABEL))
            if roll == 2:
                break
            # Keep the dice of the most frequent face; put the others back.
            state = dice(window)
            faces = [face for face, _ in state.values()]
            best = max(set(faces), key=lambda f: (faces.count(f), f))
            if faces.count(best) == len(faces):
                break  # all equal: nothing left to throw
            for slot, (face, where) in sorted(state.items()):
                keep = face == best
                if keep != (where == "auf dem Tisch"):
                    key(slot)
                    wanted = "auf dem Tisch" if keep else "im Becher"
                    wait_for("die %d to move in turn %d" % (slot, turn + 1), lambda: dice(window)[slot][1] == wanted)
        faces = [face for face, _ in dice(window).values()]
        if len(faces) != 5:
            fail("five dice expected, heard %s" % faces)
        category = max(free, key=lambda c: (points(c, faces), -free.index(c)))
        expected = points(category, faces)
        press(window, category)
        field = named(window, category, Atspi.Role.TEXT)
        wait_for(category + " to be filled", lambda: text_of(field) != "")
        heard = int(text_of(field))
        if heard != expected:
            fail("%s with %s: heard %d, expected %d" % (category, faces, heard, expected))
        if field.get_description() != "%d Punkte" % expected:
            fail("the field says " + field.get_description())
        free.remove(category)
        if category in UPPER:
            upper_sum += expected
        else:
            lower_sum += expected

    bonus = 35 if upper_sum >= 63 else 0
    for name, value in [("Summe oben", upper_sum), ("Bonus", bonus), ("Summe links", upper_sum + bonus),
                        ("Summe unten", lower_sum), ("Gesamtsumme", upper_sum + bonus + lower_sum)]:
        heard = text_of(named(window, name, Atspi.Role.TEXT))
        if heard != str(value):
            fail("%s: heard %s, expected %d" % (name, heard, value))
    total = upper_sum + bonus + lower_sum
    player = window.get_name()[:-len(" - Quintor")]
    # The news goes out as a notification of the window.
    ending = " Spielende: %s hat %d Punkte." % (player, total)

    def news():
        note = next((node for node in nodes(window)
                     if node.get_role() == Atspi.Role.NOTIFICATION and showing(node)), None)
        return note.get_name() if note is not None else ""
    wait_for("the end of the game to be announced, heard %r" % news(), lambda: news().endswith(ending))
    print("a whole game by ear, total %d" % total)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
