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

namespace quintor::engine {

namespace {

constexpr int kLanes = 4;

// Upper sums from which the bonus is out of reach all lead to the same value:
// one of them is solved, the others copy it.
struct UpperSums {
    std::vector<int> solved;
    std::vector<int> copies;  // of solved.front()
};

std::vector<UpperSums> groupUpperSums(const StateSpace& space)
{
    std::vector<UpperSums> groups(64);
    for (unsigned upper = 0; upper < 64; ++upper) {
        int open = 0;
        for (int face = 1; face <= 6; ++face)
            if (!(upper & (1u << (face - 1))))
                open += space.diceCount() * face;
        auto& group = groups[upper];
        for (int s : space.upperSums(upper)) {
            const bool hopeless = s + open < space.threshold();
            if (hopeless && !group.solved.empty() && group.solved.front() + open < space.threshold())
                group.copies.push_back(s);
            else
                group.solved.push_back(s);
        }
    }
    return groups;
}

// Every state with these categories filled, kLanes at a time.
void solveFilled(TurnValues<kLanes>& turn, const StateSpace& space, const UpperSums& group,
                 double* table, unsigned filled)
{
    const auto& sums = group.solved;
    const int count = static_cast<int>(sums.size());
    for (int first = 0; first < count; first += kLanes) {
        int lanes[kLanes];
        for (int i = 0; i < kLanes; ++i)
            lanes[i] = sums[std::min(first + i, count - 1)];
        double out[kLanes];
        turn.turnStart(filled, lanes, out);
        for (int i = 0; i < kLanes && first + i < count; ++i)
            table[space.index(filled, lanes[i])] = out[i];
    }
    for (int s : group.copies)
        table[space.index(filled, s)] = table[space.index(filled, sums.front())];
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
    const auto cancelled = [&control] { return cancelRequested(control.cancel); };
    if (cancelled())
        throw BuildCancelled();
    if (!rules.valid())
        throw std::invalid_argument("invalid rules");
    const TurnModel model(rules);
    const StateSpace& space = model.space();
    std::vector<double> values(space.size(), 0.0);
    const auto groups = groupUpperSums(space);

    std::vector<std::vector<unsigned>> layers(kCategories + 1);
    for (unsigned filled = 0; filled < kAllFilled; ++filled)
        layers[std::popcount(filled)].push_back(filled);

    threads = std::clamp(threads, 1u, 256u);
    std::vector<std::unique_ptr<TurnValues<kLanes>>> turns;
    for (unsigned i = 0; i < threads; ++i)
        turns.push_back(std::make_unique<TurnValues<kLanes>>(model, values.data()));

    std::size_t done = 0;
    for (int layer = kCategories - 1; layer >= 0; --layer) {
        const auto& masks = layers[layer];
        std::atomic<std::size_t> next{0};
        auto work = [&](TurnValues<kLanes>& turn) {
            for (std::size_t t; !cancelled()
                 && (t = next.fetch_add(1, std::memory_order_relaxed)) < masks.size();)
                solveFilled(turn, space, groups[masks[t] & 63u], values.data(), masks[t]);
        };
        std::vector<std::jthread> helpers;
        const std::size_t wanted = std::min<std::size_t>(threads, masks.size());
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
        done += masks.size();
        if (control.report != nullptr)
            control.report(control.user, static_cast<double>(done) / kAllFilled);
    }
    return Table(rules, std::move(values));
}

} // namespace quintor::engine
