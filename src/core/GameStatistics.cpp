// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/GameStatistics.h"

#include <algorithm>
#include <cmath>

PlayerSummary summarize(std::span<const FinishedGame> games)
{
    PlayerSummary s;
    if (games.empty())
        return s;
    s.games = int(games.size());
    s.best = games.front().total;
    s.worst = games.front().total;
    double sum = 0.0;
    int withBonus = 0;
    std::array<double, kCategoryCount> categorySum{};
    for (const FinishedGame& game : games) {
        sum += game.total;
        s.best = std::max(s.best, game.total);
        s.worst = std::min(s.worst, game.total);
        withBonus += game.bonus > 0 ? 1 : 0;
        for (std::size_t c = 0; c < std::size_t(kCategoryCount); ++c) {
            categorySum[c] += game.points[c];
            s.categoryZeros[c] += game.points[c] == 0 ? 1 : 0;
        }
    }
    s.mean = sum / s.games;
    s.bonusRate = double(withBonus) / s.games;
    for (std::size_t c = 0; c < std::size_t(kCategoryCount); ++c)
        s.categoryMean[c] = categorySum[c] / s.games;
    if (s.games > 1) {
        double squares = 0.0;
        for (const FinishedGame& game : games)
            squares += (game.total - s.mean) * (game.total - s.mean);
        s.standardDeviation = std::sqrt(squares / (s.games - 1));
    }
    return s;
}

std::vector<TotalBin> totalHistogram(std::span<const TotalCount> totals, int width)
{
    if (totals.empty() || width <= 0)
        return {};
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end(),
                                                 [](const auto& a, const auto& b) { return a.total < b.total; });
    // Totals no game gives (a file edited by hand) widen the bins rather
    // than make millions of them. In 64 bits: the span of two ints and a
    // bin's start below the lowest int do not fit in one.
    const std::int64_t span = std::int64_t(high->total) - low->total;
    std::int64_t step = width;
    if (span / step >= kMaxBins)
        step = span / (kMaxBins - 1) + 1;
    const auto binOf = [step](std::int64_t total) {
        // Rounds towards minus infinity, so a negative total has a bin too.
        return total >= 0 ? total / step : -((-total + step - 1) / step);
    };
    const std::int64_t first = binOf(low->total);
    std::vector<TotalBin> bins(std::size_t(binOf(high->total) - first + 1));
    for (std::size_t i = 0; i < bins.size(); ++i)
        bins[i].from = (first + std::int64_t(i)) * step;
    for (const TotalCount& t : totals)
        bins[std::size_t(binOf(t.total) - first)].count += t.count;
    return bins;
}

std::vector<TotalBin> totalHistogram(std::span<const FinishedGame> games, int width)
{
    std::vector<TotalCount> totals;
    totals.reserve(games.size());
    for (const FinishedGame& game : games)
        totals.push_back({game.total, 1});
    return totalHistogram(totals, width);
}

double standardDeviation(std::int64_t count, double sum, double squares)
{
    if (count < 2)
        return 0.0;
    const double n = double(count);
    // Rounding may leave a hair below zero where every total is the same.
    return std::sqrt(std::max(0.0, (squares - sum * sum / n) / (n - 1)));
}

std::vector<double> runningMean(std::span<const FinishedGame> games, int window)
{
    std::vector<double> means;
    means.reserve(games.size());
    const std::size_t span = std::size_t(std::max(window, 1));
    double sum = 0.0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        sum += games[i].total;
        if (i >= span)
            sum -= games[i - span].total;
        means.push_back(sum / double(std::min(i + 1, span)));
    }
    return means;
}

std::vector<RatedCost> ratedCosts(std::span<const FinishedGame> games)
{
    std::vector<RatedCost> costs;
    for (const FinishedGame& game : games)
        if (game.rated() && std::isfinite(game.ratedCost))
            costs.push_back({game.playedAt, game.ratedCost});
    return costs;
}
