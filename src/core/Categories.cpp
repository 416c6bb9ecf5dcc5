// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/Categories.h"

#include "core/Dice.h"

std::string_view CategoryLabel(Category c)
{
    static constexpr std::array<std::string_view, CategoryCount> labels = {
        "1er", "2er", "3er", "4er", "5er", "6er", "Dreierpasch", "Viererpasch",
        "Full House", "Kleine Straße", "Große Straße", "Quintor", "Chance",
    };
    return labels[index(c)];
}

std::string_view UpperName(Category c)
{
    static constexpr std::array<std::string_view, 6> names = {"Einsen", "Zweien", "Dreien",
                                                               "Vieren", "Fünfen", "Sechsen"};
    return isUpper(c) ? names[std::size_t(index(c))] : std::string_view();
}

bool CategoryScores(Category c, const DiceCounts& dice, bool quintorIsFullHouse)
{
    // Every threshold is relative to the number of dice in play, so the same
    // rules serve one to six dice.
    const int n = dice.diceCount();
    switch (c) {
    case Category::Dreierpasch: return dice.MaxEqual() >= n - 2;
    case Category::Viererpasch: return dice.MaxEqual() >= n - 1;
    case Category::FullHouse: return dice.IsFullHouse(quintorIsFullHouse);
    case Category::KleineStrasse: return dice.LongestRun() >= n - 1;
    case Category::GrosseStrasse: return dice.LongestRun() >= n;
    case Category::Quintor: return dice.MaxEqual() >= n;
    default: return true;
    }
}

int CategoryPoints(Category c, const DiceCounts& dice, bool quintorIsFullHouse)
{
    if (isUpper(c))
        return dice.SumOfValue(faceOf(c));
    if (!CategoryScores(c, dice, quintorIsFullHouse))
        return 0;
    switch (c) {
    case Category::FullHouse: return 25;
    case Category::KleineStrasse: return 30;
    case Category::GrosseStrasse: return 40;
    case Category::Quintor: return 50;
    default: return dice.SumOfDice();  // Dreierpasch, Viererpasch, Chance
    }
}
