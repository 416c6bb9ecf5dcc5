// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/Hilfe.h"

#include "platform/HilfsFkt.h"
#include "platform/Language.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

namespace {

QByteArray resource(const QString& name)
{
    QFile file(helpResourceFolder() + name);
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

namespace {

// The language of the help pages: the game's when it brings pages of its own
// (in a folder named by its code), else German. Empty for German.
QString helpLanguage()
{
    if (speaksSourceLanguage() || !QFileInfo(QStringLiteral(":/help/") + gameLanguage()).isDir())
        return {};
    return gameLanguage();
}

} // namespace

QString helpResourceFolder()
{
    const QString language = helpLanguage();
    return language.isEmpty() ? QStringLiteral(":/help/") : QStringLiteral(":/help/%1/").arg(language);
}

QString helpPagePath()
{
    // Another language's pages have the same names, in a folder of their own.
    const QString language = helpLanguage();
    const auto inLanguage = [&language](const QString& folder) {
        return language.isEmpty() ? folder : JoinPath(folder, language);
    };
    const QString name = QFileInfo(HelpFileName()).fileName();
    return JoinPath(helpPageFolder(inLanguage(ExeDir()), inLanguage(installedHelpFolder(ExeDir())),
                                   inLanguage(DataDir()), name),
                    name);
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
    QDir().mkpath(folder);  // a language's own folder the first time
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
                             QCoreApplication::translate("Hilfe", "Die Hilfeseite konnte nicht geschrieben werden: %1")
                                 .arg(failed.join(QStringLiteral("\r\n"))),
                             MessageService::Icon::Error);

    const int code = shell.open(QUrl::fromLocalFile(pagePath));
    if (code <= 32)
        messages.showMessage(owner, QCoreApplication::translate("Hilfe", "Fehler beim Aufruf von %1: %2")
                                        .arg(pagePath, QString::number(code)));
}
