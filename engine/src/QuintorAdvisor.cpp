// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "QuintorAdvisor.h"

#include "Advisor.h"
#include "Outcomes.h"
#include "Solver.h"
#include "TableCache.h"
#include "TableFile.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

using namespace quintor::engine;

namespace {

Rules toRules(const QuintorRules& in)
{
    Rules rules;
    rules.diceCount = in.dice_count;
    rules.rollsPerTurn = in.rolls_per_turn;
    rules.bonusThreshold = in.bonus_threshold;
    rules.bonusPoints = in.bonus_points;
    rules.fiveEqualIsFullHouse = in.five_equal_is_full_house != 0;
    return rules;
}

// The points each category can get from the rules' dice, as a set.
using Possible = std::array<std::bitset<256>, kCategories>;

Possible computePossible(int diceCount, bool fiveEqualIsFullHouse)
{
    Possible possible;
    const Outcomes& outcomes = Outcomes::get(diceCount);
    for (int r = 0; r < outcomes.rolls(); ++r)
        for (int c = 0; c < kCategories; ++c)
            possible[c].set(static_cast<std::size_t>(points(c, outcomes.counts(r), fiveEqualIsFullHouse)));
    return possible;
}

// Asked on every query, so each dice count and variant is worked out once.
// Nothing to destroy at exit, when a build may still read it.
static_assert(std::is_trivially_destructible_v<Possible>);
const Possible& possiblePoints(const Rules& rules)
{
    static const auto all = [] {
        std::array<std::array<Possible, 2>, Rules::kMaxDice + 1> sets{};
        for (int dice = 1; dice <= Rules::kMaxDice; ++dice)
            for (int variant = 0; variant < 2; ++variant)
                sets[dice][variant] = computePossible(dice, variant != 0);
        return sets;
    }();
    return all[rules.diceCount][rules.fiveEqualIsFullHouse ? 1 : 0];
}

struct Sheet {
    unsigned filled = 0;
    int upperSum = 0;
    int total = 0;
};

bool readSheet(const Table& table, const int32_t* sheet, Sheet& out, bool fullAllowed = false)
{
    const Possible& possible = possiblePoints(table.rules());
    for (int c = 0; c < kCategories; ++c) {
        const int32_t v = sheet[c];
        if (v == -1)
            continue;
        if (v < 0 || v >= 256 || !possible[c].test(static_cast<std::size_t>(v)))
            return false;
        out.filled |= 1u << c;
        out.total += v;
        if (c < kUpperCategories)
            out.upperSum += v;
    }
    if (out.filled == kAllFilled)
        return fullAllowed;
    return !std::isnan(table.value(out.filled, out.upperSum));
}

double pointsSoFar(const Rules& rules, const Sheet& sheet)
{
    return sheet.total + (sheet.upperSum >= rules.bonusThreshold ? rules.bonusPoints : 0);
}

QuintorChoice keepChoice(const FaceCounts& keep, double total)
{
    QuintorChoice choice{};
    choice.kind = QUINTOR_CHOICE_KEEP;
    choice.category = -1;
    for (int f = 0; f < 6; ++f)
        for (int n = 0; n < keep[f]; ++n)
            choice.keep[choice.keep_count++] = f + 1;
    choice.expected_total = total;
    return choice;
}

std::vector<QuintorChoice> listChoices(const Table& table, const Sheet& sheet,
                                       const FaceCounts& dice, int rollsLeft)
{
    const Rules& rules = table.rules();
    const double done = pointsSoFar(rules, sheet);
    std::vector<QuintorChoice> choices;
    if (rollsLeft == 0) {
        for (int c = 0; c < kCategories; ++c) {
            if (sheet.filled & (1u << c))
                continue;
            QuintorChoice choice{};
            choice.kind = QUINTOR_CHOICE_FILL;
            choice.category = c;
            choice.expected_total = done + fillValue(table, sheet.filled, sheet.upperSum, dice, c);
            choices.push_back(choice);
        }
    } else {
        const auto turn = keepValues(table, sheet.filled, sheet.upperSum, rollsLeft);
        const Outcomes& outcomes = table.model().outcomes();
        for (int k = outcomes.empty(); k >= outcomes.rolls(); --k) {
            const FaceCounts& keep = outcomes.counts(k);
            if (keepsOnlyShown(keep, dice))
                choices.push_back(keepChoice(keep, done + turn->value(k)));
        }
        choices.push_back(keepChoice(dice, done + bestFillValue(table, sheet.filled, sheet.upperSum, dice)));
    }
    std::stable_sort(choices.begin(), choices.end(), [](const QuintorChoice& a, const QuintorChoice& b) {
        return a.expected_total > b.expected_total;
    });
    return choices;
}

} // namespace

