// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <span>

// Statistics of the dice in play. Faces outside 1 to 6 are not counted; the
// board never holds such faces, but the functions stay total.
class DiceCounts {
public:
    explicit DiceCounts(std::span<const int> faces);

    [[nodiscard]] int diceCount() const { return m_dice; }
    [[nodiscard]] int count(int value) const;       // dice showing value
    [[nodiscard]] int SumOfValue(int value) const;  // value * count(value)
    [[nodiscard]] int SumOfDice() const;
    [[nodiscard]] int MaxEqual() const;
    // Longest stretch of consecutive values each shown at least once; of two
    // equally long stretches the lower one counts.
    [[nodiscard]] int LongestRun() const;
    [[nodiscard]] int LongestRunStart() const;
    [[nodiscard]] int distinctValues() const;
    [[nodiscard]] bool IsFullHouse(bool quintorIsFullHouse) const;

private:
    std::array<int, 7> m_count{};  // index 1..6
    int m_dice = 0;
    int m_runLength = 0;
    int m_runStart = 0;
};
