// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Settings.h"

#include "core/IniValue.h"
#include "platform/FileTargets.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringDecoder>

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

// The value's bytes as they stand in the file, read line by line: Qt reads
// the file as UTF-8, and an older copy of the game wrote Windows-1252.
QString rawValue(const QString& fileName, const QString& section, const QString& key, const QString& read)
{
    constexpr qint64 MaxSize = 1 << 20;
    QFile file(fileName);
    if (!IsRegularFile(fileName) || QFileInfo(fileName).size() > MaxSize || !file.open(QIODevice::ReadOnly))
        return read;
    const QByteArray wantedSection = '[' + section.toUtf8() + ']';
    const QByteArray wantedKey = key.toUtf8();
    bool inSection = false;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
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
        return utf8.hasError() ? FromWindows1252(bytes) : asUtf8;
    }
    return read;
}

} // namespace

std::unique_ptr<QSettings> OpenSettings(const QString& path)
{
    return std::make_unique<QSettings>(IsFileTarget(path) ? path : QString(), QSettings::IniFormat);
}

bool SaveSettings(QSettings& file, const QString& path)
{
    if (file.fileName().isEmpty() || !IsFileTarget(path))
        return false;
    // QSettings would wait for its lock for ever: a folder of the lock's
    // name, or another copy that never lets go, must not freeze the window.
    {
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.tryLock(SaveLockTimeoutMs))
            return false;
    }
    const bool damagedWhenRead = file.status() == QSettings::FormatError;
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    // QSettings keeps the first error it met: a damaged file read at the
    // start hides whether this write worked. The file read anew tells.
    return damagedWhenRead && QSettings(path, QSettings::IniFormat).status() == QSettings::NoError;
}

QString ReadIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback)
{
    const QVariant value = file.value(path(section, key));
    if (!value.isValid())
        return fallback;
    const QString text = asText(value);
    if (text.contains(QChar::ReplacementCharacter) && !file.fileName().isEmpty())
        return rawValue(file.fileName(), section, key, text);
    return text;
}

int ReadIniInteger(QSettings& file, const QString& section, const QString& key, int fallback)
{
    const QVariant value = file.value(path(section, key));
    if (!value.isValid())
        return fallback;
    return ParseIniInt(asText(value).toStdString(), fallback);
}

void WriteIniString(QSettings& file, const QString& section, const QString& key,
                    const QString& value)
{
    file.setValue(path(section, key), value);
}

void WriteIniInteger(QSettings& file, const QString& section, const QString& key, int value)
{
    file.setValue(path(section, key), value);
}
