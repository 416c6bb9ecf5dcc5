// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace quintor::engine {

// Numbers the states between turns: the filled categories and the upper sum,
// capped at the bonus threshold. Only upper sums that the filled upper
// categories can give get a number, which keeps the table small. The seven
// lower categories are the fastest-moving part of a number, so the states a
// lower entry leads to lie close together.
class StateSpace {
public:
    static constexpr int kLowerMasks = 128;

    StateSpace(int threshold, int diceCount);

    // The totals that entries into the upper categories of `faces` (bit f - 1
    // for face f) can give together, with any number of the dice each; those
    // above `cap` count as `cap`. Indexed 0 .. cap.
    [[nodiscard]] static std::vector<bool> upperTotals(unsigned faces, int diceCount, int cap);

    [[nodiscard]] int threshold() const { return m_threshold; }
    [[nodiscard]] int diceCount() const { return m_dice; }
    [[nodiscard]] std::size_t size() const { return m_blocks * std::size_t{kLowerMasks}; }
    [[nodiscard]] std::size_t memoryBytes() const;
    // Reachable capped upper sums for a set of filled upper categories, ascending.
    [[nodiscard]] const std::vector<int>& upperSums(unsigned upperMask) const { return m_sums[upperMask]; }
    // -1 when no game reaches the upper sum with these upper categories filled.
    [[nodiscard]] std::ptrdiff_t index(unsigned filled, int upperSum) const
    {
        if (upperSum < 0 || filled >= (1u << 13))
            return -1;
        if (upperSum > m_threshold)
            upperSum = m_threshold;
        const int block = m_block[(filled & 63u) * (m_threshold + 1) + upperSum];
        return block < 0 ? -1 : std::ptrdiff_t{block} * kLowerMasks + (filled >> 6);
    }

    // The numbers' blocks for a set of filled upper categories by capped
    // upper sum, 0 .. threshold; -1 where no game arrives. A state's number is
    // its block * kLowerMasks + (filled >> 6).
    [[nodiscard]] const int* blocks(unsigned upperMask) const
    {
        return &m_block[static_cast<std::size_t>(upperMask) * static_cast<std::size_t>(m_threshold + 1)];
    }

private:
    int m_threshold;
    int m_dice;
    std::size_t m_blocks = 0;
    std::array<std::vector<int>, 64> m_sums;
    std::vector<int> m_block;
};

} // namespace quintor::engine
