// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"
#include "TurnValues.h"

#include <memory>

namespace quintor::engine {

class Table;

// The best move inside a turn, worked out from the table for the dice shown.
struct Advice {
    // With rolls left: the faces to keep as decimal digits, highest first (0
    // keeps nothing; five digits only when keeping all five is strictly best).
    // With no roll left: the category's index + 1.
    int answer = -1;
    double expected = 0.0;  // expected score still to come after this choice
    int runnerUp = -1;      // the next-best choice, -1 when there is none
    double runnerUpExpected = 0.0;
};

// rollsLeft is 0 .. rollsPerTurn - 1, dice as many as the rules have; at least one category must be free and upperSum
// must be one the filled upper categories can give.
[[nodiscard]] Advice advise(const Table& table, unsigned filled, int upperSum,
                            const FaceCounts& dice, int rollsLeft);

// The score still to come after entering the dice in the free category c.
[[nodiscard]] double fillValue(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice,
                               int c);

// The score still to come after the best entry of the dice.
[[nodiscard]] double bestFillValue(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice);

// The score still to come after each keep (by its outcome index), rollsLeft >= 1.
// Keeping all the dice is not among them: the game rolls no empty cup, so that
// keep ends the turn and is worth bestFillValue. Both advisors work from
// these, so that their values agree to the bit.
[[nodiscard]] std::unique_ptr<TurnValues> keepValues(const Table& table, unsigned filled, int upperSum,
                                                     int rollsLeft);

[[nodiscard]] bool keepsOnlyShown(const FaceCounts& keep, const FaceCounts& dice);

// The keep answer for the dice: their faces as digits, highest first.
[[nodiscard]] int keepAnswer(const FaceCounts& keep);

} // namespace quintor::engine
