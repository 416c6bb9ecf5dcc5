// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

class QCoreApplication;

// The game's name and version, for Qt and the command line.
void describeGame();
// What the desktop matches the windows by: the desktop entry and the icon.
// The window titles stay the game's own: no name is appended to them.
void describeGameWindows();

// The game speaks German whatever the desktop's language: Qt's own texts
// (standard buttons, key names in the menus, the command line's help) come
// from Qt's German translation, and numbers follow German rules. Returns
// false when Qt's translation is not installed; the game still runs, with
// Qt's own texts in English.
bool useGermanQtTexts(QCoreApplication& app);
