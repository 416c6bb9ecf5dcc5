// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/SavedGame.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The saved game's file format: one JSON object, "format" 2, its seats in
// turn order, each with its player. The first format, the windows' two
// boards whose players the mode gives, is read still. Unknown keys are
// ignored; another format, a missing or mistyped value, or a game that play
// cannot reach is refused whole, with the reason.
inline constexpr int kSavedGameFormat = 2;

[[nodiscard]] QJsonObject toJson(const SavedGame& game);
[[nodiscard]] std::optional<SavedGame> savedGameFromJson(const QJsonObject& json, QString* why = nullptr);
