// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Environment.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Environment {

// Answers where the user's application data belongs and what the account's full name is, from
// environment variables and the passwd database.
QString appDataFolder()
{
    const QString appData = qEnvironmentVariable("AppData");
    if (!appData.isEmpty())
        return appData;

    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))  // relative values are invalid by XDG
        data = QDir::homePath() + QStringLiteral("/.local/share");
    QDir().mkpath(data);
    return data;
}

QString registeredOwner()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit; 16384 bytes serve then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // An unknown user is no error: the call returns 0 and leaves result null. The entry's strings
    // point into buffer.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result
        || !result->pw_gecos)
        return {};
    const QString gecos = QString::fromLocal8Bit(result->pw_gecos);
    return gecos.section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace Environment