extern "C" {

QUINTOR_ADVISOR_EXPORT int32_t QuintorPrepare(const QuintorRules* rules,
                                              void (*progress)(void* user, double fraction),
                                              void* user, const int32_t* cancel)
{
    if (rules == nullptr)
        return QUINTOR_ERROR_ARGUMENT;
    const Rules wanted = toRules(*rules);
    if (!wanted.valid())
        return QUINTOR_ERROR_RULES;
    if (cancelRequested(cancel))
        return QUINTOR_ERROR_CANCELLED;
    try {
        if (const auto table = preparedTable().get(); table && table->rules() == wanted)
            return QUINTOR_OK;
        const std::string path = ruleTableFilePath(wanted);
        std::shared_ptr<const Table> table;
        if (!path.empty()) {
            TableRead read = readTableFile(path, wanted);
            if (read.missing == 0)
                table = std::move(read.table);
        }
        if (!table) {
            table = std::make_shared<const Table>(
                buildForCaller(wanted, BuildUse::Background, BuildControl{progress, user, cancel}));
            if (!path.empty())
                (void)writeTableFile(path, *table);  // without a file the next prepare builds again
        }
        preparedTable().set(std::move(table));
        return QUINTOR_OK;
    } catch (const BuildCancelled&) {
        return QUINTOR_ERROR_CANCELLED;
    } catch (...) {
        return QUINTOR_ERROR_MEMORY;
    }
}

QUINTOR_ADVISOR_EXPORT int32_t QuintorThreads(int32_t use)
{
    try {
        return static_cast<int32_t>(
            buildThreads(use == QUINTOR_BUILD_BACKGROUND ? BuildUse::Background : BuildUse::Foreground));
    } catch (...) {
        return 1;  // out of memory while reading the limits
    }
}

QUINTOR_ADVISOR_EXPORT int32_t QuintorChoices(const QuintorRules* rules,
                                              const int32_t sheet[QUINTOR_CATEGORIES],
                                              int32_t rolls_left, const int32_t* dice,
                                              int32_t dice_count, QuintorChoice* out,
                                              int32_t capacity, double* position_value)
{
    if (rules == nullptr || sheet == nullptr || dice == nullptr || capacity < 0
        || (out == nullptr && capacity > 0))
        return QUINTOR_ERROR_ARGUMENT;
    const Rules wanted = toRules(*rules);
    if (!wanted.valid())
        return QUINTOR_ERROR_RULES;
    try {
        const auto table = preparedTable().get();
        if (!table || !(table->rules() == wanted))
            return QUINTOR_ERROR_NOT_PREPARED;
        Sheet parsed;
        if (!readSheet(*table, sheet, parsed))
            return QUINTOR_ERROR_SHEET;
        if (rolls_left < 0 || rolls_left >= wanted.rollsPerTurn)
            return QUINTOR_ERROR_ROLLS;
        if (dice_count != wanted.diceCount)
            return QUINTOR_ERROR_DICE;
        FaceCounts counts{};
        for (int32_t i = 0; i < dice_count; ++i) {
            if (dice[i] < 1 || dice[i] > 6)
                return QUINTOR_ERROR_DICE;
            ++counts[dice[i] - 1];
        }
        const auto choices = listChoices(*table, parsed, counts, rolls_left);
        if (choices.size() > static_cast<std::size_t>(capacity))
            return QUINTOR_ERROR_CAPACITY;
        std::copy(choices.begin(), choices.end(), out);
        if (position_value != nullptr)
            *position_value = choices.front().expected_total;
        return static_cast<int32_t>(choices.size());
    } catch (...) {
        return QUINTOR_ERROR_MEMORY;
    }
}

QUINTOR_ADVISOR_EXPORT int32_t QuintorTurnValue(const QuintorRules* rules,
                                                const int32_t sheet[QUINTOR_CATEGORIES], double* value)
{
    if (rules == nullptr || sheet == nullptr || value == nullptr)
        return QUINTOR_ERROR_ARGUMENT;
    const Rules wanted = toRules(*rules);
    if (!wanted.valid())
        return QUINTOR_ERROR_RULES;
    const auto table = preparedTable().get();
    if (!table || !(table->rules() == wanted))
        return QUINTOR_ERROR_NOT_PREPARED;
    Sheet parsed;
    if (!readSheet(*table, sheet, parsed, true))
        return QUINTOR_ERROR_SHEET;
    const double done = pointsSoFar(wanted, parsed);
    *value = parsed.filled == kAllFilled ? done : done + table->value(parsed.filled, parsed.upperSum);
    return QUINTOR_OK;
}

} // extern "C"
