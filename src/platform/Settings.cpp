// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Settings.h"

#include "core/IniValue.h"

#include <QSettings>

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

} // namespace

QString ReadIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback)
{
    const QVariant value = file.value(path(section, key));
    return value.isValid() ? asText(value) : fallback;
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
