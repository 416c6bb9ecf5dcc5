// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Advisor.h"

#include "Outcomes.h"
#include "Solver.h"

#include <memory>

namespace quintor::engine {

namespace {

// Keeping all dice ends the turn early, and the game then asks again one
// stage later with the same dice. It must win clearly, so that ties go to a
// keep that uses the throws left.
constexpr double kKeepAllMargin = 1e-9;

void consider(Advice& advice, int answer, double expected)
{
    if (advice.answer < 0 || expected > advice.expected) {
        if (advice.answer >= 0) {
            advice.runnerUp = advice.answer;
            advice.runnerUpExpected = advice.expected;
        }
        advice.answer = answer;
        advice.expected = expected;
    } else if (advice.runnerUp < 0 || expected > advice.runnerUpExpected) {
        advice.runnerUp = answer;
        advice.runnerUpExpected = expected;
    }
}

Advice chooseCategory(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice)
{
    Advice advice;
    for (int c = 0; c < kCategories; ++c)
        if (!(filled & (1u << c)))
            consider(advice, c + 1, fillValue(table, filled, upperSum, dice, c));
    return advice;
}

} // namespace

double fillValue(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice, int c)
{
    const unsigned next = filled | (1u << c);
    const int pts = points(c, dice, table.rules().fiveEqualIsFullHouse);
    if (c < kUpperCategories)
        return table.model().upperGain(upperSum, pts) + table.value(next, upperSum + pts);
    return pts + table.value(next, upperSum);
}

double bestFillValue(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice)
{
    return chooseCategory(table, filled, upperSum, dice).expected;
}

std::unique_ptr<TurnValues> keepValues(const Table& table, unsigned filled, int upperSum, int rollsLeft)
{
    auto turn = std::make_unique<TurnValues>(table.model(), table.values().data(), kSingleLaneKernel);
    turn->scoreFinalRolls(&filled, &upperSum);
    turn->averageKeeps();
    for (int left = 2; left <= rollsLeft; ++left) {
        turn->chooseBestKeeps();
        turn->averageKeeps();
    }
    return turn;
}

bool keepsOnlyShown(const FaceCounts& keep, const FaceCounts& dice)
{
    for (int f = 0; f < 6; ++f)
        if (keep[f] > dice[f])
            return false;
    return true;
}

int keepAnswer(const FaceCounts& keep)
{
    int answer = 0;
    for (int f = 5; f >= 0; --f)
        for (int n = 0; n < keep[f]; ++n)
            answer = answer * 10 + f + 1;
    return answer;
}

Advice advise(const Table& table, unsigned filled, int upperSum, const FaceCounts& dice,
              int rollsLeft)
{
    if (rollsLeft <= 0)
        return chooseCategory(table, filled, upperSum, dice);

    const auto turn = keepValues(table, filled, upperSum, rollsLeft);

    // Smaller keeps first, so that ties go to keeping fewer dice.
    const auto& outcomes = table.model().outcomes();
    Advice advice;
    for (int k = outcomes.empty(); k >= outcomes.rolls(); --k) {
        const FaceCounts& keep = outcomes.counts(k);
        if (keepsOnlyShown(keep, dice))
            consider(advice, keepAnswer(keep), turn->value(k));
    }
    const double all = bestFillValue(table, filled, upperSum, dice);
    if (all > advice.expected + kKeepAllMargin) {
        advice.runnerUp = advice.answer;
        advice.runnerUpExpected = advice.expected;
        advice.answer = keepAnswer(dice);
        advice.expected = all;
    } else if (advice.runnerUp < 0 || all > advice.runnerUpExpected) {
        advice.runnerUp = keepAnswer(dice);
        advice.runnerUpExpected = all;
    }
    return advice;
}

} // namespace quintor::engine
