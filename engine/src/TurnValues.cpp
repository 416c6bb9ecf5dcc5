// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TurnValues.h"

#include <limits>
#include <memory>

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
    for (int c = kUpperCategories; c < kCategories; ++c)
        for (int r = 0; r < outcomes.rolls(); ++r)
            m_lowerPoints[c - kUpperCategories][r] =
                points(c, outcomes.counts(r), rules.fiveEqualIsFullHouse);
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
    , m_storage(static_cast<std::size_t>(Outcomes::kMaxKeeps * kernel.lanes + kLineDoubles))
    , m_buffer(m_storage.data())
{
    void* start = m_buffer;
    std::size_t space = m_storage.size() * sizeof(double);
    m_buffer = static_cast<double*>(std::align(kLineBytes, sizeof(double), start, space));
}

void TurnValues::scoreFinalRolls(const unsigned* filled, const int* upperSums)
{
    const int lanes = m_kernel.lanes;
    const auto& space = m_model.space();
    const auto& outcomes = m_model.outcomes();
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    unsigned someFree = 0;
    for (int i = 0; i < lanes; ++i)
        someFree |= ~filled[i];

    // What each free category adds: a lower one its points plus the rest of
    // the game after it, an upper one by dice of its face.
    FinalOptions& o = m_options;
    o.lowerCount = 0;
    for (int c = kUpperCategories; c < kCategories; ++c) {
        if (!(someFree & (1u << c)))
            continue;
        o.lowerPoints[o.lowerCount] = m_model.lowerPoints(c);
        for (int i = 0; i < lanes; ++i) {
            const unsigned next = filled[i] | (1u << c);
            o.lowerRest[o.lowerCount][i] = next == filled[i] ? kNone : m_table[space.index(next, upperSums[i])];
        }
        ++o.lowerCount;
    }
    o.upperCount = 0;
    for (int c = 0; c < kUpperCategories; ++c) {
        if (!(someFree & (1u << c)))
            continue;
        o.upperDice[o.upperCount] = outcomes.faceRow(c);
        for (int n = 0; n <= outcomes.diceCount(); ++n) {
            const int pts = n * (c + 1);
            for (int i = 0; i < lanes; ++i) {
                const unsigned next = filled[i] | (1u << c);
                o.byCount[o.upperCount][n][i] = next == filled[i]
                    ? kNone
                    : m_model.upperGain(upperSums[i], pts) + m_table[space.index(next, upperSums[i] + pts)];
            }
        }
        ++o.upperCount;
    }
    m_kernel.scoreFinalRolls(m_shape, o, m_buffer);
}

void TurnValues::turnStart(const unsigned* filled, const int* upperSums, double* out)
{
    scoreFinalRolls(filled, upperSums);
    for (int roll = 1; roll < m_model.rules().rollsPerTurn; ++roll) {
        averageKeeps();
        chooseBestKeeps();
    }
    m_kernel.meanOfRolls(m_shape, m_buffer, out);
}

} // namespace quintor::engine
