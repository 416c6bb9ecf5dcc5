// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Settings.h"

#include "core/IniValue.h"
#include "platform/FileTargets.h"
#include "platform/Leftovers.h"
#include "platform/Windows1252.h"

#include <QFile>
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

// The value's bytes as they stand in the file: Qt reads the file as UTF-8,
// and an older copy of the game wrote Windows-1252. Line by line, and from a
// file of any size: a name left as Qt read it would go back with replacement
// characters, lost for good.
QString rawValue(const QString& fileName, const QString& section, const QString& key, const QString& read)
{
    QFile file(fileName);
    if (!IsRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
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
        return utf8.hasError() ? FromWindows1252(bytes) : asUtf8;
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
constexpr char FileState[] = "quintorFileState";

void keepAsSaved(QSettings& values)
{
    QVariantMap state;
    for (const QString& key : values.allKeys())
        state.insert(key, values.value(key));
    values.setProperty(FileState, state);
}

} // namespace

std::unique_ptr<QSettings> OpenSettings(const QString& path)
{
    // The game keeps its settings in memory and touches the file only to read
    // it here and to write it in SaveSettings: QSettings would otherwise write
    // on its own when it ends, waiting for ever on a lock it cannot have.
    auto memory = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    if (!IsRegularFile(path))
        return memory;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        memory->setValue(key, fileValue(file, path, key));
    keepAsSaved(*memory);
    return memory;
}

bool SaveSettings(QSettings& values, const QString& path)
{
    if (!IsFileTarget(path))
        return false;
    // A folder of the lock's name, or another copy that never lets go, must
    // not freeze the window: QSettings itself would wait for ever.
    {
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.tryLock(SaveLockTimeoutMs))
            return false;
    }
    RemoveSaveLeftovers(path);
    QSettings file(path, QSettings::IniFormat);
    const bool damagedWhenRead = file.status() == QSettings::FormatError;
    const QVariantMap state = values.property(FileState).toMap();
    // QSettings writes back every key it read: an older copy's text must go
    // back decoded, not as the replacement characters it read.
    for (const QString& key : file.allKeys())
        file.setValue(key, fileValue(file, path, key));
    for (const QString& key : values.allKeys()) {
        const QVariant value = values.value(key);
        // A key this copy left alone keeps what another copy may have put there.
        if (!state.contains(key) || state.value(key) != value || !file.contains(key))
            file.setValue(key, value);
    }
    file.sync();
    // QSettings keeps the first error it met: a damaged file read before the
    // write hides whether the write worked. The file read anew tells.
    const bool saved = file.status() == QSettings::NoError
        || (damagedWhenRead && QSettings(path, QSettings::IniFormat).status() == QSettings::NoError);
    if (saved)
        keepAsSaved(values);
    return saved;
}

QString ReadIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback)
{
    const QVariant value = file.value(path(section, key));
    if (!value.isValid())
        return fallback;
    return asText(value);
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
