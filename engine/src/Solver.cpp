// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <array>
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

// The sums of one set of filled upper categories that are solved, each with
// the sums that copy it.
struct SolvedSums {
    std::vector<int> sums;
    std::vector<std::vector<int>> copies;  // by place in sums
};

std::vector<SolvedSums> solvedSums(const std::vector<UpperSums>& groups)
{
    std::vector<SolvedSums> out(groups.size());
    for (std::size_t upper = 0; upper < groups.size(); ++upper) {
        out[upper].sums = groups[upper].solved;
        out[upper].copies.resize(out[upper].sums.size());
        for (const auto& [s, from] : groups[upper].copies) {
            const auto at = std::find(out[upper].sums.begin(), out[upper].sums.end(), from);
            out[upper].copies[static_cast<std::size_t>(at - out[upper].sums.begin())].push_back(s);
        }
    }
    return out;
}

// The lower categories' masks by number of filled ones, ascending.
using LowerMasks = std::array<std::vector<unsigned>, kCategories - kUpperCategories + 1>;

LowerMasks lowerMasksByCount()
{
    LowerMasks masks;
    for (unsigned lower = 0; lower < StateSpace::kLowerMasks; ++lower)
        masks[static_cast<std::size_t>(std::popcount(lower))].push_back(lower);
    return masks;
}

// The states of one number of filled categories that are solved, in a row:
// by filled upper categories, then filled lower ones, then solved upper sum.
// So the lanes of a group mostly share their filled categories, and a turn
// has few options to weigh beyond each state's own (the categories free in
// some lane). Threads take them a lane group at a time, by their place in the row.
struct Layer {
    // The states of one set of filled upper categories.
    struct Part {
        unsigned upper;
        unsigned lowerCount;
        std::size_t start;  // place of its first state
    };
    std::vector<Part> parts;
    std::size_t states = 0;
    std::size_t masks = 0;  // sets of filled categories

    Layer(int filledCount, const std::vector<SolvedSums>& solved, const LowerMasks& lower)
    {
        for (unsigned upper = 0; upper < 64; ++upper) {
            const int lowerCount = filledCount - std::popcount(upper);
            if (lowerCount < 0 || lowerCount > kCategories - kUpperCategories)
                continue;
            const std::size_t row = lower[static_cast<std::size_t>(lowerCount)].size();
            masks += row;
            parts.push_back({upper, static_cast<unsigned>(lowerCount), states});
            states += row * solved[upper].sums.size();
        }
    }
};

// The lanes from place `first` on; lanes past the row repeat its last state.
// Each value also goes to the upper sums that copy its state.
void solveGroup(TurnValues& turn, const StateSpace& space, const std::vector<SolvedSums>& solved,
                const LowerMasks& lower, const Layer& layer, std::size_t first, double* table) noexcept
{
    const auto lanes = static_cast<std::size_t>(turn.lanes());
    const std::size_t count = std::min(lanes, layer.states - first);
    auto part = std::upper_bound(layer.parts.begin(), layer.parts.end(), first,
                                 [](std::size_t place, const Layer::Part& p) { return place < p.start; })
        - 1;
    std::size_t row = solved[part->upper].sums.size();
    std::size_t lowerPlace = (first - part->start) / row;
    std::size_t at = (first - part->start) % row;
    unsigned filled[FinalOptions::kMaxLanes] = {};
    int sums[FinalOptions::kMaxLanes] = {};
    const std::vector<int>* copies[FinalOptions::kMaxLanes] = {};
    for (std::size_t i = 0; i < lanes; ++i) {
        if (i >= count) {
            filled[i] = filled[count - 1];
            sums[i] = sums[count - 1];
            continue;
        }
        if (at == row) {
            at = 0;
            if (++lowerPlace == lower[part->lowerCount].size()) {
                ++part;
                row = solved[part->upper].sums.size();
                lowerPlace = 0;
            }
        }
        const SolvedSums& own = solved[part->upper];
        filled[i] = part->upper | lower[part->lowerCount][lowerPlace] << 6;
        sums[i] = own.sums[at];
        copies[i] = &own.copies[at++];
    }
    double out[FinalOptions::kMaxLanes];
    turn.turnStart(filled, sums, out);
    for (std::size_t i = 0; i < count; ++i) {
        table[space.index(filled[i], sums[i])] = out[i];
        for (int copy : *copies[i])
            table[space.index(filled[i], copy)] = out[i];
    }
}

void pause() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

