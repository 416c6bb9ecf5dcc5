#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
"""Checks that every translation is in step with the sources and complete.

check_ts.py --cmake CMAKE --generator SCRIPT --project PROJECT.cmake --lupdate LUPDATE TS...

The project is the one CMake writes for the lupdate target; it is turned into
lupdate's form here, so the check needs no build step that writes the files.

For each .ts file: lupdate, run on a copy, must find no text the file lacks
and none it holds in vain; every text must have a finished translation that
keeps its access key, its place markers (%1, %d), its "|" between hint and
status tip and the blanks at its ends.
"""
import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ACCESS_KEY = re.compile(r"(?<!&)&(?!&)(?=\S)")
MARKER = re.compile(r"%(?:[1-9]|d)")


def messages(ts):
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = translation
    return found


def ends(text):
    return (text[: len(text) - len(text.lstrip())], text[len(text.rstrip()):])


def faults_of(source, translation):
    if translation is not None and translation.findall("numerusform"):
        # Each plural form is checked as a translation of its own.
        forms = translation.findall("numerusform")
        if translation.get("type") in ("unfinished", "vanished", "obsolete") \
                or any(not (form.text or "").strip() for form in forms):
            return ["no finished translation"]
        return [fault for form in forms for fault in text_faults(source, form.text)]
    if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") \
            or not (translation.text or "").strip():
        return ["no finished translation"]
    return text_faults(source, translation.text)


def text_faults(source, text):
    faults = []
    if len(ACCESS_KEY.findall(source)) != len(ACCESS_KEY.findall(text)):
        faults.append("access key lost or added")
    if sorted(MARKER.findall(source)) != sorted(MARKER.findall(text)):
        faults.append("place markers differ")
    if source.count("|") != text.count("|"):
        faults.append('"|" between hint and status tip differs')
    if ends(source) != ends(text):
        faults.append("blanks at the ends differ")
    if source.count("\n") != text.count("\n"):
        faults.append("line breaks differ")
    return faults


def check(lupdate, project, ts):
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copy = Path(work) / ts.name
        shutil.copy(ts, copy)
        run = subprocess.run([lupdate, "-project", project, "-locations", "none", "-no-obsolete",
                              "-ts", str(copy)], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr}"]
        fresh = messages(copy)
    kept = messages(ts)
    for key in fresh.keys() - kept.keys():
        problems.append(f"{key[0]}: text of the code missing from the file: {key[1]!r}")
    for key in kept.keys() - fresh.keys():
        problems.append(f"{key[0]}: text no longer in the code: {key[1]!r}")
    for (context, source), translation in kept.items():
        for fault in faults_of(source, translation):
            problems.append(f"{context}: {fault}: {source!r}")
    return problems


def report(name, problems):
    for problem in problems:
        print(f"{name}: {problem}")
    return bool(problems)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--cmake", "--generator", "--project", "--lupdate"):
        parser.add_argument(option, required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as work:
        project = str(Path(work) / "project.json")
        subprocess.run([args.cmake, f"-DIN_FILE={args.project}", f"-DOUT_FILE={project}", "-P", args.generator],
                       check=True, capture_output=True)
        for name in args.files:
            failed |= report(name, check(args.lupdate, project, Path(name)))
    if failed:
        print('Bring the files up to date with "ninja quintor_gui_lupdate" in the build folder, '
              "then translate what is new.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
