// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"
#include "Outcomes.h"
#include "StateSpace.h"
#include "TurnKernel.h"
#include "Numbers.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quintor::engine {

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
    // The sets of lower categories (bit c - kUpperCategories) in which some
    // roll scores, and the number of each roll's set.
    [[nodiscard]] const std::vector<unsigned>& lowerPatterns() const { return m_patterns; }
    [[nodiscard]] const std::uint8_t* patternOfRoll() const { return m_patternOfRoll.data(); }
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
    std::vector<unsigned> m_patterns;
    std::vector<std::uint8_t> m_patternOfRoll;
};

// The kernel for the widest vectors this CPU runs, and every kernel it runs
// (the baseline first), for tests and benchmarks that compare them.
[[nodiscard]] const TurnKernel& fastestKernel();
[[nodiscard]] std::vector<const TurnKernel*> supportedKernels();

// The values inside one turn, for as many states between turns as the kernel
// has lanes (one each). The lanes run the same steps, which the kernel turns
// into vector code; states with other filled categories may share a pass, as
// each lane sees minus infinity for a category filled in its own state. A step
// works on one buffer, whose first entries hold the value of each roll.
class TurnValues {
public:
    TurnValues(const TurnModel& model, const double* table, const TurnKernel& kernel);
    TurnValues(const TurnValues&) = delete;
    TurnValues& operator=(const TurnValues&) = delete;

    [[nodiscard]] int lanes() const { return m_kernel.lanes; }
    // Roll values when no roll is left: the best free category for each roll.
    // One state per lane; at least one category must be free in each.
    void scoreFinalRolls(const unsigned* filled, const int* upperSums) noexcept;
    void averageKeeps() noexcept { m_kernel.averageKeeps(m_shape, m_buffer); }
    void chooseBestKeeps() noexcept { m_kernel.chooseBestKeeps(m_shape, m_buffer); }
    // The whole turn: expected remaining score before its first roll, by lane.
    void turnStart(const unsigned* filled, const int* upperSums, double* out) noexcept;

    [[nodiscard]] double value(int keep, int lane = 0) const
    {
        return m_buffer[keep * m_kernel.lanes + lane];
    }

private:
    const TurnModel& m_model;
    const TurnShape& m_shape;
    const double* m_table;
    const TurnKernel& m_kernel;
    FinalOptions m_options{};
    Numbers m_storage;
    double* m_buffer;  // in m_storage, on a cache line's start like the kernel's widest loads
};

} // namespace quintor::engine
