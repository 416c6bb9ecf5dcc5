// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quintor::engine {

// Every multiset of at most n dice, numbered once for the whole engine per
// dice count. The complete rolls come first, then the keeps of one die fewer,
// and so on, the empty keep last: a keep's children (one die more) always have
// smaller numbers, its parents (one die fewer) larger ones.
class Outcomes {
public:
    static constexpr int kMaxDice = Rules::kMaxDice;
    static constexpr int kMaxRolls = 462;  // rolls of six dice
    static constexpr int kMaxKeeps = 924;  // multisets of at most six dice

    // diceCount 1 .. kMaxDice.
    [[nodiscard]] static const Outcomes& get(int diceCount);

    [[nodiscard]] int diceCount() const { return m_dice; }
    [[nodiscard]] int rolls() const { return m_rolls; }
    [[nodiscard]] int keeps() const { return m_keeps; }
    [[nodiscard]] int empty() const { return m_keeps - 1; }

    [[nodiscard]] const FaceCounts& counts(int keep) const { return m_counts[keep]; }
    [[nodiscard]] int size(int keep) const { return m_size[keep]; }
    // The keep with one more die showing face + 1; only for keeps short of a roll.
    [[nodiscard]] const std::array<std::uint16_t, 6>& children(int keep) const
    {
        return m_children[keep - m_rolls];
    }
    // Keeps with one die fewer, one for each face the keep holds.
    [[nodiscard]] const std::uint16_t* parentsBegin(int keep) const { return &m_parents[m_parentStart[keep]]; }
    [[nodiscard]] const std::uint16_t* parentsEnd(int keep) const { return &m_parents[m_parentStart[keep + 1]]; }
    // Chance of a roll of all dice fresh.
    [[nodiscard]] double probability(int roll) const { return m_probability[roll]; }
    // Dice showing face + 1, for every roll: a row per face for fast scans.
    [[nodiscard]] const std::uint8_t* faceRow(int face) const { return m_faceRows[face].data(); }
    // -1 for more dice than the count.
    [[nodiscard]] int indexOf(const FaceCounts& dice) const;

private:
    explicit Outcomes(int diceCount);

    int m_dice;
    int m_rolls = 0;
    int m_keeps = 0;
    std::vector<FaceCounts> m_counts;
    std::vector<std::uint8_t> m_size;
    std::vector<std::array<std::uint16_t, 6>> m_children;
    std::vector<std::uint16_t> m_parentStart;
    std::vector<std::uint16_t> m_parents;
    std::vector<double> m_probability;
    std::array<std::vector<std::uint8_t>, 6> m_faceRows;
    std::vector<std::int16_t> m_indexByCode;  // base-7 code of the counts
};

} // namespace quintor::engine
