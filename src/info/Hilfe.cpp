// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/Hilfe.h"

#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

namespace {

QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/help/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file is there afterwards. Whatever stands under the name
// already is left alone, and only a plain file counts.
bool writeIfMissing(const QString& path, const QByteArray& content)
{
    const QFileInfo existing(path);
    if (existing.exists())
        return existing.isFile();
    // Written under a temporary name and renamed: a failed write leaves no
    // half page that would then never be replaced. Unbuffered, since a short
    // write while flushing a buffer does not make commit fail.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(content) == content.size()
        && file.commit();
}

} // namespace

bool FolderIsWritable(const QString& folder)
{
    // Permission bits tell nothing to root and nothing about read-only
    // mounts; making a file does.
    if (!DirectoryExists(folder))
        return false;
    QTemporaryFile probe(JoinPath(folder, QStringLiteral(".quintor-XXXXXX")));
    return probe.open();
}

QString InstalledHelpFolder(const QString& exeDir)
{
    return QDir::cleanPath(JoinPath(exeDir, QStringLiteral(QUINTOR_HELP_FROM_EXE)));
}

QString HelpPageFolder(const QString& exeDir, const QString& installedDir, const QString& dataDir,
                       const QString& pageName)
{
    // Installed pages are used where they stand, and only all of them:
    // a missing one would be written there.
    const auto holds = [](const QString& folder, const QString& name) {
        return QFileInfo(JoinPath(folder, name)).isFile();
    };
    if (holds(installedDir, pageName) && holds(installedDir, QLatin1String(RulesPageName))
        && holds(installedDir, QLatin1String(PerfectPlayPageName)))
        return installedDir;
    if (DirectoryExists(installedDir))
        return dataDir;
    if (holds(exeDir, pageName))
        return exeDir;
    return FolderIsWritable(exeDir) ? exeDir : dataDir;
}

QString HelpPagePath()
{
    const QString name = QFileInfo(HelpFileName()).fileName();
    return JoinPath(HelpPageFolder(ExeDir(), InstalledHelpFolder(ExeDir()), DataDir(), name), name);
}

void ShowHelpPage(const QStringList& lines, ShellService& shell, MessageService& messages, QWidget* owner)
{
    ShowHelpPageAt(HelpPagePath(), lines, shell, messages, owner);
}

void ShowHelpPageAt(const QString& pagePath, const QStringList& lines, ShellService& shell,
                    MessageService& messages, QWidget* owner)
{
    QByteArray page;
    for (const QString& line : lines)
        page += line.toLatin1() + '\n';  // the page declares ISO-8859-1

    const QString folder = QFileInfo(pagePath).path();
    QStringList failed;
    if (!writeIfMissing(pagePath, page))
        failed << pagePath;
    for (const char* name : {RulesPageName, PerfectPlayPageName}) {
        const QString path = JoinPath(folder, QLatin1String(name));
        if (!writeIfMissing(path, resource(QLatin1String(name))))
            failed << path;
    }
    if (!failed.isEmpty())
        messages.ShowMessage(owner,
                             QStringLiteral("Die Hilfeseite konnte nicht geschrieben werden: ")
                                 + failed.join(QStringLiteral("\r\n")),
                             MessageService::Icon::Error);

    const int code = shell.Open(QUrl::fromLocalFile(pagePath));
    if (code <= 32)
        messages.ShowMessage(owner, QStringLiteral("Fehler beim Aufruf von ") + pagePath + QStringLiteral(": ")
                                        + QString::number(code));
}
