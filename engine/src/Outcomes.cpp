// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Outcomes.h"

#include <algorithm>

namespace quintor::engine {

namespace {

int codeOf(const FaceCounts& dice)
{
    int code = 0;
    for (int f = 5; f >= 0; --f)
        code = code * 6 + dice[f];
    return code;
}

void collect(int face, int left, FaceCounts& current, std::vector<FaceCounts>& out)
{
    if (face == 5) {
        current[5] = static_cast<std::uint8_t>(left);
        out.push_back(current);
        return;
    }
    for (int n = left; n >= 0; --n) {
        current[face] = static_cast<std::uint8_t>(n);
        collect(face + 1, left - n, current, out);
    }
}

} // namespace

int points(int category, const FaceCounts& dice, bool fiveEqualIsFullHouse)
{
    int sum = 0;
    int maxEqual = 0;
    int distinct = 0;
    int run = 0;
    int longestRun = 0;
    for (int f = 0; f < 6; ++f) {
        sum += (f + 1) * dice[f];
        maxEqual = std::max<int>(maxEqual, dice[f]);
        distinct += dice[f] > 0;
        run = dice[f] > 0 ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    switch (category) {
    case ThreeOfAKind: return maxEqual >= 3 ? sum : 0;
    case FourOfAKind: return maxEqual >= 4 ? sum : 0;
    case FullHouse:
        return (maxEqual == 3 && distinct == 2) || (maxEqual == 5 && fiveEqualIsFullHouse) ? 25 : 0;
    case SmallStraight: return longestRun >= 4 ? 30 : 0;
    case LargeStraight: return longestRun >= 5 ? 40 : 0;
    case FiveOfAKind: return maxEqual == 5 ? 50 : 0;
    case Chance: return sum;
    default:
        return category >= 0 && category < kUpperCategories ? (category + 1) * dice[category] : 0;
    }
}

const Outcomes& Outcomes::get()
{
    static const Outcomes outcomes;
    return outcomes;
}

Outcomes::Outcomes()
    : m_indexByCode(6 * 6 * 6 * 6 * 6 * 6, -1)
{
    std::vector<FaceCounts> all;
    FaceCounts current{};
    for (int size = 5; size >= 0; --size)
        collect(0, size, current, all);

    for (int k = 0; k < kKeeps; ++k) {
        m_counts[k] = all[k];
        int size = 0;
        for (auto n : all[k])
            size += n;
        m_size[k] = static_cast<std::uint8_t>(size);
        m_indexByCode[codeOf(all[k])] = static_cast<std::int16_t>(k);
    }
    for (int k = kRolls; k < kKeeps; ++k) {
        for (int f = 0; f < 6; ++f) {
            FaceCounts more = m_counts[k];
            ++more[f];
            m_children[k - kRolls][f] = static_cast<std::uint16_t>(indexOf(more));
        }
    }
    for (int k = 0; k < kKeeps; ++k) {
        m_parentStart[k] = static_cast<std::uint16_t>(m_parents.size());
        for (int f = 0; f < 6; ++f) {
            if (m_counts[k][f] == 0)
                continue;
            FaceCounts fewer = m_counts[k];
            --fewer[f];
            m_parents.push_back(static_cast<std::uint16_t>(indexOf(fewer)));
        }
    }
    m_parentStart[kKeeps] = static_cast<std::uint16_t>(m_parents.size());

    constexpr int factorial[6] = {1, 1, 2, 6, 24, 120};
    for (int r = 0; r < kRolls; ++r) {
        int orderings = factorial[5];
        for (int f = 0; f < 6; ++f) {
            orderings /= factorial[m_counts[r][f]];
            m_faceRows[f][r] = m_counts[r][f];
        }
        m_probability[r] = orderings / 7776.0;
    }
}

int Outcomes::indexOf(const FaceCounts& dice) const
{
    int size = 0;
    for (auto n : dice)
        size += n;
    if (size > 5)
        return -1;
    return m_indexByCode[codeOf(dice)];
}

} // namespace quintor::engine
