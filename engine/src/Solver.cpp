// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace quintor::engine {

namespace {

// Upper sums whose states have the same values: one of them is solved, the
// others copy it. All sums from which the bonus is out of reach do, and with
// no bonus every sum does.
struct UpperSums {
    std::vector<int> solved;
    std::vector<int> copies;  // of solved.front()
};

std::vector<UpperSums> groupUpperSums(const StateSpace& space, const Rules& rules)
{
    std::vector<UpperSums> groups(64);
    for (unsigned upper = 0; upper < 64; ++upper) {
        int open = 0;
        for (int face = 1; face <= 6; ++face)
            if (!(upper & (1u << (face - 1))))
                open += space.diceCount() * face;
        auto& group = groups[upper];
        for (int s : space.upperSums(upper)) {
            const bool same = rules.bonusPoints == 0
                || (s + open < space.threshold() && !group.solved.empty()
                    && group.solved.front() + open < space.threshold());
            (same && !group.solved.empty() ? group.copies : group.solved).push_back(s);
        }
    }
    return groups;
}

// The states of one number of filled categories: those solved, in order and
// padded with the last to whole lane groups, and those that copy one of them.
struct Layer {
    std::vector<unsigned> filled;
    std::vector<int> upperSums;
    std::size_t solved = 0;
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // to, from
};

Layer layerStates(const std::vector<unsigned>& masks, const StateSpace& space,
                  const std::vector<UpperSums>& groups, int lanes)
{
    Layer layer;
    for (unsigned filled : masks) {
        const UpperSums& group = groups[filled & 63u];
        for (int s : group.solved) {
            layer.filled.push_back(filled);
            layer.upperSums.push_back(s);
        }
        const auto from = static_cast<std::size_t>(space.index(filled, group.solved.front()));
        for (int s : group.copies)
            layer.copies.emplace_back(static_cast<std::size_t>(space.index(filled, s)), from);
    }
    layer.solved = layer.filled.size();
    while (layer.filled.size() % static_cast<std::size_t>(lanes) != 0) {
        layer.filled.push_back(layer.filled.back());
        layer.upperSums.push_back(layer.upperSums.back());
    }
    return layer;
}

void solveGroup(TurnValues& turn, const StateSpace& space, const Layer& layer, std::size_t first,
                double* table)
{
    double out[FinalOptions::kMaxLanes];
    turn.turnStart(&layer.filled[first], &layer.upperSums[first], out);
    const std::size_t end = std::min(first + static_cast<std::size_t>(turn.lanes()), layer.solved);
    for (std::size_t i = first; i < end; ++i)
        table[space.index(layer.filled[i], layer.upperSums[i])] = out[i - first];
}

} // namespace

Table::Table(const Rules& rules, std::vector<double> values)
    : m_model(rules)
    , m_values(std::move(values))
{
    if (!rules.valid())
        throw std::invalid_argument("invalid rules");
    if (m_model.space().size() != m_values.size())
        throw std::invalid_argument("table size does not fit the rules");
}

double Table::value(unsigned filled, int upperSum) const
{
    const auto i = m_model.space().index(filled, upperSum);
    return i < 0 ? std::nan("") : m_values[static_cast<std::size_t>(i)];
}

std::size_t Table::memoryBytes() const
{
    return sizeof(*this) + m_values.capacity() * sizeof(double) + m_model.space().memoryBytes();
}

Table buildTable(const Rules& rules, unsigned threads)
{
    return buildTable(rules, threads, BuildControl{});
}

Table buildTable(const Rules& rules, unsigned threads, const BuildControl& control)
{
    return buildTable(rules, threads, control, fastestKernel());
}

Table buildTable(const Rules& rules, unsigned threads, const BuildControl& control, const TurnKernel& kernel)
{
    const auto cancelled = [&control] { return cancelRequested(control.cancel); };
    if (cancelled())
        throw BuildCancelled();
    if (!rules.valid())
        throw std::invalid_argument("invalid rules");
    const TurnModel model(rules);
    const StateSpace& space = model.space();
    std::vector<double> values(space.size(), 0.0);
    const auto groups = groupUpperSums(space, rules);

    std::vector<std::vector<unsigned>> masks(kCategories + 1);
    for (unsigned filled = 0; filled < kAllFilled; ++filled)
        masks[std::popcount(filled)].push_back(filled);

    threads = std::clamp(threads, 1u, 256u);
    std::vector<std::unique_ptr<TurnValues>> turns;
    for (unsigned i = 0; i < threads; ++i)
        turns.push_back(std::make_unique<TurnValues>(model, values.data(), kernel));

    const auto lanes = static_cast<std::size_t>(kernel.lanes);
    std::size_t done = 0;
    for (int filledCount = kCategories - 1; filledCount >= 0; --filledCount) {
        const Layer layer = layerStates(masks[filledCount], space, groups, kernel.lanes);
        const std::size_t laneGroups = layer.filled.size() / lanes;
        std::atomic<std::size_t> next{0};
        auto work = [&](TurnValues& turn) {
            for (std::size_t g; !cancelled() && (g = next.fetch_add(1, std::memory_order_relaxed)) < laneGroups;)
                solveGroup(turn, space, layer, g * lanes, values.data());
        };
        std::vector<std::jthread> helpers;
        const std::size_t wanted = std::min<std::size_t>(threads, laneGroups);
        for (std::size_t i = 1; i < wanted; ++i) {
            try {
                helpers.emplace_back(work, std::ref(*turns[i]));
            } catch (const std::system_error&) {
                break;  // fewer threads only make it slower
            }
        }
        work(*turns[0]);
        helpers.clear();
        if (cancelled())
            throw BuildCancelled();
        for (const auto& [to, from] : layer.copies)
            values[to] = values[from];
        done += masks[filledCount].size();
        if (control.report != nullptr)
            control.report(control.user, static_cast<double>(done) / kAllFilled);
    }
    return Table(rules, std::move(values));
}

} // namespace quintor::engine
