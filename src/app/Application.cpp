// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/Application.h"

#include <QApplication>
#include <QIcon>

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
