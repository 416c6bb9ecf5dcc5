// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// The kept game's reader on arbitrary bytes. A game it takes is one play
// reaches, and writing it gives a file that reads as the same game and
// writes as the same bytes; what it refuses, it says why.
#include "keep/SavedGameJson.h"

#include <QJsonDocument>

#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

QByteArray written(const SavedGame& game)
{
    return QJsonDocument(toJson(game)).toJson(QJsonDocument::Compact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString why;
    const std::optional<SavedGame> game = savedGameFromJson(document.object(), &why);
    if (!game) {
        check(!why.isEmpty());
        return 0;
    }
    check(implausibility(*game).empty());
    check(!game->boards.empty() && game->boards.size() <= kMostSeats);
    check(game->boardToPlay >= 0 && std::size_t(game->boardToPlay) < game->boards.size());

    const QByteArray file = written(*game);
    const std::optional<SavedGame> again = savedGameFromJson(QJsonDocument::fromJson(file).object(), &why);
    check(again && *again == *game);
    check(written(*again) == file);
    return 0;
}
