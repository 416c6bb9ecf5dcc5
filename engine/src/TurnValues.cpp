// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TurnValues.h"

namespace quintor::engine {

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

} // namespace quintor::engine
