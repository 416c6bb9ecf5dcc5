// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Builds and writes the game's table, in a program that leaves SIGXFSZ as
// the system has it: a library cannot count on its caller ignoring it.
// Exit status 0 written, 1 not written.
#include "QuintorDLL.h"

int main()
{
    return WriteRestgewinn() == 0 ? 0 : 1;
}
