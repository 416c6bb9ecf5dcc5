"""What Orca says, read from its debug file as with-orca.sh lets it write it.

    from orca_speech import OrcaLog, press
    orca = OrcaLog()
    mark = orca.mark()
    press("space")
    orca.wait_for_speech(r"Gewürfelt", timeout=5)
    assert orca.spoken_since(mark) == ["Gewürfelt: 3 3 5 6 6"]

Every wait has a time limit; a failed wait raises AssertionError telling
what was said instead.
"""

import os
import re
import subprocess
import time

# The spoken text is quoted; the voice Orca chose may follow it in braces. A
# text with line breaks goes on over the next, indented lines.
_SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?(?:\{.*\})?\s*$")
_SPEECH_START = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)$")
_SPEECH_END = re.compile(r"^\s+(.*)' ?(?:\{.*\})?\s*$")


class OrcaLog:
    def __init__(self, path=None):
        self.path = path or os.environ["ORCA_DEBUG_FILE"]
        self._file = open(self.path, encoding="utf-8", errors="replace")
        self._partial = ""
        self._open = None   # a spoken text that goes on over the next lines
        self.lines = []     # every line of the debug file so far
        self.speech = []    # (index into lines, spoken text)

    def _read(self):
        chunk = self._file.read()
        if not chunk:
            return
        chunk = self._partial + chunk
        *whole, self._partial = chunk.split("\n")
        for line in whole:
            if self._open is not None:
                end = _SPEECH_END.match(line)
                if end:
                    at, text = self._open
                    self.speech.append((at, text + " " + end.group(1).strip()))
                    self._open = None
                elif line.startswith(" "):
                    self._open = (self._open[0], self._open[1] + " " + line.strip())
                else:
                    self._open = None  # not a continuation after all
            m = _SPEECH.match(line)
            if m:
                self.speech.append((len(self.lines), m.group(2)))
            else:
                start = _SPEECH_START.match(line)
                if start:
                    self._open = (len(self.lines), start.group(2))
            self.lines.append(line)

    def mark(self):
        """A point in the log; what is said later is spoken since it."""
        self._read()
        return len(self.lines)

    def spoken_since(self, mark):
        self._read()
        return [text for at, text in self.speech if at >= mark]

    def lines_since(self, mark, pattern=None):
        """Debug lines since mark, those matching pattern if one is given."""
        self._read()
        found = self.lines[mark:]
        if pattern:
            rx = re.compile(pattern)
            found = [line for line in found if rx.search(line)]
        return found

    def wait_for_speech(self, pattern, timeout=5.0, since=None):
        """The first text spoken since `since` (default: since the start)
        that matches pattern, waiting up to timeout seconds for it."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for text in self.spoken_since(since or 0):
                if rx.search(text):
                    return text
            if time.monotonic() >= deadline:
                raise AssertionError("Orca did not say /%s/ within %.1f s; it said %r"
                                     % (pattern, timeout, self.spoken_since(since or 0)))
            time.sleep(0.05)

    def wait_for_line(self, pattern, timeout=5.0, since=None):
        """Like wait_for_speech, for any line of the debug file."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for line in self.lines_since(since or 0):
                if rx.search(line):
                    return line
            if time.monotonic() >= deadline:
                raise AssertionError("no debug line /%s/ within %.1f s" % (pattern, timeout))
            time.sleep(0.05)

    def settle(self, quiet=1.0, timeout=10.0):
        """Waits until Orca has written nothing for `quiet` seconds, so that
        what follows is not the tail of what came before."""
        deadline = time.monotonic() + timeout
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise AssertionError("Orca did not fall quiet within %.1f s" % timeout)


def press(*keys, window=None):
    """Presses keys (xdotool names) in the focused window or in `window`."""
    cmd = ["xdotool", "key"]
    if window:
        cmd += ["--window", str(window)]
    subprocess.run(cmd + list(keys), check=True, timeout=10)


def wait_for_window(name, timeout=20.0):
    """The X id of the first visible window whose title matches name."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True, text=True, timeout=10).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise AssertionError("no window /%s/ within %.1f s" % (name, timeout))
