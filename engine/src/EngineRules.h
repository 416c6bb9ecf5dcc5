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

// The rules the table depends on.
struct Rules {
    static constexpr int kMaxDice = 6;
    static constexpr int kMaxRolls = 10;
    // The most the upper section gives with the most dice; with fewer dice a
    // threshold up to this only makes the bonus unreachable.
    static constexpr int kMaxThreshold = 21 * kMaxDice;

    int bonusThreshold = 63;          // 1 .. kMaxThreshold
    int bonusPoints = 35;             // 0 .. 10000
    bool fiveEqualIsFullHouse = true;
    int diceCount = 5;                // 1 .. kMaxDice
    int rollsPerTurn = 3;             // 1 .. kMaxRolls

    [[nodiscard]] bool valid() const
    {
        return bonusThreshold >= 1 && bonusThreshold <= kMaxThreshold && bonusPoints >= 0
            && bonusPoints <= 10000 && diceCount >= 1 && diceCount <= kMaxDice
            && rollsPerTurn >= 1 && rollsPerTurn <= kMaxRolls;
    }
    friend bool operator==(const Rules&, const Rules&) = default;
};

// Dice of each face: counts[f] dice show f + 1.
using FaceCounts = std::array<std::uint8_t, 6>;

// Points of a category for the dice, whatever their number.
[[nodiscard]] int points(int category, const FaceCounts& dice, bool fiveEqualIsFullHouse);

} // namespace quintor::engine
