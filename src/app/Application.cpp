// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void describeGame()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quintor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUINTOR_VERSION));
}

void describeGameWindows()
{
    // Lets the desktop (a Wayland compositor above all) match the windows to
    // the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUINTOR_APP_ID));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/quintor.svg")));
}

bool useGermanQtTexts(QCoreApplication& app)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&app);
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
