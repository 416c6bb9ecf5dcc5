// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/ScoreSheet.h"

#include "core/GameRules.h"


// Adds up the first six fields and the others apart, then derives bonus and totals; free fields
// must come in as 0, since kFree would take points off.
SheetSums computeSums(const std::array<int, kCategoryCount>& points, const TGameRules& rules)
{
    SheetSums s;
    for (int i = 0; i < 6; ++i)
        s.upper += points[i];
    for (int i = 6; i < kCategoryCount; ++i)
        s.lower += points[i];
    s.bonus = s.upper < rules.BonusThreshold ? 0 : rules.BonusPoints;
    s.left = s.upper + s.bonus;
    s.total = s.left + s.lower;
    return s;
}
