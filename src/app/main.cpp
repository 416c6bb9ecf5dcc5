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
    // "-bogus" is one wrong option, not five letters.
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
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
        // Without its value it is the parser's to tell.
        if ((arg == "--lang" || arg == "-lang") && i + 1 < argc)
            code = argv[i + 1];
        else if (arg.startsWith("--lang=") || arg.startsWith("-lang="))
            code = arg.mid(arg.indexOf('=') + 1);
        else
            continue;
        return languageFromCode(QString::fromLocal8Bit(code));
    }
    return languageForDesktop(QLocale::system().uiLanguages());
}

// Qt's own options for the window system, which QApplication takes out of
// the arguments (with one dash or two): the check made before it passes
// them by. Those in the first list take a value, as "-style fusion" or
// "-style=fusion".
const QStringList kWindowSystemOptionsWithValue{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"), QStringLiteral("qwindowtitle"), QStringLiteral("title"),
    QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("visual"),
    QStringLiteral("style"), QStringLiteral("stylesheet"), QStringLiteral("qmljsdebugger")};
const QStringList kWindowSystemFlags{QStringLiteral("reverse"), QStringLiteral("testability"),
                                     QStringLiteral("sync"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                                     QStringLiteral("widgetcount")};

QStringList withoutWindowSystemOptions(const QStringList& arguments)
{
    QStringList ours = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            ours << arguments.mid(i);
            break;
        }
        const QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-')) ? argument.mid(1)
                                                                     : QString();
        const QString bare = name.section(QLatin1Char('='), 0, 0);
        if (!name.isEmpty() && kWindowSystemFlags.contains(bare))
            continue;
        if (!name.isEmpty() && kWindowSystemOptionsWithValue.contains(bare)) {
            if (!name.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        ours << argument;
    }
    return ours;
}

// Checks the arguments in the language chosen before the window system is
// touched: --help and --version answer, and a wrong option or an argument
// the game does not take ends the run with a message, also on a terminal
// without a display.
void checkArguments(int argc, char* argv[])
{
    QCoreApplication core(argc, argv);
    describeGame();
    const QString language = chosenLanguage(argc, argv);
    // A language it does not speak is told in the desktop's.
    useLanguage(core, language.isEmpty() ? languageForDesktop(QLocale::system().uiLanguages()) : language);
    QCommandLineParser options;
    describeOptions(options);
    const QStringList arguments = withoutWindowSystemOptions(QCoreApplication::arguments());
    if (language.isEmpty()) {
        options.parse(arguments);
        std::fprintf(stderr, "%s\n",
                     qPrintable(CommandLine::tr("quintor: Die Sprache „%1“ gibt es nicht; möglich sind %2.")
                                    .arg(options.value(languageOption()), gameLanguages().join(QStringLiteral(", ")))));
        std::exit(2);
    }
    options.process(arguments);  // --help, --version and a wrong option end here
    if (const QStringList extra = options.positionalArguments(); !extra.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(CommandLine::tr("quintor: Unerwartetes Argument „%1“; Quintor nimmt nur die "
                                                "Optionen an, die --help nennt.")
                                    .arg(extra.first())));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    checkArguments(argc, argv);
    QApplication app(argc, argv);
    describeGame();
    describeGameWindows();
    useGameStyle();
    useLanguage(app, chosenLanguage(argc, argv));
    QCommandLineParser options;
    describeOptions(options);
    options.parse(withoutWindowSystemOptions(QCoreApplication::arguments()));  // checked above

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
