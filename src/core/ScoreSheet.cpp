// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/ScoreSheet.h"

#include "core/GameRules.h"

#include <cstdlib>

SheetSums computeSums(const std::array<int, 13>& points, const TGameRules& rules)
{
    SheetSums s;
    for (int i = 0; i < 6; ++i)
        s.upper += points[i];
    for (int i = 6; i < 13; ++i)
        s.lower += points[i];
    s.bonus = s.upper < rules.BonusThreshold ? 0 : rules.BonusPoints;
    s.left = s.upper + s.bonus;
    s.total = s.left + s.lower;
    return s;
}

std::string resultMessage(int a, const std::string& nameA, int b, const std::string& nameB)
{
    std::string text = "Das Spiel ist aus.\r\n";
    if (a == b)
        return text + "Beide haben gleich viele Punkte.";
    const long long d = std::llabs(static_cast<long long>(b) - a);
    const std::string points = d == 1 ? "einen Punkt" : std::to_string(d) + " Punkte";
    const bool firstWins = a > b;
    return text + (firstWins ? nameA : nameB) + " hat " + points + " mehr als "
        + (firstWins ? nameB : nameA) + ".";
}