Operations essentialOperations(const Rules& rules)
{
    if (!rules.valid())
        return {};
    const TurnModel model(rules);
    const StateSpace& space = model.space();
    const TurnShape& shape = model.outcomes().shape();
    const auto groups = groupUpperSums(space, rules);
    // The last roll: each free upper category a maximum, each free lower one
    // that scores with the roll an addition and a maximum, and per pattern
    // of scoring categories a maximum for each free one that does not.
    const auto& patterns = model.lowerPatterns();
    std::array<double, StateSpace::kLowerMasks> lastAdditions{};
    std::array<double, StateSpace::kLowerMasks> lastMaxima{};
    for (unsigned free = 0; free < StateSpace::kLowerMasks; ++free) {
        for (int r = 0; r < shape.rolls; ++r)
            lastAdditions[free] += std::popcount(patterns[model.patternOfRoll()[r]] & free);
        lastMaxima[free] = lastAdditions[free];
        for (unsigned pattern : patterns)
            lastMaxima[free] += std::popcount(~pattern & free);
    }
    // Each earlier roll: five additions and a product for the mean of each
    // keep short of all the dice, a maximum for each parent of a keep; then
    // a product and an addition for each roll of the turn's start.
    double parents = 0;
    for (int r = 0; r < shape.runCount; ++r)
        parents += shape.runs[r].keeps * shape.runs[r].parents;
    const int earlier = rules.rollsPerTurn - 1;
    const double means = shape.keeps - shape.rolls;
    Operations total;
    for (unsigned filled = 0; filled < kAllFilled; ++filled) {
        const auto solved = static_cast<double>(groups[filled & 63u].solved.size());
        const unsigned freeLower = ~(filled >> 6) & 127u;
        const int freeUpper = std::popcount(~filled & 63u);
        total.additions += solved * (lastAdditions[freeLower] + earlier * 5 * means + shape.rolls);
        total.products += solved * (earlier * means + shape.rolls);
        total.maxima += solved * (lastMaxima[freeLower] + shape.rolls * freeUpper + earlier * parents);
    }
    return total;
}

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
    const auto solved = solvedSums(groupUpperSums(space, rules));
    const LowerMasks lower = lowerMasksByCount();
    // In the order solved: the layer of twelve filled categories first.
    std::vector<Layer> layers;
    layers.reserve(kCategories);
    for (int filledCount = kCategories - 1; filledCount >= 0; --filledCount)
        layers.emplace_back(filledCount, solved, lower);
    const auto lanes = static_cast<std::size_t>(kernel.lanes);
    // The lane groups of all layers are numbered in one row, and a thread
    // takes the next free number whatever its layer, so none waits for the
    // others between layers unless its group needs the layer before.
    std::vector<std::size_t> firstGroup{0};
    for (const Layer& layer : layers)
        firstGroup.push_back(firstGroup.back() + (layer.states + lanes - 1) / lanes);
    std::array<std::atomic<int>, kCategories> unsolved{};
    for (std::size_t l = 0; l < layers.size(); ++l)
        unsolved[l].store(static_cast<int>(firstGroup[l + 1] - firstGroup[l]), std::memory_order_relaxed);
    // Layers solved, in order; kStopped once the build stops early. Threads
    // that need the next layer wait on it.
    constexpr int kStopped = 1 << 20;
    std::atomic<int> layersDone{0};
    std::atomic<std::size_t> next{0};
    const auto stop = [&] {
        layersDone.store(kStopped, std::memory_order_release);
        layersDone.notify_all();
    };
    // Until `count` layers are solved; false when the build stops first.
    const auto awaitLayers = [&](int count, bool reporting) {
        for (int spins = 0;; ++spins) {
            const int done = layersDone.load(std::memory_order_acquire);
            if (done >= kStopped)
                return false;
            if (done >= count)
                return true;
            // A short wait spins: the layer before is nearly always a few
            // groups from its end. A long one sleeps, as does this thread
            // when it has progress to report.
            if (spins < 4000 && !reporting)
                pause();
            else
                layersDone.wait(done, std::memory_order_acquire);
            if (reporting)
                return true;
        }
    };
    const auto work = [&](TurnValues& turn, const std::function<void()>& between) {
        std::size_t layer = 0;
        for (;;) {
            between();
            if (cancelled()) {
                stop();
                return;
            }
            const std::size_t g = next.fetch_add(1, std::memory_order_relaxed);
            if (g >= firstGroup.back())
                return;
            while (g >= firstGroup[layer + 1])
                ++layer;
            while (layersDone.load(std::memory_order_acquire) < static_cast<int>(layer)) {
                if (!awaitLayers(static_cast<int>(layer), false))
                    return;
                between();
            }
            solveGroup(turn, space, solved, lower, layers[layer], (g - firstGroup[layer]) * lanes, values.data());
            if (unsolved[layer].fetch_sub(1, std::memory_order_acq_rel) == 1) {
                layersDone.fetch_add(1, std::memory_order_acq_rel);
                layersDone.notify_all();
            }
        }
    };
    // Every thread's memory comes from this one: a thread that allocates gets
    // a heap of its own, which stays in memory after the build.
    threads = std::clamp(threads, 1u, 256u);
    std::vector<std::unique_ptr<TurnValues>> turns;
    for (unsigned i = 0; i < threads; ++i)
        turns.push_back(std::make_unique<TurnValues>(model, values.data(), kernel));
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    // However this thread leaves, the helpers stop at their next group
    // before they are joined.
    struct Release {
        const std::function<void()> stop;
        bool done = false;
        ~Release()
        {
            if (!done)
                stop();
        }
    } release{stop};
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&work, &turn = *turns[i]] { work(turn, [] {}); });
        } catch (...) {
            break;  // fewer threads only make the build slower
        }
    }
    if (control.threadsStarted != nullptr)
        *control.threadsStarted = static_cast<unsigned>(helpers.size() + 1);

    // This thread reports each layer once it is solved, and stops the build
    // when the report asks it to.
    int reported = 0;
    std::size_t masksDone = 0;
    const auto report = [&] {
        const int done = layersDone.load(std::memory_order_acquire);
        if (done >= kStopped)
            throw BuildCancelled();  // a helper saw the flag: what follows is not solved
        for (; reported < done; ++reported) {
            masksDone += layers[static_cast<std::size_t>(reported)].masks;
            if (control.report != nullptr)
                control.report(control.user, static_cast<double>(masksDone) / kAllFilled);
            if (cancelled()) {
                stop();
                throw BuildCancelled();
            }
        }
    };
    work(*turns[0], report);
    while (reported < kCategories) {
        if (layersDone.load(std::memory_order_acquire) >= kStopped || cancelled())
            throw BuildCancelled();
        report();
        if (reported < kCategories)
            (void)awaitLayers(reported + 1, true);
    }
    release.done = true;
    return Table(rules, std::move(values));
}

} // namespace quintor::engine
