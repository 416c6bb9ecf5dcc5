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
    std::array<double, 13> categoryMean{};
    std::array<int, 13> categoryZeros{};  // games with 0 points in the category
};

[[nodiscard]] PlayerSummary summarize(std::span<const FinishedGame> games);

// The totals in bins of `width` points, from the bin of the lowest total to
// that of the highest; no bins for no games. Never more than kMaxBins: wider
// bins where the totals would need more.
inline constexpr int kMaxBins = 200;
struct TotalBin {
    int from = 0;  // the bin holds from <= total < from + width
    int count = 0;
};
[[nodiscard]] std::vector<TotalBin> totalHistogram(std::span<const FinishedGame> games, int width);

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
