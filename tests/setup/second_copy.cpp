// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// A second copy of the game on the same data folder ("AppData" from the
// environment): it starts, offers one finished demo game's result to the
// highscore list, and ends without closing a window.
#include "app/AppContext.h"
#include "highscore/FormHighscore.h"
#include "support/FakeShell.h"
#include "support/ScriptedMessages.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    ScriptedMessages messages;
    FakeShell shell;
    AppContext app(messages, shell);
    app.Start();
    app.HighForm->OfferResult(QString::fromLocal8Bit(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]), true);
    return messages.messages().isEmpty() ? 0 : 1;
}
