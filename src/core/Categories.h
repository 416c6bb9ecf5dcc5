// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <string_view>

class DiceCounts;

// The thirteen categories of the score sheet, in the order of the sheet. The
// order is also the engine's category numbering (index + 1).
enum class Category {
    Ones, Twos, Threes, Fours, Fives, Sixes,
    ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, FiveOfAKind, Chance,
};

inline constexpr int kCategoryCount = 13;

inline constexpr std::array<Category, kCategoryCount> kAllCategories = {
    Category::Ones, Category::Twos, Category::Threes, Category::Fours,
    Category::Fives, Category::Sixes, Category::ThreeOfAKind, Category::FourOfAKind,
    Category::FullHouse, Category::SmallStraight, Category::LargeStraight,
    Category::FiveOfAKind, Category::Chance,
};

[[nodiscard]] constexpr int index(Category c) { return static_cast<int>(c); }
[[nodiscard]] constexpr bool isUpper(Category c) { return index(c) < 6; }
// The face value an upper category counts (1 for Ones ... 6 for Sixes).
[[nodiscard]] constexpr int faceOf(Category c) { return index(c) + 1; }

// The category's name in messages; it never changes with the dice count.
[[nodiscard]] std::string_view categoryLabel(Category c);
// An upper category as the board names it to the player ("Einsen" ...
// "Sechsen"); empty for a lower one.
[[nodiscard]] std::string_view upperName(Category c);

// True when the dice meet the category's condition, so that it gives its
// points. Upper categories and Chance always do.
[[nodiscard]] bool categoryScores(Category c, const DiceCounts& dice, bool quintorIsFullHouse);

// The points the category gives for these dice (0 when its condition fails).
[[nodiscard]] int categoryPoints(Category c, const DiceCounts& dice, bool quintorIsFullHouse);
