// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// A saved state with one value damaged: the path names keys and list
// places ("decisions/0/turn"); an undefined value takes the key away.
inline QJsonValue withValueAt(const QJsonValue& node, QStringList path, const QJsonValue& value)
{
    if (path.isEmpty())
        return value;
    const QString key = path.takeFirst();
    const bool remove = path.isEmpty() && value.isUndefined();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const qsizetype at = key.toLongLong();
        if (remove)
            array.removeAt(at);
        else
            array[at] = withValueAt(array.at(at), path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    if (remove)
        object.remove(key);
    else
        object[key] = withValueAt(object.value(key), path, value);
    return object;
}

inline QJsonObject withValueAt(const QJsonObject& root, const QString& path, const QJsonValue& value)
{
    return withValueAt(QJsonValue(root), path.split(QLatin1Char('/'), Qt::SkipEmptyParts), value).toObject();
}

// A list of n copies, longer than any saved state may hold.
inline QJsonArray copies(const QJsonValue& value, int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(value);
    return list;
}
