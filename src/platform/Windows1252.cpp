// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char* const kCodePage = "windows-1252";

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray toWindows1252(const QString& text, qsizetype maxCharacters)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    // One character at a time, each with a converter of its own: it marks a
    // character it cannot hold with the byte that a real U+001A gives too,
    // and only its error flag tells the two apart, a flag that stays set.
    for (qsizetype i = 0; i < composed.size() && (maxCharacters < 0 || bytes.size() < maxCharacters);) {
        const qsizetype units =
            composed.at(i).isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate() ? 2 : 1;
        QStringEncoder encoder(kCodePage);
        const QByteArray one = encoder.encode(QStringView(composed).mid(i, units));
        bytes += !encoder.hasError() && one.size() == 1 ? one : QByteArray("?");
        i += units;
    }
    return bytes;
}
