// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/HilfsFkt.h"

#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Derives the game's folders and file names from the executable's path and the user's data folder,
// and answers registry-style queries from the account data. The program folder feeds the data
// folder, which in turn holds the settings file. Three results are cached in file-level strings,
// where empty means not yet worked out.
const QChar kSeparator = QLatin1Char('/');

QString s_exeDir;
QString s_dataDir;
QString s_helpFileName;

QString exePath()
{
    return QCoreApplication::applicationFilePath();
}

// One level only: the parent must exist already.
bool createDirectory(const QString& path)
{
    return QDir().mkdir(path);
}

} // namespace

bool directoryExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString ExeDir()
{
    if (s_exeDir.isEmpty()) {
        const QString path = exePath();
        // The slash stays: "/opt/game/quintor" gives "/opt/game/".
        s_exeDir = path.left(path.lastIndexOf(kSeparator) + 1);
    }
    return s_exeDir;
}

QString ExeBaseName(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(kSeparator) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString JoinPath(const QString& directory, const QString& name)
{
    // An empty directory still gets the separator, so the result is then "/name".
    if (!directory.isEmpty() && directory.endsWith(kSeparator))
        return directory + name;
    return directory + kSeparator + name;
}

QString findDataDir(const QString& appData, const QString& exeDir, const QString& exeBaseName)
{
    QString d = appData;
    if (directoryExists(d)) {
        d = JoinPath(d, QStringLiteral("Morvenak"));
        // This fallback doesn't create "home" itself. If that is missing, the one-level creation
        // further down fails too and the program folder is used.
        if (!directoryExists(d) && !createDirectory(d))
            d = JoinPath(exeDir, QStringLiteral("home"));
        d = JoinPath(d, exeBaseName);
    } else {
        d = JoinPath(exeDir, QStringLiteral("home"));
    }
    if (!directoryExists(d) && !createDirectory(d))
        d = exeDir;
    return d;
}

QString DataDir()
{
    if (s_dataDir.isEmpty())
        s_dataDir = findDataDir(Environment::appDataFolder(), ExeDir(), ExeBaseName(exePath()));
    return s_dataDir;
}

QString settingsFileNameFor(const QString& exeFileName)
{
    if (exeFileName.size() <= 4)
        return QStringLiteral("config.ini");
    // "quintor.exe" keeps its first 8 characters, dot included, and becomes "quintor.ini".
    return exeFileName.left(exeFileName.size() - 3) + QStringLiteral("ini");
}

QString SettingsFileName()
{
    // The rule was made for executables named "<name>.exe".
    const QString exeName = QFileInfo(exePath()).fileName() + QStringLiteral(".exe");
    return JoinPath(DataDir(), settingsFileNameFor(exeName));
}

QString HelpFileName()
{
    if (s_helpFileName.isEmpty()) {
        const QString path = exePath();
        const qsizetype slash = path.lastIndexOf(kSeparator);
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        // A dot counts only after the last slash: "/opt/v1.2/quintor" becomes
        // "/opt/v1.2/quintor.htm", not "/opt/v1.htm".
        s_helpFileName = (dot > slash ? path.left(dot) : path) + QStringLiteral(".htm");
    }
    return s_helpFileName;
}

QString ReadRegistryString(RegistryRoot, const QString& keyPath, const QString& valueName,
                           const QString& fallback)
{
    // The key is checked before the value, so the fallback is returned only for a foreign key,
    // never for an unknown value.
    if (keyPath.compare(QLatin1String("Software\\Microsoft\\Windows\\CurrentVersion"), Qt::CaseInsensitive) != 0)
        return fallback;
    if (valueName.compare(QLatin1String("RegisteredOwner"), Qt::CaseInsensitive) == 0)
        return Environment::registeredOwner();
    return {};
}

void resetPathCaches()
{
    // The program folder and the data folder are cleared together because the second may be built
    // from the first.
    s_exeDir.clear();
    s_dataDir.clear();
    s_helpFileName.clear();
}
