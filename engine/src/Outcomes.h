// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quintor::engine {

// Every multiset of at most five dice, numbered once for the whole engine.
// The 252 complete rolls come first (0 .. 251), then the keeps of four, three,
// two and one die, and the empty keep last (461): a keep's children (one die
// more) always have smaller numbers, its parents (one die fewer) larger ones.
class Outcomes {
public:
    static constexpr int kRolls = 252;
    static constexpr int kKeeps = 462;
    static constexpr int kEmpty = kKeeps - 1;

    [[nodiscard]] static const Outcomes& get();

    [[nodiscard]] const FaceCounts& counts(int keep) const { return m_counts[keep]; }
    [[nodiscard]] int size(int keep) const { return m_size[keep]; }
    // The keep with one more die showing face + 1; only for keeps of fewer than five.
    [[nodiscard]] const std::array<std::uint16_t, 6>& children(int keep) const
    {
        return m_children[keep - kRolls];
    }
    // Keeps with one die fewer, one for each face the keep holds.
    [[nodiscard]] const std::uint16_t* parentsBegin(int keep) const { return &m_parents[m_parentStart[keep]]; }
    [[nodiscard]] const std::uint16_t* parentsEnd(int keep) const { return &m_parents[m_parentStart[keep + 1]]; }
    // Chance of a roll of five fresh dice.
    [[nodiscard]] double probability(int roll) const { return m_probability[roll]; }
    // Dice showing face + 1, for every roll: a row per face for fast scans.
    [[nodiscard]] const std::uint8_t* faceRow(int face) const { return m_faceRows[face].data(); }
    // -1 for more than five dice.
    [[nodiscard]] int indexOf(const FaceCounts& dice) const;

private:
    Outcomes();

    std::array<FaceCounts, kKeeps> m_counts{};
    std::array<std::uint8_t, kKeeps> m_size{};
    std::array<std::array<std::uint16_t, 6>, kKeeps - kRolls> m_children{};
    std::array<std::uint16_t, kKeeps + 1> m_parentStart{};
    std::vector<std::uint16_t> m_parents;
    std::array<double, kRolls> m_probability{};
    std::array<std::array<std::uint8_t, kRolls>, 6> m_faceRows{};
    std::vector<std::int16_t> m_indexByCode;  // base-6 code of the counts
};

} // namespace quintor::engine
