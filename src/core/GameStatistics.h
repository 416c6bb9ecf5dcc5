// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the statistics window tells of a list of games, all of one player
// and one rule set, oldest first.
struct PlayerSummary {
    int games = 0;
    double mean = 0.0;
    double standardDeviation = 0.0;  // of the sample; 0 for fewer than two games
    int best = 0;
    int worst = 0;
    double bonusRate = 0.0;  // the share of games with the bonus, 0 to 1
    std::array<double, kCategoryCount> categoryMean{};
    std::array<int, kCategoryCount> categoryZeros{};  // games with 0 points in the category
};

[[nodiscard]] PlayerSummary summarize(std::span<const FinishedGame> games);

// The totals in bins of `width` points, from the bin of the lowest total to
// that of the highest; no bins for no games. Never more than kMaxBins: wider
// bins where the totals would need more.
inline constexpr int kMaxBins = 200;
struct TotalBin {
    std::int64_t from = 0;  // the bin holds from <= total < from + width; a total's bin may start below INT_MIN
    std::int64_t count = 0;
};
// How many games ended with one total.
struct TotalCount {
    int total = 0;
    std::int64_t count = 0;
};
[[nodiscard]] std::vector<TotalBin> totalHistogram(std::span<const TotalCount> totals, int width);
[[nodiscard]] std::vector<TotalBin> totalHistogram(std::span<const FinishedGame> games, int width);

// The sample standard deviation from a count, a sum and a sum of squares;
// 0 for fewer than two.
[[nodiscard]] double standardDeviation(std::int64_t count, double sum, double squares);

// For each game, the mean total of it and the games before it, at most
// `window` in all.
[[nodiscard]] std::vector<double> runningMean(std::span<const FinishedGame> games, int window);

// The advisor's cost of each game it rated, in the order played: the points
// the person's decisions lost against the best ones (falling is good).
struct RatedCost {
    std::int64_t playedAt = 0;
    double cost = 0.0;
};
[[nodiscard]] std::vector<RatedCost> ratedCosts(std::span<const FinishedGame> games);

// One point of a chart over a player's games in the order played: the
// game's number, from 1, and its value.
struct ChartPoint {
    std::int64_t game = 0;
    double value = 0.0;
};

// What the statistics window shows of one player under one rule set,
// worked out by the store without reading every game: at most a chart's
// worth of points of each series, the games between them left out.
struct StatisticsOverview {
    PlayerSummary summary;
    std::vector<TotalBin> histogram;
    std::vector<ChartPoint> runningMean;  // of the last kRunningWindow games
    std::vector<ChartPoint> costs;        // numbered among the rated games
    std::int64_t ratedGames = 0;
};
inline constexpr int kRunningWindow = 20;
inline constexpr int kHistogramWidth = 25;
inline constexpr int kMaxChartPoints = 1000;
