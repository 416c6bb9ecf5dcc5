// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <span>
#include <string_view>

// The choices the rule settings offer, shared by the options dialog and the
// board. Lists are in the order the dialog shows them; an index into a list
// is an item index of its combo box.

// Upper-section sums from which the bonus is given. The last one is 104, not
// 105: do not "correct" it.
inline constexpr std::array<int, 11> BonusThresholds = {21, 27, 33, 42, 48, 54, 63, 69, 75, 84, 104};

// Bonus points offered.
inline constexpr std::array<int, 9> kBonusPointChoices = {0, 10, 20, 30, 32, 35, 40, 50, 100};

// Position of threshold in BonusThresholds; -1 when it is not listed.
[[nodiscard]] int bonusThresholdIndex(int threshold);

// The captions of the seven lower-section buttons (Dreierpasch ... Chance)
// for this many dice, with their access keys. With few dice some categories
// are met by any throw, so their captions name what they pay instead.
// diceCount is clamped into 1 to 6.
[[nodiscard]] std::span<const std::string_view, 7> lowerCaptions(int diceCount);
