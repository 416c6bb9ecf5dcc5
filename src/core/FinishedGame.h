// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"
#include "core/GameRules.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

// The rules of a game as one comparable value: the statistics are told per
// rule set.
struct RuleSet {
    int diceCount = 5;
    int rollsPerTurn = 3;
    int bonusThreshold = 63;
    int bonusPoints = 35;
    bool quintorIsFullHouse = true;

    [[nodiscard]] static RuleSet of(const TGameRules& rules)
    {
        return {rules.DiceCount, rules.RollsPerTurn, rules.BonusThreshold, rules.BonusPoints, rules.QuintorIsFullHouse};
    }
    friend bool operator==(const RuleSet&, const RuleSet&) = default;
    friend bool operator<(const RuleSet& a, const RuleSet& b)
    {
        return std::tie(a.diceCount, a.rollsPerTurn, a.bonusThreshold, a.bonusPoints, a.quintorIsFullHouse)
            < std::tie(b.diceCount, b.rollsPerTurn, b.bonusThreshold, b.bonusPoints, b.quintorIsFullHouse);
    }
};

// One finished game of one board, as the statistics keep it.
struct FinishedGame {
    // Who played the board: a person, or one of the computer's engines.
    enum class Player { Person, PiMalDaumen, Erwartungswertmaximierer };

    std::int64_t playedAt = 0;  // seconds since 1970-01-01 UTC, when it ended
    std::string name;           // the board's name, UTF-8
    Player player = Player::Person;
    GameMode mode = GameMode::OnePlayer;
    RuleSet rules;  // the rules it was played under
    // The 13 entries in sheet order (Einsen … Chance) and the turn, 1 to 13,
    // in which each was made.
    std::array<int, kCategoryCount> points{};
    std::array<int, kCategoryCount> turns{};
    int bonus = 0;
    int total = 0;
    bool enteredHighscore = false;
    // The advisor's rating of the person's decisions; none rated: not rated.
    int ratedDecisions = 0;
    double ratedCost = 0.0;

    [[nodiscard]] bool rated() const { return ratedDecisions > 0; }
    friend bool operator==(const FinishedGame&, const FinishedGame&) = default;
};
