// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quintor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quintor.svg")));

    // Standard buttons in the desktop's language ("Ja", "Nein" on a German desktop).
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QtMessageService messages;
    DesktopShell shell;
    AppContext context(messages, shell);
    context.Start();
    return QApplication::exec();
}
