// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// Whole games played through the table with each computer player, no window
// made: how many games a second the game layer plays, and their mean, under
// the start rules and under six dice with ten throws.
#include "game/Strategy.h"
#include "game/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

struct Figures {
    double gamesPerSecond = 0;
    double mean = 0;
};

// As many games as fill about two seconds.
Figures play(const TGameRules& rules, int engine, int seats, const Strategy& pi, const Strategy* perfect)
{
    Table table(rules);
    table.setStrategies(&pi, perfect ? Table::Chooser([perfect](int) { return perfect; }) : Table::Chooser());
    table.setAutoPlay(false);
    DiceRandom random(20270104u);
    std::vector<SeatPlayer> players(std::size_t(seats), SeatPlayer{SeatKind::Computer, QString(), engine});
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    int games = 0;
    double seconds = 0;
    while (seconds < 2.0) {
        for (int g = 0; g < 100; ++g, ++games) {
            table.seatPlayers(players, random);
            table.playComputerTurns();
            for (int s = 0; s < seats; ++s)
                sum += table.game(s).sums().total;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return {games * seats / seconds, sum / (games * seats)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QUINTOR_RESTGEWINN", QFile::encodeName(dir.filePath("restgewinn.bin")));

    const PiMalDaumenStrategy pi;
    const PerfectStrategy perfect(&QuintorChoices);
    std::printf("%-28s %-26s %12s %10s\n", "rules", "player", "seat games/s", "mean");
    for (const auto& [dice, rolls] : {std::pair{5, 3}, std::pair{6, 10}}) {
        TGameRules rules;
        rules.DiceCount = dice;
        rules.RollsPerTurn = rolls;
        rules.setMode(GameMode::Demo);
        const QuintorRules engine = engineRules(rules);
        if (QuintorPrepare(&engine, nullptr, nullptr, nullptr) != QUINTOR_OK) {
            std::fprintf(stderr, "the table of %d dice, %d throws could not be built\n", dice, rolls);
            return 1;
        }
        const std::string name = std::to_string(dice) + " dice, " + std::to_string(rolls) + " throws";
        const Figures a = play(rules, 0, 1, pi, &perfect);
        std::printf("%-28s %-26s %12.0f %10.2f\n", name.c_str(), "Pi mal Daumen", a.gamesPerSecond, a.mean);
        const Figures b = play(rules, 1, 1, pi, &perfect);
        std::printf("%-28s %-26s %12.0f %10.2f\n", name.c_str(), "Erwartungswertmaximierer", b.gamesPerSecond, b.mean);
        const Figures c = play(rules, 1, 6, pi, &perfect);
        std::printf("%-28s %-26s %12.0f %10.2f\n", name.c_str(), "six perfect seats", c.gamesPerSecond, c.mean);
    }
    return 0;
}
