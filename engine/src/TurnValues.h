// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"
#include "Outcomes.h"
#include "StateSpace.h"

#include <algorithm>
#include <array>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quintor::engine {

// v = max(v, x), lane by lane. Compilers keep a scalar std::max scalar
// (it must pass NaN on), so the pairs of lanes are spelt out; no NaN ever
// enters these values.
template <int W>
inline void maxLanes(double* v, const double* x)
{
#if defined(__SSE2__)
    if constexpr (W % 2 == 0) {
        for (int i = 0; i < W; i += 2)
            _mm_storeu_pd(v + i, _mm_max_pd(_mm_loadu_pd(v + i), _mm_loadu_pd(x + i)));
        return;
    }
#endif
    for (int i = 0; i < W; ++i)
        v[i] = std::max(v[i], x[i]);
}

// What a turn needs besides the table: the rules, the state numbering and the
// lower categories' points of every roll.
class TurnModel {
public:
    explicit TurnModel(const Rules& rules);

    [[nodiscard]] const Rules& rules() const { return m_rules; }
    [[nodiscard]] const StateSpace& space() const { return m_space; }
    [[nodiscard]] const Outcomes& outcomes() const { return *m_outcomes; }
    [[nodiscard]] const double* lowerPoints(int category) const
    {
        return m_lowerPoints[category - kUpperCategories].data();
    }
    // The part of the remaining score that an entry of `points` into an
    // upper category adds: the points and the bonus when they cross the threshold.
    [[nodiscard]] int upperGain(int upperSum, int points) const
    {
        const int t = m_rules.bonusThreshold;
        return points + (upperSum < t && upperSum + points >= t ? m_rules.bonusPoints : 0);
    }

private:
    Rules m_rules;
    StateSpace m_space;
    const Outcomes* m_outcomes;
    std::array<std::array<double, Outcomes::kMaxRolls>, kCategories - kUpperCategories> m_lowerPoints{};
};

// The values inside one turn, for W states at once that share their filled
// categories and differ in the upper sum (one lane each): the lanes run the
// same steps, which the compiler turns into vector code. A step works on one
// buffer, whose first entries hold the value of each roll.
template <int W>
class TurnValues {
public:
    using Lanes = double[Outcomes::kMaxKeeps][W];

    TurnValues(const TurnModel& model, const double* table)
        : m_model(model)
        , m_outcomes(model.outcomes())
        , m_table(table)
    {
    }

    // Roll values when no roll is left: the best free category for each roll.
    // At least one category must be free.
    void scoreFinalRolls(unsigned filled, const int (&upperSums)[W])
    {
        const auto& outcomes = m_outcomes;
        const auto& space = m_model.space();
        const int dice = outcomes.diceCount();

        // What each free category adds for each roll: a lower one its points
        // plus the rest of the game after it, an upper one by dice of its face.
        int lowerFree = 0;
        const double* lowerPoints[kCategories - kUpperCategories];
        double lowerRest[kCategories - kUpperCategories][W];
        for (int c = kUpperCategories; c < kCategories; ++c) {
            const unsigned next = filled | (1u << c);
            if (next == filled)
                continue;
            lowerPoints[lowerFree] = m_model.lowerPoints(c);
            for (int i = 0; i < W; ++i)
                lowerRest[lowerFree][i] = m_table[space.index(next, upperSums[i])];
            ++lowerFree;
        }
        int upperFree = 0;
        const std::uint8_t* upperDice[kUpperCategories];
        double byCount[kUpperCategories][Outcomes::kMaxDice + 1][W];
        for (int c = 0; c < kUpperCategories; ++c) {
            const unsigned next = filled | (1u << c);
            if (next == filled)
                continue;
            upperDice[upperFree] = outcomes.faceRow(c);
            for (int n = 0; n <= dice; ++n) {
                const int pts = n * (c + 1);
                for (int i = 0; i < W; ++i)
                    byCount[upperFree][n][i] = m_model.upperGain(upperSums[i], pts)
                        + m_table[space.index(next, upperSums[i] + pts)];
            }
            ++upperFree;
        }

        Lanes& a = m_lanes;
        for (int r = 0; r < outcomes.rolls(); ++r) {
            double v[W];
            for (int i = 0; i < W; ++i)
                v[i] = -std::numeric_limits<double>::infinity();
            for (int j = 0; j < lowerFree; ++j) {
                const double pts = lowerPoints[j][r];
                double option[W];
                for (int i = 0; i < W; ++i)
                    option[i] = pts + lowerRest[j][i];
                maxLanes<W>(v, option);
            }
            for (int j = 0; j < upperFree; ++j)
                maxLanes<W>(v, byCount[j][upperDice[j][r]]);
            for (int i = 0; i < W; ++i)
                a[r][i] = v[i];
        }
    }

    // Keep values with one roll to go: each keep's value is the mean over the
    // faces of one more die, built up from the complete rolls.
    void averageKeeps()
    {
        const auto& outcomes = m_outcomes;
        Lanes& a = m_lanes;
        for (int k = outcomes.rolls(); k < outcomes.keeps(); ++k) {
            const auto& ch = outcomes.children(k);
            for (int i = 0; i < W; ++i)
                a[k][i] = (a[ch[0]][i] + a[ch[1]][i] + a[ch[2]][i] + a[ch[3]][i] + a[ch[4]][i]
                           + a[ch[5]][i]) * (1.0 / 6.0);
        }
    }

    // Roll values one roll earlier: the best keep within each roll, found
    // through the keeps with one die fewer. In place, so that one buffer stays
    // in the first-level cache: the parents come later in the numbering and
    // already hold their best.
    void chooseBestKeeps()
    {
        const auto& outcomes = m_outcomes;
        Lanes& a = m_lanes;
        for (int k = outcomes.keeps() - 1; k >= 0; --k) {
            double v[W];
            for (int i = 0; i < W; ++i)
                v[i] = a[k][i];
            for (auto p = outcomes.parentsBegin(k); p != outcomes.parentsEnd(k); ++p)
                maxLanes<W>(v, a[*p]);
            for (int i = 0; i < W; ++i)
                a[k][i] = v[i];
        }
    }

    // Expected roll value of all dice fresh.
    void meanOfRolls(double (&out)[W]) const
    {
        const auto& outcomes = m_outcomes;
        const Lanes& a = m_lanes;
        for (int i = 0; i < W; ++i)
            out[i] = 0.0;
        for (int r = 0; r < outcomes.rolls(); ++r)
            for (int i = 0; i < W; ++i)
                out[i] += outcomes.probability(r) * a[r][i];
    }

    // The whole turn: expected remaining score before its first roll.
    void turnStart(unsigned filled, const int (&upperSums)[W], double (&out)[W])
    {
        scoreFinalRolls(filled, upperSums);
        for (int roll = 1; roll < m_model.rules().rollsPerTurn; ++roll) {
            averageKeeps();
            chooseBestKeeps();
        }
        meanOfRolls(out);
    }

    [[nodiscard]] double value(int keep, int lane = 0) const { return m_lanes[keep][lane]; }

private:
    const TurnModel& m_model;
    const Outcomes& m_outcomes;
    const double* m_table;
    alignas(64) Lanes m_lanes;
};

} // namespace quintor::engine
