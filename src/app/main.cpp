// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"
#include "app/Application.h"
#include "app/StartCheck.h"
#include "platform/EndSignals.h"
#include "platform/GameStyle.h"
#include "platform/Language.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>

namespace {

// The command line's own texts; main gives them the game's language.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QCommandLineOption checkStartOption()
{
    return QCommandLineOption(
        QStringLiteral("check-start"),
        CommandLine::tr("Startet, lädt die Engine-Bibliothek und ihre Tabelle, speichert die Einstellungen und "
                        "endet; Meldungen gehen nach stderr, Exit-Status 0 ohne Meldung."));
}

QCommandLineOption languageOption()
{
    return QCommandLineOption(QStringLiteral("lang"),
                              CommandLine::tr("Spricht diese Sprache statt der des Desktops: %1.")
                                  .arg(gameLanguages().join(QStringLiteral(", "))),
                              QStringLiteral("code"));
}

void describeOptions(QCommandLineParser& options)
{
    options.setApplicationDescription(CommandLine::tr("Quintor, ein Würfelspiel."));
    options.addHelpOption();
    options.addVersionOption();
    options.addOption(checkStartOption());
    options.addOption(languageOption());
}

// The language is needed before the first text is made, so it is read from
// the arguments by hand; the parser checks them all afterwards. Empty when
// --lang names a language the game does not speak.
QString chosenLanguage(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        QByteArray code;
        if (arg == "--lang")
            code = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        else if (arg.startsWith("--lang="))
            code = arg.mid(arg.indexOf('=') + 1);
        else
            continue;
        return languageFromCode(QString::fromLocal8Bit(code));
    }
    return languageForDesktop(QLocale::system().uiLanguages());
}

// Parses the arguments in the language chosen, which must be one the game
// speaks; a wrong one ends the run with a message that names the right ones.
void processOptions(QCommandLineParser& options, QCoreApplication& app, const QString& language)
{
    useLanguage(app, language.isEmpty() ? QLatin1String(kSourceLanguage) : language);
    describeOptions(options);
    if (language.isEmpty()) {
        options.parse(QCoreApplication::arguments());
        std::fprintf(stderr, "%s\n",
                     qPrintable(CommandLine::tr("quintor: Die Sprache „%1“ gibt es nicht; möglich sind %2.")
                                    .arg(options.value(languageOption()), gameLanguages().join(QStringLiteral(", ")))));
        std::exit(2);
    }
    options.process(app);  // --help and --version print and exit here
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
            QCommandLineParser options;
            processOptions(options, core, chosenLanguage(argc, argv));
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
    useGameStyle();
    QCommandLineParser options;
    processOptions(options, app, chosenLanguage(argc, argv));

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
