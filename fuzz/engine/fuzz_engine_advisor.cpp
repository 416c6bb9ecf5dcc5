// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// QuintorChoices with arbitrary numbers. Byte 0 with its top bit clear asks
// under the one prepared rule set, six dice with the most choices; with it
// set, under rules from the next five bytes, which are either invalid or not
// prepared. Then a byte per category (0 is free, else the points + 1),
// rolls_left, the dice count, up to eight dice and the capacity, each a
// signed byte. The table is a random but valid file, read once by
// QuintorPrepare: solving or reading under the sanitizers for every input
// would take longer than the run.
#include "QuintorAdvisor.h"

#include "FuzzTable.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr QuintorRules kPrepared{6, 3, 84, 50, 0};

// Beside the fuzz table, under the name QuintorPrepare looks for.
void writeRuleTable(const QuintorRules& r)
{
    using namespace quintor::engine;
    Rules rules;
    rules.diceCount = r.dice_count;
    rules.rollsPerTurn = r.rolls_per_turn;
    rules.bonusThreshold = r.bonus_threshold;
    rules.bonusPoints = r.bonus_points;
    rules.fiveEqualIsFullHouse = r.five_equal_is_full_house != 0;
    (void)fuzzTableFile();  // sets the variable the rule file's place follows
    const std::string file = ruleTableFilePath(rules);
    Numbers values(StateSpace(rules.bonusThreshold, rules.diceCount).size());
    std::mt19937_64 random(static_cast<std::uint64_t>(r.dice_count));
    std::uniform_real_distribution<double> number(0.0, 250.0);
    for (double& v : values)
        v = number(random);
    if (!writeTableFile(file, Table(rules, std::move(values))))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    writeRuleTable(kPrepared);
    if (QuintorPrepare(&kPrepared, nullptr, nullptr, nullptr) != QUINTOR_OK)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + 13 + 3)
        return 0;
    std::size_t at = 0;
    const std::uint8_t pick = data[at++];
    QuintorRules rules = kPrepared;
    const bool other = pick & 0x80;
    if (other) {
        if (size < at + 5 + 13 + 3)
            return 0;
        rules = {static_cast<std::int8_t>(data[at]), static_cast<std::int8_t>(data[at + 1]),
                 data[at + 2], static_cast<std::int8_t>(data[at + 3]) * 100, data[at + 4] & 1};
        at += 5;
    }
    std::int32_t sheet[13];
    for (int c = 0; c < 13; ++c)
        sheet[c] = static_cast<std::int32_t>(data[at++]) - 1;
    const std::int32_t rollsLeft = static_cast<std::int8_t>(data[at++]);
    const std::int32_t diceCount = static_cast<std::int8_t>(data[at++]);
    std::int32_t dice[8] = {};
    for (int i = 0; i < 8 && at < size - 1; ++i)
        dice[i] = static_cast<std::int8_t>(data[at++]);
    const std::int32_t capacity = static_cast<std::int8_t>(data[at]);
    if (diceCount > 8)
        return 0;  // more dice than the input holds

    // The turn's value takes the same sheet, full or not.
    double turn = -1.0;
    const std::int32_t turnCode = QuintorTurnValue(&rules, sheet, &turn);
    check(turnCode == QUINTOR_OK || turnCode == QUINTOR_ERROR_RULES || turnCode == QUINTOR_ERROR_NOT_PREPARED
          || turnCode == QUINTOR_ERROR_SHEET);
    check(turnCode == QUINTOR_OK ? turn >= 0.0 : turn == -1.0);

    std::array<QuintorChoice, 128> out;
    std::memset(out.data(), 0xAB, sizeof out);
    double position = -1.0;
    const std::int32_t n = QuintorChoices(&rules, sheet, rollsLeft, dice, diceCount,
                                          capacity > 0 ? out.data() : nullptr, capacity, &position);
    check(n >= QUINTOR_ERROR_CAPACITY);
    if (other && !(rules.dice_count == kPrepared.dice_count && rules.rolls_per_turn == kPrepared.rolls_per_turn
                   && rules.bonus_threshold == kPrepared.bonus_threshold
                   && rules.bonus_points == kPrepared.bonus_points
                   && rules.five_equal_is_full_house == kPrepared.five_equal_is_full_house))
        check(n == QUINTOR_ERROR_RULES || n == QUINTOR_ERROR_NOT_PREPARED || n == QUINTOR_ERROR_ARGUMENT);
    if (n < 0) {
        check(position == -1.0);
        return 0;
    }
    check(n >= 1 && n <= capacity && n <= QUINTOR_MAX_CHOICES && position == out[0].expected_total);
    std::int32_t shown[7] = {};
    for (int i = 0; i < diceCount; ++i)
        ++shown[dice[i]];
    for (std::int32_t i = 0; i < n; ++i) {
        const QuintorChoice& c = out[static_cast<std::size_t>(i)];
        check(i == 0 || c.expected_total <= out[static_cast<std::size_t>(i - 1)].expected_total);
        if (rollsLeft > 0) {
            check(c.kind == QUINTOR_CHOICE_KEEP && c.category == -1);
            check(c.keep_count >= 0 && c.keep_count <= diceCount);
            std::int32_t kept[7] = {};
            for (int j = 0; j < c.keep_count; ++j) {
                check(c.keep[j] >= 1 && c.keep[j] <= 6);
                ++kept[c.keep[j]];
            }
            for (int f = 1; f <= 6; ++f)
                check(kept[f] <= shown[f]);
        } else {
            check(c.kind == QUINTOR_CHOICE_FILL && c.keep_count == 0);
            check(c.category >= 0 && c.category < 13 && sheet[c.category] == -1);
        }
    }
    return 0;
}
