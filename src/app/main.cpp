// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"
#include "app/StartCheck.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quintor"));
    QApplication::setApplicationVersion(QStringLiteral(QUINTOR_VERSION));
    // Lets the desktop (a Wayland compositor above all) match the windows to
    // the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(QUINTOR_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quintor.svg")));

    // Standard buttons in the desktop's language ("Ja", "Nein" on a German desktop).
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Quintor, ein Würfelspiel."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption checkStart(
        QStringLiteral("check-start"),
        QStringLiteral("Startet, lädt die Engine-Bibliothek und ihre Tabelle, speichert die Einstellungen und "
                       "endet; Meldungen gehen nach stderr, Exit-Status 0 ohne Meldung."));
    options.addOption(checkStart);
    options.process(app);

    DesktopShell shell;
    if (options.isSet(checkStart))
        return RunStartCheck(shell);
    QtMessageService messages;
    AppContext context(messages, shell);
    context.Start();
    return QApplication::exec();
}
