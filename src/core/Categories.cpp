// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/Categories.h"

#include "core/Dice.h"

// Names the categories and turns a roll into points. categoryPoints adds up the upper categories
// directly; for the others it first asks categoryScores whether the pattern is there, and only
// then gives the fixed value or the sum of the dice.
std::string_view categoryLabel(Category c)
{
    // Read by index, so the order must match that of the categories.
    static constexpr std::array<std::string_view, kCategoryCount> labels = {
        "1er", "2er", "3er", "4er", "5er", "6er", "Dreierpasch", "Viererpasch",
        "Full House", "Kleine Straße", "Große Straße", "Quintor", "Chance",
    };
    return labels[index(c)];
}

std::string_view upperName(Category c)
{
    static constexpr std::array<std::string_view, 6> names = {"Einsen", "Zweien", "Dreien",
                                                               "Vieren", "Fünfen", "Sechsen"};
    // The test also guards the array, which has names for the six upper categories only.
    return isUpper(c) ? names[std::size_t(index(c))] : std::string_view();
}

bool categoryScores(Category c, const DiceCounts& dice, bool quintorIsFullHouse)
{
    // Every threshold is relative to the number of dice in play, so the same
    // rules serve one to six dice.
    const int n = dice.diceCount();
    switch (c) {
    // Five dice need three equal here and four for the next case; six dice need four and five.
    case Category::ThreeOfAKind: return dice.MaxEqual() >= n - 2;
    case Category::FourOfAKind: return dice.MaxEqual() >= n - 1;
    case Category::FullHouse: return dice.IsFullHouse(quintorIsFullHouse);
    case Category::SmallStraight: return dice.LongestRun() >= n - 1;
    case Category::LargeStraight: return dice.LongestRun() >= n;
    case Category::FiveOfAKind: return dice.MaxEqual() >= n;
    // Upper categories and Chance need no pattern.
    default: return true;
    }
}

int categoryPoints(Category c, const DiceCounts& dice, bool quintorIsFullHouse)
{
    if (isUpper(c))
        return dice.SumOfValue(faceOf(c));
    // A missed pattern is worth 0, which is still a valid entry.
    if (!categoryScores(c, dice, quintorIsFullHouse))
        return 0;
    switch (c) {
    case Category::FullHouse: return 25;
    case Category::SmallStraight: return 30;
    case Category::LargeStraight: return 40;
    case Category::FiveOfAKind: return 50;
    default: return dice.SumOfDice();  // Dreierpasch, Viererpasch, Chance
    }
}
