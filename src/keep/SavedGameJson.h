// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/SavedGame.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The saved game's file format: one JSON object, "format" 1. Unknown keys
// are ignored; a newer format, a missing or mistyped value, or a game that
// play cannot reach is refused whole, with the reason.
inline constexpr int kSavedGameFormat = 1;

[[nodiscard]] QJsonObject toJson(const SavedGame& game);
[[nodiscard]] std::optional<SavedGame> savedGameFromJson(const QJsonObject& json, QString* why = nullptr);
