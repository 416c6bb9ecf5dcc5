// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/AboutExe.h"

#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

bool opened(int code)
{
    return code > 32;
}

// A lone "\r" breaks the line in the message box.
QString failure(const QString& what, const QString& address, int code)
{
    return what.arg(address) + QLatin1Char('\r')
        + QCoreApplication::translate("AboutExe", "Fehlercode: %1").arg(code);
}

} // namespace

void OpenMail(ShellService& shell, MessageService& messages, QWidget* owner)
{
    const QString target = QStringLiteral("mailto:") + QLatin1String(kMailAddress);
    const int code = shell.open(QUrl(target));
    if (opened(code))
        return;
    messages.showMessage(owner, failure(QCoreApplication::translate(
                                        "AboutExe", "Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse %1"),
                                    target, code));
}

void OpenWebAddress(ShellService& shell, MessageService& messages, QWidget* owner, const QString& address)
{
    const int code = shell.open(QUrl(address));
    if (opened(code))
        return;
    messages.showMessage(owner, failure(QCoreApplication::translate(
                                        "AboutExe", "Fehler beim Aufruf des Web-Browsers mit der Adresse %1"),
                                    address, code));
}
