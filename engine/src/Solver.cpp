// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

namespace quintor::engine {

namespace {

// Upper sums whose states have the same values: one of each kind is solved,
// the others copy it. What the upper sum still decides is only whether the
// bonus comes, that is whether the points still to come in the open upper
// categories reach the threshold. Two sums are alike when no total those
// categories can give lies between the two shortfalls; the sums from which the
// bonus is out of reach are all alike, and with no bonus every sum is.
struct UpperSums {
    std::vector<int> solved;
    std::vector<std::pair<int, int>> copies;  // sum, the solved sum it copies
};

std::vector<UpperSums> groupUpperSums(const StateSpace& space, const Rules& rules)
{
    const int threshold = space.threshold();
    const int most = 21 * space.diceCount();
    std::vector<UpperSums> groups(64);
    for (unsigned upper = 0; upper < 64; ++upper) {
        const std::vector<bool> totals = StateSpace::upperTotals(~upper & 63u, space.diceCount(), most);
        // A sum's kind: the least total of the open categories that reaches
        // the threshold from it, or none.
        const auto kind = [&](int sum) {
            if (rules.bonusPoints == 0)
                return 0;
            for (int t = std::max(threshold - sum, 0); t <= most; ++t)
                if (totals[t])
                    return t;
            return -1;
        };
        auto& group = groups[upper];
        std::vector<std::pair<int, int>> firstOfKind;  // kind, sum
        for (int s : space.upperSums(upper)) {
            const int k = kind(s);
            const auto seen = std::find_if(firstOfKind.begin(), firstOfKind.end(),
                                           [k](const auto& first) { return first.first == k; });
            if (seen == firstOfKind.end()) {
                firstOfKind.emplace_back(k, s);
                group.solved.push_back(s);
            } else {
                group.copies.emplace_back(s, seen->second);
            }
        }
    }
    return groups;
}

// The states of one number of filled categories that are solved, in a row:
// each set of filled categories with its solved upper sums in turn. Threads
// take them a lane group at a time, by their place in the row.
struct Layer {
    std::vector<unsigned> masks;
    std::vector<std::size_t> starts;  // place of each set's first state; then the count of all

    Layer(std::vector<unsigned> layerMasks, const std::vector<UpperSums>& groups)
        : masks(std::move(layerMasks))
    {
        starts.reserve(masks.size() + 1);
        std::size_t states = 0;
        for (unsigned filled : masks) {
            starts.push_back(states);
            states += groups[filled & 63u].solved.size();
        }
        starts.push_back(states);
    }

    [[nodiscard]] std::size_t states() const { return starts.back(); }
};

// The lanes from place `first` on; lanes past the row repeat its last state.
// Never throws: the threads' meetings could not be kept after an exception.
void solveGroup(TurnValues& turn, const StateSpace& space, const std::vector<UpperSums>& groups, const Layer& layer,
                std::size_t first, double* table) noexcept
{
    const auto lanes = static_cast<std::size_t>(turn.lanes());
    const std::size_t count = std::min(lanes, layer.states() - first);
    std::size_t set = static_cast<std::size_t>(std::upper_bound(layer.starts.begin(), layer.starts.end(), first)
                                               - layer.starts.begin())
        - 1;
    std::size_t at = first - layer.starts[set];
    unsigned filled[FinalOptions::kMaxLanes] = {};
    int sums[FinalOptions::kMaxLanes] = {};
    for (std::size_t i = 0; i < lanes; ++i) {
        if (i >= count) {
            filled[i] = filled[count - 1];
            sums[i] = sums[count - 1];
            continue;
        }
        while (at == groups[layer.masks[set] & 63u].solved.size()) {
            ++set;
            at = 0;
        }
        filled[i] = layer.masks[set];
        sums[i] = groups[filled[i] & 63u].solved[at++];
    }
    double out[FinalOptions::kMaxLanes];
    turn.turnStart(filled, sums, out);
    for (std::size_t i = 0; i < count; ++i)
        table[space.index(filled[i], sums[i])] = out[i];
}

// The states that copy a solved one, once that is.
void copyAlike(const StateSpace& space, const std::vector<UpperSums>& groups, const Layer& layer, double* table)
{
    for (unsigned filled : layer.masks)
        for (const auto& [s, from] : groups[filled & 63u].copies)
            table[space.index(filled, s)] = table[space.index(filled, from)];
}

} // namespace

Table::Table(const Rules& rules, Numbers values)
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
    // Each number is written once: the full sheet's here, the others as solved.
    Numbers values(space.size());
    for (int s : space.upperSums(63))
        values[static_cast<std::size_t>(space.index(kAllFilled, s))] = 0.0;
    const auto groups = groupUpperSums(space, rules);

    std::vector<std::vector<unsigned>> masks(kCategories + 1);
    for (unsigned filled = 0; filled < kAllFilled; ++filled)
        masks[std::popcount(filled)].push_back(filled);
    std::vector<Layer> layers;
    layers.reserve(kCategories);
    for (int filledCount = 0; filledCount < kCategories; ++filledCount)
        layers.emplace_back(std::move(masks[filledCount]), groups);

    // The threads live for the whole build and meet twice a layer: when this
    // thread has readied it, and when it is solved. Between the meetings only
    // this thread writes what they share.
    const Layer* layer = nullptr;
    std::size_t laneGroups = 0;
    std::atomic<std::size_t> next{0};
    bool finished = false;
    const auto lanes = static_cast<std::size_t>(kernel.lanes);
    const auto work = [&](TurnValues& turn) noexcept {
        for (std::size_t g; !cancelled() && (g = next.fetch_add(1, std::memory_order_relaxed)) < laneGroups;)
            solveGroup(turn, space, groups, *layer, g * lanes, values.data());
    };
    // Every thread's memory comes from this one: a thread that allocates gets
    // a heap of its own, which stays in memory after the build.
    threads = std::clamp(threads, 1u, 256u);
    std::vector<std::unique_ptr<TurnValues>> turns;
    for (unsigned i = 0; i < threads; ++i)
        turns.push_back(std::make_unique<TurnValues>(model, values.data(), kernel));
    std::barrier meeting(static_cast<std::ptrdiff_t>(threads));
    const auto helper = [&](TurnValues& turn) {
        for (;;) {
            meeting.arrive_and_wait();
            if (finished)
                return;
            work(turn);
            meeting.arrive_and_wait();
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(helper, std::ref(*turns[i]));
        } catch (...) {
            meeting.arrive_and_drop();  // fewer threads only make the build slower
        }
    }
    // However this thread leaves, the helpers are waiting for a layer: let them go.
    struct Release {
        bool& finished;
        std::barrier<>& meeting;
        ~Release()
        {
            finished = true;
            meeting.arrive_and_wait();
        }
    } release{finished, meeting};

    std::size_t done = 0;
    for (int filledCount = kCategories - 1; filledCount >= 0; --filledCount) {
        layer = &layers[static_cast<std::size_t>(filledCount)];
        laneGroups = (layer->states() + lanes - 1) / lanes;
        next.store(0, std::memory_order_relaxed);
        meeting.arrive_and_wait();
        work(*turns[0]);
        meeting.arrive_and_wait();
        if (cancelled())
            throw BuildCancelled();
        copyAlike(space, groups, *layer, values.data());
        done += layer->masks.size();
        if (control.report != nullptr)
            control.report(control.user, static_cast<double>(done) / kAllFilled);
    }
    return Table(rules, std::move(values));
}

} // namespace quintor::engine
