// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/DecisionBook.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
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

std::optional<int> jsonIntIn(const QJsonValue& value, int lowest, int highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Also false for NaN.
    if (!(number >= lowest && number <= highest) || number != std::floor(number))
        return std::nullopt;
    return int(number);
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

namespace {

// No rules the library takes come near it; a file that does is damaged.
constexpr double kMaxPoints = 1.0e6;

// Expected totals and costs: never negative, never beyond any sheet.
std::optional<double> pointsIn(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < 0.0 || number > kMaxPoints)
        return std::nullopt;
    return number;
}

QJsonObject optionToJson(const AdvisorOption& option)
{
    QJsonArray keep;
    for (int face : option.keep)
        keep.append(face);
    return {{QStringLiteral("kind"), option.kind == AdvisorOption::Kind::Keep ? QStringLiteral("keep")
                                                                              : QStringLiteral("fill")},
            {QStringLiteral("keep"), keep},
            {QStringLiteral("category"), option.category},
            {QStringLiteral("expected"), option.expected}};
}

std::optional<AdvisorOption> optionFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject json = value.toObject();
    AdvisorOption option;
    const QString kind = json.value(QStringLiteral("kind")).toString();
    if (kind == QStringLiteral("keep"))
        option.kind = AdvisorOption::Kind::Keep;
    else if (kind == QStringLiteral("fill"))
        option.kind = AdvisorOption::Kind::Fill;
    else
        return std::nullopt;
    const QJsonValue keep = json.value(QStringLiteral("keep"));
    if (!keep.isArray() || keep.toArray().size() > 6)
        return std::nullopt;
    for (const QJsonValue& face : keep.toArray()) {
        const std::optional<int> f = jsonIntIn(face, 1, 6);
        if (!f)
            return std::nullopt;
        option.keep.push_back(*f);
    }
    const int lowestCategory = option.kind == AdvisorOption::Kind::Fill ? 0 : -1;
    const std::optional<int> category = jsonIntIn(json.value(QStringLiteral("category")), lowestCategory,
                                              QUINTOR_CATEGORIES - 1);
    const std::optional<double> expected = pointsIn(json.value(QStringLiteral("expected")));
    if (!category || !expected)
        return std::nullopt;
    option.category = *category;
    option.expected = *expected;
    return option;
}

} // namespace

QJsonObject DecisionBook::toJson() const
{
    QJsonArray decisions;
    for (const AdvisorDecision& d : m_decisions)
        decisions.append(QJsonObject{{QStringLiteral("turn"), d.turn},
                                     {QStringLiteral("roll"), d.roll},
                                     {QStringLiteral("chosen"), optionToJson(d.chosen)},
                                     {QStringLiteral("best"), optionToJson(d.best)},
                                     {QStringLiteral("cost"), d.cost}});
    QJsonObject json{{QStringLiteral("decisions"), decisions}};
    if (hasPosition()) {
        QJsonArray options;
        for (const AdvisorOption& o : m_options)
            options.append(optionToJson(o));
        json.insert(QStringLiteral("position"), QJsonObject{{QStringLiteral("turn"), m_turn},
                                                            {QStringLiteral("roll"), m_roll},
                                                            {QStringLiteral("options"), options}});
    }
    return json;
}

std::optional<DecisionBook> DecisionBook::fromJson(const QJsonObject& json)
{
    DecisionBook book;
    const QJsonValue decisions = json.value(QStringLiteral("decisions"));
    if (!decisions.isArray() || decisions.toArray().size() > kMaxDecisions)
        return std::nullopt;
    for (const QJsonValue& value : decisions.toArray()) {
        const QJsonObject d = value.toObject();
        const std::optional<int> turn = jsonIntIn(d.value(QStringLiteral("turn")), 1, QUINTOR_CATEGORIES);
        const std::optional<int> roll = jsonIntIn(d.value(QStringLiteral("roll")), 1, kMaxRolls);
        std::optional<AdvisorOption> chosen = optionFromJson(d.value(QStringLiteral("chosen")));
        std::optional<AdvisorOption> best = optionFromJson(d.value(QStringLiteral("best")));
        const std::optional<double> cost = pointsIn(d.value(QStringLiteral("cost")));
        if (!value.isObject() || !turn || !roll || !chosen || !best || !cost)
            return std::nullopt;
        book.m_decisions.push_back({*turn, *roll, std::move(*chosen), std::move(*best), *cost});
    }

    const QJsonValue position = json.value(QStringLiteral("position"));
    if (position.isUndefined() || position.isNull())
        return book;
    if (!position.isObject())
        return std::nullopt;
    const QJsonObject p = position.toObject();
    const std::optional<int> turn = jsonIntIn(p.value(QStringLiteral("turn")), 1, QUINTOR_CATEGORIES);
    const std::optional<int> roll = jsonIntIn(p.value(QStringLiteral("roll")), 1, kMaxRolls);
    const QJsonValue options = p.value(QStringLiteral("options"));
    // A position without options is none; toJson() leaves such out.
    if (!turn || !roll || !options.isArray() || options.toArray().isEmpty()
        || options.toArray().size() > kMaxOptions)
        return std::nullopt;
    std::vector<AdvisorOption> parsed;
    for (const QJsonValue& value : options.toArray()) {
        std::optional<AdvisorOption> option = optionFromJson(value);
        if (!option)
            return std::nullopt;
        parsed.push_back(std::move(*option));
    }
    book.setPosition(*turn, *roll, std::move(parsed));
    return book;
}
