// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/DecisionBook.h"

#include <algorithm>
#include <iterator>

std::vector<AdvisorOption> makeOptions(std::span<const QuintorChoice> keeps, std::span<const QuintorChoice> fills,
                                       int diceCount)
{
    std::vector<AdvisorOption> options;
    for (const QuintorChoice& c : keeps) {
        if (c.kind != QUINTOR_CHOICE_KEEP || c.keep_count >= diceCount)
            continue;
        const int count = std::clamp(c.keep_count, 0, 6);
        options.push_back({AdvisorOption::Kind::Keep, std::vector<int>(c.keep, c.keep + count), -1, c.expected_total});
    }
    for (const QuintorChoice& c : fills)
        if (c.kind == QUINTOR_CHOICE_FILL)
            options.push_back({AdvisorOption::Kind::Fill, {}, c.category, c.expected_total});
    std::stable_sort(options.begin(), options.end(),
                     [](const AdvisorOption& a, const AdvisorOption& b) { return a.expected > b.expected; });
    return options;
}

double decisionCost(const AdvisorOption& chosen, const AdvisorOption& best)
{
    return best.expected > chosen.expected ? best.expected - chosen.expected : 0.0;
}

void DecisionBook::clear()
{
    dropPosition();
    m_decisions.clear();
}

void DecisionBook::setPosition(int turn, int roll, std::vector<AdvisorOption> options)
{
    m_options = std::move(options);
    m_turn = turn;
    m_roll = roll;
}

void DecisionBook::dropPosition()
{
    m_options.clear();
    m_turn = 0;
    m_roll = 0;
}

const AdvisorOption* DecisionBook::findKeep(std::vector<int> faces) const
{
    std::sort(faces.begin(), faces.end());
    const auto it = std::find_if(m_options.begin(), m_options.end(), [&faces](const AdvisorOption& o) {
        return o.kind == AdvisorOption::Kind::Keep && o.keep == faces;
    });
    return it == m_options.end() ? nullptr : &*it;
}

const AdvisorOption* DecisionBook::findFill(int category) const
{
    const auto it = std::find_if(m_options.begin(), m_options.end(), [category](const AdvisorOption& o) {
        return o.kind == AdvisorOption::Kind::Fill && o.category == category;
    });
    return it == m_options.end() ? nullptr : &*it;
}

std::optional<AdvisorDecision> DecisionBook::keep(std::vector<int> faces)
{
    return decide(findKeep(std::move(faces)));
}

std::optional<AdvisorDecision> DecisionBook::fill(int category)
{
    return decide(findFill(category));
}

std::optional<AdvisorDecision> DecisionBook::decide(const AdvisorOption* chosen)
{
    std::optional<AdvisorDecision> decision;
    if (chosen) {
        const AdvisorOption& best = m_options.front();
        decision = AdvisorDecision{m_turn, m_roll, *chosen, best, decisionCost(*chosen, best)};
        m_decisions.push_back(*decision);
    }
    dropPosition();
    return decision;
}

double DecisionBook::totalCost() const
{
    double total = 0.0;
    for (const AdvisorDecision& d : m_decisions)
        total += d.cost;
    return total;
}

std::array<double, QUINTOR_CATEGORIES> DecisionBook::costPerTurn() const
{
    std::array<double, QUINTOR_CATEGORIES> perTurn{};
    for (const AdvisorDecision& d : m_decisions)
        if (d.turn >= 1 && d.turn <= QUINTOR_CATEGORIES)
            perTurn[std::size_t(d.turn - 1)] += d.cost;
    return perTurn;
}

std::vector<AdvisorDecision> DecisionBook::costliest(std::size_t n) const
{
    std::vector<AdvisorDecision> costly;
    std::copy_if(m_decisions.begin(), m_decisions.end(), std::back_inserter(costly),
                 [](const AdvisorDecision& d) { return d.cost > 0.0; });
    std::stable_sort(costly.begin(), costly.end(),
                     [](const AdvisorDecision& a, const AdvisorDecision& b) { return a.cost > b.cost; });
    if (costly.size() > n)
        costly.resize(n);
    return costly;
}
