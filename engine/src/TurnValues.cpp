// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TurnValues.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace quintor::engine {

namespace {

constexpr std::size_t kLineBytes = 64;
constexpr std::size_t kLineDoubles = kLineBytes / sizeof(double);

} // namespace

TurnModel::TurnModel(const Rules& rules)
    : m_rules(rules)
    , m_space(rules.bonusThreshold, rules.diceCount)
    , m_outcomes(&Outcomes::get(rules.diceCount))
{
    const auto& outcomes = *m_outcomes;
    m_patternOfRoll.resize(static_cast<std::size_t>(outcomes.rolls()));
    for (int r = 0; r < outcomes.rolls(); ++r) {
        unsigned scoring = 0;
        for (int c = kUpperCategories; c < kCategories; ++c) {
            const int pts = points(c, outcomes.counts(r), rules.fiveEqualIsFullHouse);
            m_lowerPoints[c - kUpperCategories][r] = pts;
            if (pts != 0)
                scoring |= 1u << (c - kUpperCategories);
        }
        const auto known = std::find(m_patterns.begin(), m_patterns.end(), scoring);
        m_patternOfRoll[r] = static_cast<std::uint8_t>(known - m_patterns.begin());
        if (known == m_patterns.end())
            m_patterns.push_back(scoring);
    }
    // The categories' points make few sets; the kernels keep room for these.
    if (m_patterns.size() > FinalOptions::kMaxPatterns)
        throw std::logic_error("more patterns of scoring categories than the kernels hold");
}

std::vector<const TurnKernel*> supportedKernels()
{
    std::vector<const TurnKernel*> kernels{&kBaselineKernel};
#if defined(QUINTOR_X86_KERNELS)
    // Also checks that the system saves the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back(&kAvx2Kernel);
    if (__builtin_cpu_supports("avx512f"))
        kernels.push_back(&kAvx512Kernel);
#endif
    return kernels;
}

const TurnKernel& fastestKernel()
{
    static const TurnKernel* const fastest = supportedKernels().back();
    return *fastest;
}

TurnValues::TurnValues(const TurnModel& model, const double* table, const TurnKernel& kernel)
    : m_model(model)
    , m_shape(model.outcomes().shape())
    , m_table(table)
    , m_kernel(kernel)
    , m_storage(static_cast<std::size_t>(model.outcomes().keeps() * kernel.lanes) + kLineDoubles)
    , m_buffer(m_storage.data())
{
    void* start = m_buffer;
    std::size_t space = m_storage.size() * sizeof(double);
    const std::size_t used = (m_storage.size() - kLineDoubles) * sizeof(double);
    m_buffer = static_cast<double*>(std::align(kLineBytes, used, start, space));
    if (m_buffer == nullptr)
        throw std::logic_error("no room to align the lanes");
}

void TurnValues::scoreFinalRolls(const unsigned* filled, const int* upperSums) noexcept
{
    const int lanes = m_kernel.lanes;
    const auto& space = m_model.space();
    const auto& outcomes = m_model.outcomes();
    const int threshold = space.threshold();
    const int dice = outcomes.diceCount();
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    constexpr std::size_t kLower = StateSpace::kLowerMasks;

    // The options: every category free in some lane.
    unsigned someFree = 0;
    for (int i = 0; i < lanes; ++i)
        someFree |= ~filled[i];
    FinalOptions& o = m_options;
    int lower[kCategories - kUpperCategories];
    int upper[kUpperCategories];
    o.lowerCount = 0;
    o.upperCount = 0;
    for (int c = 0; c < kCategories; ++c) {
        if (!(someFree & (1u << c)))
            continue;
        if (c < kUpperCategories) {
            o.upperDice[o.upperCount] = outcomes.faceRow(c);
            upper[o.upperCount++] = c;
        } else {
            o.lowerPoints[o.lowerCount] = m_model.lowerPoints(c);
            lower[o.lowerCount++] = c;
        }
    }

    // What each adds in each lane: a lower category its points (by roll, in
    // the kernel) plus the rest of the game after it, an upper one by dice of
    // its face. Lane by lane within each option, so that the table is read in
    // runs. Beyond the threshold, upper sums are alike.
    int sums[FinalOptions::kMaxLanes];
    for (int i = 0; i < lanes; ++i)
        sums[i] = std::min(upperSums[i], threshold);
    for (int j = 0; j < o.lowerCount; ++j) {
        const unsigned bit = 1u << lower[j];
        for (int i = 0; i < lanes; ++i) {
            const unsigned f = filled[i];
            const auto block = static_cast<std::size_t>(space.blocks(f & 63u)[sums[i]]);
            o.lowerRest[j][i] = (f & bit) ? kNone : m_table[block * kLower + ((f | bit) >> 6)];
        }
    }
    // Per pattern: the best of the lower options that score nothing (their
    // rest alone, as 0 + rest is rest), and those that score.
    const auto& patterns = m_model.lowerPatterns();
    o.patternOfRoll = m_model.patternOfRoll();
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (int i = 0; i < lanes; ++i)
            o.zeroBest[p][i] = kNone;
        o.scoringCount[p] = 0;
        for (int j = 0; j < o.lowerCount; ++j) {
            if (patterns[p] & (1u << (lower[j] - kUpperCategories))) {
                o.scoring[p][o.scoringCount[p]++] = static_cast<std::uint8_t>(j);
                continue;
            }
            for (int i = 0; i < lanes; ++i)
                o.zeroBest[p][i] = std::max(o.zeroBest[p][i], o.lowerRest[j][i]);
        }
    }
    for (int j = 0; j < o.upperCount; ++j) {
        const int face = upper[j] + 1;
        const unsigned bit = 1u << upper[j];
        for (int n = 0; n <= dice; ++n) {
            const int pts = n * face;
            for (int i = 0; i < lanes; ++i) {
                const unsigned f = filled[i];
                const int sum = sums[i];
                const auto block =
                    static_cast<std::size_t>(space.blocks((f | bit) & 63u)[std::min(sum + pts, threshold)]);
                o.byCount[j][n][i] =
                    (f & bit) ? kNone : m_model.upperGain(sum, pts) + m_table[block * kLower + (f >> 6)];
            }
        }
    }
    m_kernel.scoreFinalRolls(m_shape, o, m_buffer);
}

void TurnValues::turnStart(const unsigned* filled, const int* upperSums, double* out) noexcept
{
    scoreFinalRolls(filled, upperSums);
    for (int roll = 1; roll < m_model.rules().rollsPerTurn; ++roll) {
        averageKeeps();
        chooseBestKeeps();
    }
    m_kernel.meanOfRolls(m_shape, m_buffer, out);
}

} // namespace quintor::engine
