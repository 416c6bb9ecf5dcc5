// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// How fast the rules run without a window: drawing roll tables and scoring
// every category for every roll a game can read.
#include "core/Categories.h"
#include "core/Dice.h"
#include "core/GameRules.h"
#include "core/RollTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    const TGameRules rules;
    DiceRandom random(2026);
    TRollTable table;

    constexpr int Tables = 2000;
    std::vector<double> drawTimes;
    long long checksum = 0;
    std::vector<double> scoreTimes;
    for (int i = 0; i < Tables; ++i) {
        const auto t0 = Clock::now();
        table.draw(random);
        const auto t1 = Clock::now();
        // Every roll a game with the start rules can read: 13 turns x 3 rolls.
        for (int turn = 0; turn < TRollTable::kTurns; ++turn)
            for (int roll = 0; roll < rules.RollsPerTurn; ++roll) {
                int faces[5];
                for (int die = 0; die < rules.DiceCount; ++die)
                    faces[die] = table.at(turn, roll, die);
                const DiceCounts dice(faces);
                for (Category c : kAllCategories)
                    checksum += categoryPoints(c, dice, rules.QuintorIsFullHouse);
            }
        const auto t2 = Clock::now();
        drawTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        scoreTimes.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / (13 * 3 * 13));
    }
    std::printf("roll table draw (7722 faces): median %.1f us over %d tables\n", median(drawTimes), Tables);
    std::printf("category points for one throw: median %.1f ns (checksum %lld)\n", median(scoreTimes), checksum);
    return 0;
}
