// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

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

    [[nodiscard]] bool isDemo() const { return PlayerCount == ComputerPlays; }
    [[nodiscard]] bool isPlayerAgainstComputer() const { return PlayerCount == 2 && ComputerPlays == 1; }
};
