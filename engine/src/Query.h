// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"

#include <cstdint>
#include <string_view>

namespace quintor::engine {

// A query of the game, read from its 16 texts: the sheet, the stage and the dice.
struct Query {
    unsigned filled = 0;
    int upperSum = 0;  // not capped
    int stage = 1;     // 1, 2 or 3; later stages count as 3
    FaceCounts dice{};
};

enum class QueryError {
    None,
    Count,         // not 16 texts, or no array
    MissingText,   // a null text among indices 1 .. 15
    Field,         // a category text neither "-1" nor points five dice can give, in plain digits
    Stage,         // not plain digits, or below 1
    Dice,          // not exactly five digits 1 .. 6
    SheetFull,     // no category free
};

[[nodiscard]] QueryError parseQuery(std::int32_t count, const char* const* texts, Query& query);
[[nodiscard]] std::string_view describe(QueryError error);
// The category's name on the sheet, in plain ASCII.
[[nodiscard]] std::string_view categoryLabel(int category);

} // namespace quintor::engine
