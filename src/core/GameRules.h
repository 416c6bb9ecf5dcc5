// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

// The four ways to play; stored as the pair (PlayerCount, ComputerPlays).
enum class GameMode { OnePlayer, AgainstComputer, TwoPlayers, Demo };

// The rule and mode settings of one run. They live in memory only: every run
// starts with these values. The game mode is the pair (PlayerCount,
// ComputerPlays); the two are equal only in the demo.
struct TGameRules {
    int DiceCount = 5;          // 1 to 6
    int RollsPerTurn = 3;       // 1 to 10
    int BonusThreshold = 63;
    int BonusPoints = 35;
    int PlayerCount = 1;        // 1 or 2
    int ComputerPlays = 0;      // 0 or 1
    bool ScoreAfterEachMove = true;
    bool QuintorIsFullHouse = true;

    [[nodiscard]] constexpr bool isDemo() const { return PlayerCount == ComputerPlays; }
    [[nodiscard]] constexpr bool isPlayerAgainstComputer() const { return PlayerCount == 2 && ComputerPlays == 1; }

    // Any pair reads as a mode: equal numbers are the demo, two players
    // without the computer are two people, anything else is one player.
    [[nodiscard]] constexpr GameMode mode() const
    {
        if (isDemo())
            return GameMode::Demo;
        if (isPlayerAgainstComputer())
            return GameMode::AgainstComputer;
        return PlayerCount == 2 ? GameMode::TwoPlayers : GameMode::OnePlayer;
    }
    constexpr void setMode(GameMode mode)
    {
        PlayerCount = mode == GameMode::AgainstComputer || mode == GameMode::TwoPlayers ? 2 : 1;
        ComputerPlays = mode == GameMode::AgainstComputer || mode == GameMode::Demo ? 1 : 0;
    }
    friend constexpr bool operator==(const TGameRules&, const TGameRules&) = default;
};
