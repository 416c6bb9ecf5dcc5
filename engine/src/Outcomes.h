// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"
#include "TurnKernel.h"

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
    // The shape points into the object's own arrays.
    Outcomes(const Outcomes&) = delete;
    Outcomes& operator=(const Outcomes&) = delete;

    [[nodiscard]] int diceCount() const { return m_dice; }
    [[nodiscard]] int rolls() const { return m_rolls; }
    [[nodiscard]] int keeps() const { return m_keeps; }
    [[nodiscard]] int empty() const { return m_keeps - 1; }

    [[nodiscard]] const FaceCounts& counts(int keep) const { return m_counts[keep]; }
    [[nodiscard]] int size(int keep) const { return m_size[keep]; }
    // Dice showing face + 1, for every roll: a row per face for fast scans.
    [[nodiscard]] const std::uint8_t* faceRow(int face) const { return m_faceRows[face].data(); }
    // The numbering as the turn kernels read it: a keep's children (one die
    // more, by face) and parents (one die fewer, one for each face it holds),
    // and the chance of each roll of all dice fresh.
    [[nodiscard]] const TurnShape& shape() const { return m_shape; }
    // -1 for more dice than the count.
    [[nodiscard]] int indexOf(const FaceCounts& dice) const;

private:
    explicit Outcomes(int diceCount);

    int m_dice;
    int m_rolls = 0;
    int m_keeps = 0;
    std::vector<FaceCounts> m_counts;
    std::vector<std::uint8_t> m_size;
    std::vector<std::uint16_t> m_children;
    std::vector<std::uint16_t> m_bestOrder;
    std::vector<std::uint16_t> m_bestParents;
    std::vector<ParentRun> m_runs;
    std::vector<double> m_probability;
    std::array<std::vector<std::uint8_t>, 6> m_faceRows;
    std::vector<std::int16_t> m_indexByCode;  // base-7 code of the counts
    TurnShape m_shape{};
};

} // namespace quintor::engine
