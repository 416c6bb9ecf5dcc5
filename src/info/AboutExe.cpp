// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/AboutExe.h"

#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QUrl>

namespace {

bool opened(int code)
{
    return code > 32;
}

} // namespace

void OpenMail(ShellService& shell, MessageService& messages, QWidget* owner)
{
    const QString target = QStringLiteral("mailto:") + QLatin1String(kMailAddress);
    const int code = shell.open(QUrl(target));
    if (opened(code))
        return;
    // A lone "\r" breaks the line in the message box.
    messages.showMessage(owner, QStringLiteral("Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse ")
                                    + target + QStringLiteral("\rFehlercode: ") + QString::number(code));
}

void OpenWebAddress(ShellService& shell, MessageService& messages, QWidget* owner, const QString& address)
{
    const int code = shell.open(QUrl(address));
    if (opened(code))
        return;
    messages.showMessage(owner, QStringLiteral("Fehler beim Aufruf des Web-Browsers mit der Adresse ")
                                    + address + QStringLiteral("\rFehlercode: ") + QString::number(code));
}
