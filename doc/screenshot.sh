#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
#
# Renews doc/board.png, the README's picture: the English game on a
# 1280x800 screen under Xvfb, one player after the first roll, with the
# advisor open.
# Usage: doc/screenshot.sh [QUINTOR_EXE]   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../build/release/bin/quintor}")
if [ -z "${QUINTOR_SHOT_INNER:-}" ]; then
    export QUINTOR_SHOT_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$exe"
fi

home=$(mktemp -d)
game=
trap '[ -z "$game" ] || { kill "$game" && wait "$game"; } 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home AppData=$home/appdata XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb LANGUAGE=en
mkdir -p "$AppData/Morvenak/quintor" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Namen]\r\nSpieler1=Alex\r\n[Ratgeber]\r\nSpieler1=1\r\n' >"$AppData/Morvenak/quintor/quintor.ini"

"$exe" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name " - Quintor$" | head -1)
xdotool windowfocus --sync "$window"
sleep 1
# One player (F7), so the advisor stands beside the board; then the first roll.
xdotool key --window "$window" F7
sleep 1
xdotool key --window "$window" Return
# The advisor's table for the standard rules takes a few seconds the first time.
sleep 8
import -window "$window" "$here/board.png"
echo "written: $here/board.png"
