// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"
#include "app/Application.h"
#include "app/StartCheck.h"
#include "platform/EndSignals.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSessionManager>

namespace {

QCommandLineOption checkStartOption()
{
    return QCommandLineOption(
        QStringLiteral("check-start"),
        QStringLiteral("Startet, lädt die Engine-Bibliothek und ihre Tabelle, speichert die Einstellungen und "
                       "endet; Meldungen gehen nach stderr, Exit-Status 0 ohne Meldung."));
}

void describeOptions(QCommandLineParser& options)
{
    options.setApplicationDescription(QStringLiteral("Quintor, ein Würfelspiel."));
    options.addHelpOption();
    options.addVersionOption();
    options.addOption(checkStartOption());
}

// --help and --version answer on a terminal without a display, so they are
// handled before the window system is touched.
void answerWithoutDisplay(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v"
            || arg == "--version") {
            QCoreApplication core(argc, argv);
            describeGame();
            useGermanQtTexts(core);
            QCommandLineParser options;
            describeOptions(options);
            options.process(core);  // prints and exits
            return;
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    answerWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    describeGame();
    describeGameWindows();
    useGermanQtTexts(app);

    QCommandLineParser options;
    describeOptions(options);
    options.process(app);

    DesktopShell shell;
    if (options.isSet(checkStartOption()))
        return runStartCheck(shell);
    QtMessageService messages;
    AppContext context(messages, shell);
    // The desktop ends the run at logout by SIGTERM, or asks to save first:
    // nothing of the game or the settings is lost either way.
    EndSignals ending;
    QObject::connect(&ending, &EndSignals::arrived, &app, [&context] {
        context.keepEverything();
        QCoreApplication::exit(0);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&context](QSessionManager&) { context.keepEverything(); });
    context.start();
    return QApplication::exec();
}
