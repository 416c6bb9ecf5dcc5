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
        code = code * 7 + dice[f];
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
    int n = 0;
    int sum = 0;
    int maxEqual = 0;
    int distinct = 0;
    int run = 0;
    int longestRun = 0;
    for (int f = 0; f < 6; ++f) {
        n += dice[f];
        sum += (f + 1) * dice[f];
        maxEqual = std::max<int>(maxEqual, dice[f]);
        distinct += dice[f] > 0;
        run = dice[f] > 0 ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    // Each condition is relative to the number of dice, as on the sheet.
    switch (category) {
    case ThreeOfAKind: return maxEqual >= n - 2 ? sum : 0;
    case FourOfAKind: return maxEqual >= n - 1 ? sum : 0;
    case FullHouse:
        return (maxEqual == n - n / 2 && distinct == 2) || (n > 0 && maxEqual == n && fiveEqualIsFullHouse)
            ? 25
            : 0;
    case SmallStraight: return longestRun >= n - 1 ? 30 : 0;
    case LargeStraight: return longestRun >= n ? 40 : 0;
    case FiveOfAKind: return maxEqual >= n ? 50 : 0;
    case Chance: return sum;
    default:
        return category >= 0 && category < kUpperCategories ? (category + 1) * dice[category] : 0;
    }
}

const Outcomes& Outcomes::get(int diceCount)
{
    // Never destroyed: a build still running on another thread when the
    // process ends through exit() reads them after the static destructors.
    static const auto* const all = new std::array<Outcomes, kMaxDice>{
        Outcomes(1), Outcomes(2), Outcomes(3), Outcomes(4), Outcomes(5), Outcomes(6),
    };
    return (*all)[std::clamp(diceCount, 1, kMaxDice) - 1];
}

Outcomes::Outcomes(int diceCount)
    : m_dice(diceCount)
    , m_indexByCode(7 * 7 * 7 * 7 * 7 * 7, -1)
{
    std::vector<FaceCounts> all;
    FaceCounts current{};
    for (int size = m_dice; size >= 0; --size) {
        collect(0, size, current, all);
        if (size == m_dice)
            m_rolls = static_cast<int>(all.size());
    }
    m_keeps = static_cast<int>(all.size());
    m_counts = all;
    m_size.resize(m_keeps);
    m_children.resize(6 * static_cast<std::size_t>(m_keeps - m_rolls));

    for (int k = 0; k < m_keeps; ++k) {
        int size = 0;
        for (auto n : all[k])
            size += n;
        m_size[k] = static_cast<std::uint8_t>(size);
        m_indexByCode[codeOf(all[k])] = static_cast<std::int16_t>(k);
    }
    for (int k = m_rolls; k < m_keeps; ++k) {
        for (int f = 0; f < 6; ++f) {
            FaceCounts more = m_counts[k];
            ++more[f];
            m_children[6 * (k - m_rolls) + f] = static_cast<std::uint16_t>(indexOf(more));
        }
    }
    // The best keeps are found dice count by dice count, each count's keeps
    // grouped by their number of parents (one for each face they hold).
    std::vector<int> order(m_keeps);
    std::vector<int> faces(m_keeps);
    for (int k = 0; k < m_keeps; ++k) {
        order[k] = m_keeps - 1 - k;
        faces[k] = static_cast<int>(std::count_if(all[k].begin(), all[k].end(), [](auto n) { return n > 0; }));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return m_size[a] != m_size[b] ? m_size[a] < m_size[b] : faces[a] < faces[b];
    });
    for (int k : order) {
        m_bestOrder.push_back(static_cast<std::uint16_t>(k));
        if (m_runs.empty() || m_runs.back().parents != faces[k])
            m_runs.push_back({static_cast<std::uint16_t>(faces[k]), 0});
        ++m_runs.back().keeps;
        for (int f = 0; f < 6; ++f) {
            if (m_counts[k][f] == 0)
                continue;
            FaceCounts fewer = m_counts[k];
            --fewer[f];
            m_bestParents.push_back(static_cast<std::uint16_t>(indexOf(fewer)));
        }
    }

    constexpr int factorial[7] = {1, 1, 2, 6, 24, 120, 720};
    int sequences = 1;
    for (int d = 0; d < m_dice; ++d)
        sequences *= 6;
    m_probability.resize(m_rolls);
    for (auto& row : m_faceRows)
        row.resize(m_rolls);
    for (int r = 0; r < m_rolls; ++r) {
        int orderings = factorial[m_dice];
        for (int f = 0; f < 6; ++f) {
            orderings /= factorial[m_counts[r][f]];
            m_faceRows[f][r] = m_counts[r][f];
        }
        m_probability[r] = orderings / double(sequences);
    }
    m_shape = {m_rolls, m_keeps, m_children.data(), m_probability.data(), m_bestOrder.data(), m_bestParents.data(),
               m_runs.data(), static_cast<int>(m_runs.size())};
}

int Outcomes::indexOf(const FaceCounts& dice) const
{
    int size = 0;
    for (auto n : dice)
        size += n;
    if (size > m_dice)
        return -1;
    return m_indexByCode[codeOf(dice)];
}

} // namespace quintor::engine
