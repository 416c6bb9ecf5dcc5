// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"
#include "core/GameRules.h"

#include <array>
#include <optional>

// What the rule-of-thumb engine sees of a board right after a roll.
struct PiMalDaumenView {
    struct Field {
        bool free = true;
        std::optional<int> number;  // a filled field's points, when its text is a number
    };

    std::array<int, 6> faces{};     // slots 1 to 6; slots above DiceCount are out of play
    std::array<bool, 6> inCup{};    // where the dice in play lie now
    std::array<Field, kCategoryCount> sheet{};
    int rollsThisTurn = 1;
};

// One move of "Pi mal Daumen": where the dice in play lie afterwards, and the
// category to fill, if any. Fixed heuristics in integer arithmetic; among
// equals the higher face value wins.
struct PiMalDaumenMove {
    std::optional<std::array<bool, 6>> onTable;  // no value: the dice stay where they are
    std::optional<Category> entry;
};

[[nodiscard]] PiMalDaumenMove decidePiMalDaumen(const PiMalDaumenView& view, const TGameRules& rules);
