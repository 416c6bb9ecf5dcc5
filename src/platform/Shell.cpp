// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>

int DesktopShell::open(const QUrl& target)
{
    // The desktop would report a missing file only in a window of its own,
    // and not to us; the caller's message needs the code.
    if (target.isLocalFile() && !QFileInfo::exists(target.toLocalFile()))
        return kFileNotFound;
    return QDesktopServices::openUrl(target) ? kOpened : kNoApplication;
}
