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
    std::array<double, 13> categorySum{};
    for (const FinishedGame& game : games) {
        sum += game.total;
        s.best = std::max(s.best, game.total);
        s.worst = std::min(s.worst, game.total);
        withBonus += game.bonus > 0 ? 1 : 0;
        for (std::size_t c = 0; c < 13; ++c) {
            categorySum[c] += game.points[c];
            s.categoryZeros[c] += game.points[c] == 0 ? 1 : 0;
        }
    }
    s.mean = sum / s.games;
    s.bonusRate = double(withBonus) / s.games;
    for (std::size_t c = 0; c < 13; ++c)
        s.categoryMean[c] = categorySum[c] / s.games;
    if (s.games > 1) {
        double squares = 0.0;
        for (const FinishedGame& game : games)
            squares += (game.total - s.mean) * (game.total - s.mean);
        s.standardDeviation = std::sqrt(squares / (s.games - 1));
    }
    return s;
}

std::vector<TotalBin> totalHistogram(std::span<const FinishedGame> games, int width)
{
    if (games.empty() || width <= 0)
        return {};
    const auto [low, high] = std::minmax_element(games.begin(), games.end(),
                                                 [](const auto& a, const auto& b) { return a.total < b.total; });
    // Totals no game gives (a file edited by hand) widen the bins rather
    // than make millions of them.
    const long long span = (long long)high->total - low->total;
    if (span / width >= kMaxBins)
        width = int(span / (kMaxBins - 1) + 1);
    const auto binOf = [width](int total) {
        // Rounds towards minus infinity, so a negative total has a bin too.
        const long long t = total;
        return int(t >= 0 ? t / width : -((-t + width - 1) / width));
    };
    const int first = binOf(low->total);
    std::vector<TotalBin> bins(std::size_t(binOf(high->total) - first + 1));
    for (std::size_t i = 0; i < bins.size(); ++i)
        bins[i].from = (first + int(i)) * width;
    for (const FinishedGame& game : games)
        ++bins[std::size_t(binOf(game.total) - first)].count;
    return bins;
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
