// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The statistics of a player's games as pure functions over a small table
// of games whose figures are worked out by hand.
#include "core/GameStatistics.h"

#include <QTest>

#include <algorithm>
#include <climits>

namespace {

// A game with these totals; Einsen holds `ones`, Chance the rest, and the
// bonus is there when asked for.
FinishedGame game(int total, int ones = 3, bool bonus = false, std::int64_t at = 0)
{
    FinishedGame g;
    g.playedAt = at;
    g.points[0] = ones;
    g.bonus = bonus ? 35 : 0;
    g.points[12] = total - ones - g.bonus;
    g.total = total;
    return g;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void summaryOfAFewGames();
    void summaryOfNoneAndOne_data();
    void summaryOfNoneAndOne();
    void histogram_data();
    void histogram();
    void runningMean_data();
    void runningMean();
    void onlyRatedGamesHaveACost();
};

void TestStatistics::summaryOfAFewGames()
{
    const std::vector<FinishedGame> games{game(200, 0), game(250, 3, true), game(300, 4, true), game(150, 0)};
    const PlayerSummary s = summarize(games);
    QCOMPARE(s.games, 4);
    QCOMPARE(s.mean, 225.0);
    QCOMPARE(s.best, 300);
    QCOMPARE(s.worst, 150);
    // Deviations -25, 25, 75, -75: squares 12500 over 3.
    QVERIFY(qFuzzyCompare(s.standardDeviation, std::sqrt(12500.0 / 3)));
    QCOMPARE(s.bonusRate, 0.5);
    QCOMPARE(s.categoryMean[0], 7.0 / 4);
    QCOMPARE(s.categoryZeros[0], 2);
    QCOMPARE(s.categoryMean[12], (200.0 + 212 + 261 + 150) / 4);
    QCOMPARE(s.categoryZeros[12], 0);
    // Categories never filled with points count as crossed out in every game.
    QCOMPARE(s.categoryZeros[6], 4);
}

void TestStatistics::summaryOfNoneAndOne_data()
{
    QTest::addColumn<std::vector<FinishedGame>>("games");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mean");
    QTest::addColumn<int>("best");
    QTest::newRow("no game") << std::vector<FinishedGame>{} << 0 << 0.0 << 0;
    QTest::newRow("one game") << std::vector<FinishedGame>{game(180)} << 1 << 180.0 << 180;
}

void TestStatistics::summaryOfNoneAndOne()
{
    QFETCH(std::vector<FinishedGame>, games);
    QFETCH(int, count);
    QFETCH(double, mean);
    QFETCH(int, best);
    const PlayerSummary s = summarize(games);
    QCOMPARE(s.games, count);
    QCOMPARE(s.mean, mean);
    QCOMPARE(s.best, best);
    QCOMPARE(s.worst, best);
    QCOMPARE(s.standardDeviation, 0.0);
}

void TestStatistics::histogram_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<int>("width");
    QTest::addColumn<std::vector<int>>("froms");
    QTest::addColumn<std::vector<int>>("counts");
    QTest::newRow("no game") << std::vector<int>{} << 25 << std::vector<int>{} << std::vector<int>{};
    QTest::newRow("gaps are empty bins") << std::vector<int>{199, 200, 224, 275} << 25
                                         << std::vector<int>{175, 200, 225, 250, 275}
                                         << std::vector<int>{1, 2, 0, 0, 1};
    QTest::newRow("all in one bin") << std::vector<int>{50, 60} << 50 << std::vector<int>{50} << std::vector<int>{2};
    QTest::newRow("zero and below") << std::vector<int>{0, -1} << 10 << std::vector<int>{-10, 0}
                                    << std::vector<int>{1, 1};
    // The first bin starts below the lowest int: worked out in 64 bits.
    QTest::newRow("the ends of int") << std::vector<int>{INT_MIN, INT_MAX} << 25
                                     << std::vector<int>{} << std::vector<int>{};
}

void TestStatistics::histogram()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(int, width);
    QFETCH(std::vector<int>, froms);
    QFETCH(std::vector<int>, counts);
    std::vector<FinishedGame> games;
    for (int total : totals)
        games.push_back(game(total, 0));
    const std::vector<TotalBin> bins = totalHistogram(games, width);
    if (froms.empty() && !totals.empty()) {
        // Too wide for bins of this width: fewer, wider bins over them all.
        QVERIFY(!bins.empty() && int(bins.size()) <= kMaxBins);
        QVERIFY(bins.front().from <= *std::min_element(totals.begin(), totals.end()));
        const std::int64_t step = bins.size() > 1 ? bins[1].from - bins[0].from : width;
        QVERIFY(bins.back().from + step > *std::max_element(totals.begin(), totals.end()));
        std::int64_t all = 0;
        for (const TotalBin& bin : bins)
            all += bin.count;
        QCOMPARE(all, std::int64_t(totals.size()));
        return;
    }
    std::vector<int> gotFroms;
    std::vector<int> gotCounts;
    for (const TotalBin& bin : bins) {
        gotFroms.push_back(int(bin.from));
        gotCounts.push_back(int(bin.count));
    }
    QCOMPARE(gotFroms, froms);
    QCOMPARE(gotCounts, counts);
}

void TestStatistics::runningMean_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<int>("window");
    QTest::addColumn<std::vector<double>>("means");
    QTest::newRow("shorter than the window") << std::vector<int>{100, 200, 300} << 20
                                             << std::vector<double>{100, 150, 200};
    QTest::newRow("the window moves") << std::vector<int>{100, 200, 300, 400} << 2
                                      << std::vector<double>{100, 150, 250, 350};
    QTest::newRow("no game") << std::vector<int>{} << 20 << std::vector<double>{};
}

void TestStatistics::runningMean()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(int, window);
    QFETCH(std::vector<double>, means);
    std::vector<FinishedGame> games;
    for (int total : totals)
        games.push_back(game(total, 0));
    QCOMPARE(::runningMean(games, window), means);
}

void TestStatistics::onlyRatedGamesHaveACost()
{
    std::vector<FinishedGame> games{game(200, 3, false, 10), game(210, 3, false, 20), game(220, 3, false, 30)};
    games[0].ratedDecisions = 30;
    games[0].ratedCost = 12.5;
    games[2].ratedDecisions = 1;
    games[2].ratedCost = 0.0;
    const std::vector<RatedCost> costs = ratedCosts(games);
    QCOMPARE(costs.size(), std::size_t(2));
    QCOMPARE(costs[0].playedAt, std::int64_t(10));
    QCOMPARE(costs[0].cost, 12.5);
    QCOMPARE(costs[1].playedAt, std::int64_t(30));
    QCOMPARE(costs[1].cost, 0.0);
}

QTEST_APPLESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
