// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"

#include <array>

struct TGameRules;

// The six sum fields of a score sheet.
struct SheetSums {
    int upper = 0;      // "Summe" left
    int bonus = 0;
    int left = 0;       // "Summe links": upper plus bonus
    int lower = 0;      // "Summe" right
    int total = 0;      // "Gesamtsumme"
};

// points: the thirteen fields in sheet order, a free field counting 0. The
// bonus is given as soon as the upper sum reaches the threshold, also while
// upper categories are still free.
[[nodiscard]] SheetSums computeSums(const std::array<int, kCategoryCount>& points, const TGameRules& rules);

