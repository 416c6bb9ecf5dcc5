// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "StateSpace.h"

#include <algorithm>

namespace quintor::engine {

std::vector<bool> StateSpace::upperTotals(unsigned faces, int diceCount, int cap)
{
    std::vector<bool> reached(static_cast<std::size_t>(cap) + 1, false);
    reached[0] = true;
    for (int face = 1; face <= 6; ++face) {
        if (!(faces & (1u << (face - 1))))
            continue;
        std::vector<bool> next(reached.size(), false);
        for (int s = 0; s <= cap; ++s)
            if (reached[s])
                for (int n = 0; n <= diceCount; ++n)
                    next[std::min(s + n * face, cap)] = true;
        reached = std::move(next);
    }
    return reached;
}

StateSpace::StateSpace(int threshold, int diceCount)
    : m_threshold(std::max(threshold, 0))
    , m_dice(std::max(diceCount, 0))
    , m_block(64 * static_cast<std::size_t>(m_threshold + 1), -1)
{
    const int width = m_threshold + 1;
    int block = 0;
    for (unsigned upper = 0; upper < 64; ++upper) {
        const std::vector<bool> reached = upperTotals(upper, m_dice, m_threshold);
        for (int s = 0; s < width; ++s) {
            if (reached[s]) {
                m_sums[upper].push_back(s);
                m_block[upper * width + s] = block++;
            }
        }
    }
    m_blocks = static_cast<std::size_t>(block);
}

std::size_t StateSpace::memoryBytes() const
{
    std::size_t bytes = sizeof(*this) + m_block.capacity() * sizeof(int);
    for (const auto& sums : m_sums)
        bytes += sums.capacity() * sizeof(int);
    return bytes;
}

} // namespace quintor::engine
