// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Settings.h"

#include "core/IniValue.h"
#include "platform/FileTargets.h"
#include "platform/Leftovers.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cstdio>

namespace {

QString path(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

// A hand-written value with an unquoted comma reads as a list; it still is
// the one text that stands in the file.
QString asText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

// The value's bytes as they stand in the file: Qt reads the file as UTF-8,
// and an older copy of the game wrote Windows-1252. Line by line, and from a
// file of any size: a name left as Qt read it would go back with replacement
// characters, lost for good.
QString rawValue(const QString& fileName, const QString& section, const QString& key, const QString& read)
{
    QFile file(fileName);
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
        return read;
    const QByteArray wantedSection = '[' + section.toUtf8() + ']';
    const QByteArray wantedKey = key.toUtf8();
    bool inSection = false;
    // Empty only at the end or on a read error: every line read has its "\n".
    for (QByteArray rawLine; !(rawLine = file.readLine()).isEmpty();) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inSection = line == wantedSection;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals < 0 || line.left(equals).trimmed() != wantedKey)
            continue;
        QByteArray bytes = line.mid(equals + 1).trimmed();
        if (bytes.size() >= 2 && bytes.startsWith('"') && bytes.endsWith('"'))
            bytes = bytes.mid(1, bytes.size() - 2);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8(bytes);
        return utf8.hasError() ? fromWindows1252(bytes) : asUtf8;
    }
    return read;
}

// The value of key in the file, text of an older copy decoded.
QVariant fileValue(const QSettings& file, const QString& fileName, const QString& key)
{
    const QVariant value = file.value(key);
    if (value.typeId() != QMetaType::QString || !value.toString().contains(QChar::ReplacementCharacter))
        return value;
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return rawValue(fileName, slash < 0 ? QStringLiteral("General") : key.left(slash), key.mid(slash + 1),
                    value.toString());
}

// The values as this copy last read or wrote them, kept beside the values:
// a save writes only what this copy changed since, so two copies of the game
// at once keep each other's changes to the keys both read.
constexpr char kFileState[] = "quintorFileState";

void keepAsSaved(QSettings& values)
{
    QVariantMap state;
    for (const QString& key : values.allKeys())
        state.insert(key, values.value(key));
    values.setProperty(kFileState, state);
}

// The same value as the file gives it back: a number goes in as a number
// and comes back as text.
bool sameValue(const QVariant& read, const QVariant& written)
{
    return read == written || asText(read) == asText(written);
}

// Qt commits a file that a full disk or the file size limit cut short as if
// all of it were written: only reading it back tells.
bool holdsExactly(const QString& fileName, const QVariantMap& values)
{
    const QSettings file(fileName, QSettings::IniFormat);
    if (file.status() != QSettings::NoError || file.allKeys().size() != values.size())
        return false;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!file.contains(it.key()) || !sameValue(file.value(it.key()), it.value()))
            return false;
    return true;
}

// A new name beside target, free a moment ago; empty when none can be had.
QString freeNameBeside(const QString& target)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    return file.open() ? file.fileName() : QString();  // removed again at once
}

// The values as a new file in target's place, or nothing changed at all: the
// new file is written beside it, read back, and only then renamed.
bool replaceWhole(const QString& target, const QVariantMap& values)
{
    const QString written = freeNameBeside(target);
    const QString checked = freeNameBeside(target);
    if (written.isEmpty() || checked.isEmpty())
        return false;
    bool ok = false;
    {
        // Made anew by QSettings, with the permissions of a new file.
        QSettings file(written, QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        ok = file.status() == QSettings::NoError;
    }
    // Read back under another name: QSettings answers a name it has just
    // written from its cache, never from the file.
    ok = ok && (QFileInfo::exists(written) || QFile(written).open(QIODevice::WriteOnly))
        && std::rename(QFile::encodeName(written).constData(), QFile::encodeName(checked).constData()) == 0
        && holdsExactly(checked, values);
    if (ok && QFileInfo::exists(target))
        ok = QFile::setPermissions(checked, QFileInfo(target).permissions());
    ok = ok && std::rename(QFile::encodeName(checked).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        QFile::remove(written);
        QFile::remove(checked);
    }
    return ok;
}

} // namespace

std::unique_ptr<QSettings> openSettings(const QString& path)
{
    // The game keeps its settings in memory and touches the file only to read
    // it here and to write it in saveSettings: QSettings would otherwise write
    // on its own when it ends, waiting for ever on a lock it cannot have.
    auto memory = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    if (!isRegularFile(path))
        return memory;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        memory->setValue(key, fileValue(file, path, key));
    keepAsSaved(*memory);
    return memory;
}

bool saveSettings(QSettings& values, const QString& path)
{
    if (!isFileTarget(path))
        return false;
    // Held from the read to the rename, under the name QSettings itself
    // locks, so that another copy of the game saves before or after, never
    // between. A folder of the lock's name, or another copy that never lets
    // go, must not freeze the window: QSettings would wait for ever.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(saveLockTimeout()))
        return false;
    removeSaveLeftovers(path);
    const QSettings file(path, QSettings::IniFormat);
    const QVariantMap state = values.property(kFileState).toMap();
    QVariantMap merged;
    // Every key the file holds goes back; an older copy's text decoded, not
    // as the replacement characters Qt read.
    for (const QString& key : file.allKeys())
        merged.insert(key, fileValue(file, path, key));
    for (const QString& key : values.allKeys()) {
        const QVariant value = values.value(key);
        // A key this copy left alone keeps what another copy may have put there.
        if (!state.contains(key) || state.value(key) != value || !file.contains(key))
            merged.insert(key, value);
    }
    // A link to the file is followed: the file it leads to is replaced.
    const QFileInfo link(path);
    if (!replaceWhole(link.isSymLink() ? link.symLinkTarget() : path, merged))
        return false;
    keepAsSaved(values);
    return true;
}

QString readIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback)
{
    const QVariant value = file.value(path(section, key));
    if (!value.isValid())
        return fallback;
    return asText(value);
}

int readIniInteger(QSettings& file, const QString& section, const QString& key, int fallback)
{
    const QVariant value = file.value(path(section, key));
    if (!value.isValid())
        return fallback;
    return parseIniInt(asText(value).toStdString(), fallback);
}

void writeIniString(QSettings& file, const QString& section, const QString& key,
                    const QString& value)
{
    file.setValue(path(section, key), value);
}

void writeIniInteger(QSettings& file, const QString& section, const QString& key, int value)
{
    file.setValue(path(section, key), value);
}
