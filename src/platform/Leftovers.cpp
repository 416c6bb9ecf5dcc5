// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Length of the ending after the dot; isTemporaryOf takes exactly this many characters.
constexpr qsizetype kRandomLetters = 6;
constexpr qint64 kOldestSecondsKept = 60;

bool isTemporaryOf(const QString& candidate, const QString& name)
{
    // The length test must come first: it keeps candidate[name.size()] inside the string. For
    // "a.ini" (5) only names of 12 characters go on, such as "a.ini.x7Kq2B".
    if (candidate.size() != name.size() + 1 + kRandomLetters || !candidate.startsWith(name)
        || candidate[name.size()] != QLatin1Char('.'))
        return false;
    for (qsizetype i = name.size() + 1; i < candidate.size(); ++i) {
        const char16_t c = candidate[i].unicode();
        // Only ASCII: QChar::isLetterOrNumber would also take umlauts.
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

} // namespace

void removeSaveLeftovers(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QString name = file.fileName();
    // A path ending in "/" has no file name. An empty name would match hidden files like
    // ".config", a dot and six letters, and delete them.
    if (name.isEmpty())
        return;
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kOldestSecondsKept);
    // NoSymLinks: a link is neither removed nor followed out of the folder.
    QDirIterator it(file.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (!isTemporaryOf(entry.fileName(), name) || entry.isSymLink() || !entry.isFile())
            continue;
        // Both times are in UTC. A file dated in the future is not older than the limit and stays.
        if (entry.lastModified().toUTC() < oldest)
            QFile::remove(entry.filePath());
    }
}
