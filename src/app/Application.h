// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

// The game's name and version, for Qt and the command line.
void describeGame();
// What the desktop matches the windows by: the desktop entry and the icon.
// The window titles stay the game's own: no name is appended to them.
void describeGameWindows();
