// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <cstdint>

namespace quintor::engine {

// The categories in sheet order; the query's category numbers are index + 1.
enum Category : int {
    Ones, Twos, Threes, Fours, Fives, Sixes,
    ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, FiveOfAKind, Chance,
};
inline constexpr int kCategories = 13;
inline constexpr int kUpperCategories = 6;
inline constexpr unsigned kAllFilled = (1u << kCategories) - 1;

// The rules the table depends on. Five dice and three rolls are fixed.
struct Rules {
    int bonusThreshold = 63;          // 1 .. 105 (the most the upper section can give)
    int bonusPoints = 35;             // 0 .. 10000
    bool fiveEqualIsFullHouse = true;

    [[nodiscard]] bool valid() const
    {
        return bonusThreshold >= 1 && bonusThreshold <= 105 && bonusPoints >= 0
            && bonusPoints <= 10000;
    }
    friend bool operator==(const Rules&, const Rules&) = default;
};

// Dice of each face: counts[f] dice show f + 1.
using FaceCounts = std::array<std::uint8_t, 6>;

// Points of a category for five dice.
[[nodiscard]] int points(int category, const FaceCounts& dice, bool fiveEqualIsFullHouse);

} // namespace quintor::engine
