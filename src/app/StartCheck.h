// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

class ShellService;

// "quintor --check-start": the game starts as usual, then loads its engine
// library and reads the library's table (building it when there is none),
// closes its main window, which saves the settings, and quits. An installed
// copy can so be proved to work without a person. Every message that would
// open a box goes to stderr instead; the result is the exit status, 0 when
// there was none.
int runStartCheck(ShellService& shell);
