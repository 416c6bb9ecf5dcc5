// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Years of play: a database of 10,000 games of one player, and how long the
// statistics window takes to open on it and to draw each of its charts.
#include "platform/MessageService.h"
#include "stats/StatisticsStore.h"
#include "stats/StatisticsWindow.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kGames = 10000;

class SilentMessages final : public MessageService {
public:
    void showMessage(QWidget*, const QString& text, Icon) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    Answer confirm(QWidget*, const QString&, std::optional<QPoint>) override { return Answer::No; }
    int showModal(QDialog*) override { return 0; }
};

FinishedGame generatedGame(std::mt19937& random, int i)
{
    std::uniform_int_distribution<int> points(0, 30);
    FinishedGame game;
    game.playedAt = 1700000000 + std::int64_t(i) * 3600;
    game.name = "Anna";
    for (int c = 0; c < 13; ++c) {
        game.points[std::size_t(c)] = points(random);
        game.turns[std::size_t(c)] = c + 1;
        game.total += game.points[std::size_t(c)];
    }
    game.bonus = game.total > 200 ? 35 : 0;
    game.total += game.bonus;
    game.ratedDecisions = i % 2 == 0 ? 30 : 0;
    game.ratedCost = game.ratedDecisions > 0 ? (i % 40) / 2.0 : 0.0;
    return game;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statistik.sqlite"));
    {
        StatisticsStore store(path);
        if (!store.open())
            return std::fprintf(stderr, "%s\n", qPrintable(store.problem())), 1;
        std::mt19937 random(2026);
        QElapsedTimer filling;
        filling.start();
        for (int i = 0; i < kGames; ++i)
            store.add(generatedGame(random, i));
        std::printf("writing %d games, one transaction each: %.0f ms\n", kGames, double(filling.elapsed()));
    }

    SilentMessages messages;
    std::vector<double> reads;
    for (int round = 0; round < 5; ++round) {
        StatisticsStore store(path);
        store.open();
        QElapsedTimer timer;
        timer.start();
        const std::size_t count = store.games(QStringLiteral("Anna"), RuleSet{}).size();
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (count != std::size_t(kGames))
            return std::fprintf(stderr, "read %zu games\n", count), 1;
    }
    std::printf("reading the player's %d games: median %.1f ms\n", kGames, median(reads));
    std::vector<double> opens;
    std::vector<std::vector<double>> charts(3);
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        StatisticsStore store(path);
        store.open();
        StatisticsWindow window(store, messages);
        window.showFor(QStringLiteral("Anna"), RuleSet{});
        window.show();
        QCoreApplication::processEvents();
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
        int i = 0;
        for (QChartView* view : {window.ChartTotals, window.ChartRunningMean, window.ChartCost}) {
            timer.restart();
            view->resize(600, 400);
            (void)view->grab();
            charts[std::size_t(i++)].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("statistics window open on %d games (read, figures, charts set up): median %.1f ms\n", kGames,
                median(opens));
    const char* const names[] = {"histogram of totals", "running mean", "advisor's cost per game"};
    for (std::size_t i = 0; i < 3; ++i)
        std::printf("  chart drawn, %s: median %.1f ms\n", names[i], median(charts[i]));
    return 0;
}
