// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// A second copy of the game on the same data folder ("AppData" from the
// environment). With POINTS NAME it starts, offers one finished demo game's
// result to the highscore list, and ends without closing a window; with
// --name NAME it starts, types NAME into the main board's name field and
// closes the board as the player would, which saves the settings; with
// --end-asked POINTS NAME TYPED HOW it offers a player's result under the
// proposed NAME, types TYPED into the name dialog and ends the run while
// the dialog is open, HOW "exit" through exit() (as when the display goes
// away) or "term" by SIGTERM, once the result is written under the
// proposed name. With --hold-lock PATH it takes the lock PATH, says "held"
// and lets go when its input ends. Every message the game gives goes to
// stdout, one a line; the exit status is 1 when there was one.
#include "app/AppContext.h"
#include "board/MainForm1.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "support/FakeShell.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QLockFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Once the writes are done, their failures are told.
int reported(const AppContext& app, const ScriptedMessages& messages)
{
    app.HighForm->waitForWrites();
    QCoreApplication::sendPostedEvents();
    for (const QString& message : messages.messages())
        std::printf("%s\n", qPrintable(message));
    return messages.messages().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--hold-lock") {
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.tryLock(0))
            return 3;
        std::printf("held\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (argc != 3 && !(argc == 6 && QByteArray(argv[1]) == "--end-asked"))
        return 2;
    ScriptedMessages messages;
    FakeShell shell;
    AppContext app(messages, shell);
    app.start();
    if (argc == 6) {
        const QByteArray typed = argv[4];
        const bool term = QByteArray(argv[5]) == "term";
        messages.onModal = [&app, typed, term](QDialog* dialog) {
            if (dialog == app.EnterNameForm) {
                app.EnterNameForm->EditName->setText(QString::fromLocal8Bit(typed));
                if (term) {
                    app.HighForm->waitForWrites();
                    std::raise(SIGTERM);
                }
                std::exit(0);
            }
            return int(QDialog::Accepted);
        };
        app.HighForm->offerResult(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]), false);
        return 4;  // never here: the run ended in the dialog
    }
    if (QByteArray(argv[1]) == "--name") {
        app.Form1->EditName->setText(QString::fromLocal8Bit(argv[2]));
        app.Form1->close();
        return reported(app, messages);
    }
    app.HighForm->offerResult(QString::fromLocal8Bit(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]), true);
    return reported(app, messages);
}
