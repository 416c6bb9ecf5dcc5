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

bool folderIsWritable(const QString& folder)
{
    // Permission bits tell nothing to root and nothing about read-only
    // mounts; making a file does.
    if (!directoryExists(folder))
        return false;
    QTemporaryFile probe(JoinPath(folder, QStringLiteral(".quintor-XXXXXX")));
    return probe.open();
}

QString installedHelpFolder(const QString& exeDir)
{
    return QDir::cleanPath(JoinPath(exeDir, QStringLiteral(QUINTOR_HELP_FROM_EXE)));
}

QString helpPageFolder(const QString& exeDir, const QString& installedDir, const QString& dataDir,
                       const QString& pageName)
{
    // Installed pages are used where they stand, and only all of them:
    // a missing one would be written there.
    const auto holds = [](const QString& folder, const QString& name) {
        return QFileInfo(JoinPath(folder, name)).isFile();
    };
    if (holds(installedDir, pageName) && holds(installedDir, QLatin1String(kRulesPageName))
        && holds(installedDir, QLatin1String(kPerfectPlayPageName)))
        return installedDir;
    if (directoryExists(installedDir))
        return dataDir;
    if (holds(exeDir, pageName))
        return exeDir;
    return folderIsWritable(exeDir) ? exeDir : dataDir;
}

QString helpPagePath()
{
    const QString name = QFileInfo(HelpFileName()).fileName();
    return JoinPath(helpPageFolder(ExeDir(), installedHelpFolder(ExeDir()), DataDir(), name), name);
}

void ShowHelpPage(const QStringList& lines, ShellService& shell, MessageService& messages, QWidget* owner)
{
    showHelpPageAt(helpPagePath(), lines, shell, messages, owner);
}

void showHelpPageAt(const QString& pagePath, const QStringList& lines, ShellService& shell,
                    MessageService& messages, QWidget* owner)
{
    QByteArray page;
    for (const QString& line : lines)
        page += line.toLatin1() + '\n';  // the page declares ISO-8859-1

    const QString folder = QFileInfo(pagePath).path();
    QStringList failed;
    if (!writeIfMissing(pagePath, page))
        failed << pagePath;
    for (const char* name : {kRulesPageName, kPerfectPlayPageName}) {
        const QString path = JoinPath(folder, QLatin1String(name));
        if (!writeIfMissing(path, resource(QLatin1String(name))))
            failed << path;
    }
    if (!failed.isEmpty())
        messages.showMessage(owner,
                             QStringLiteral("Die Hilfeseite konnte nicht geschrieben werden: ")
                                 + failed.join(QStringLiteral("\r\n")),
                             MessageService::Icon::Error);

    const int code = shell.open(QUrl::fromLocalFile(pagePath));
    if (code <= 32)
        messages.showMessage(owner, QStringLiteral("Fehler beim Aufruf von ") + pagePath + QStringLiteral(": ")
                                        + QString::number(code));
}
