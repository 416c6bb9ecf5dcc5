// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"
#include "core/GameRules.h"
#include "core/RollTable.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// A game in progress as it is kept between runs: everything a board shows
// that play has changed, with the throws still to come. The windows' other
// states follow from it.

enum class DiePlace { Cup, Table, Out };

struct SavedDie {
    int value = 1;  // the face shown, 1 to 6
    DiePlace place = DiePlace::Cup;
    friend bool operator==(const SavedDie&, const SavedDie&) = default;
};

struct SavedBoard {
    static constexpr int kFree = -1;
    std::array<int, kCategoryCount> sheet{};  // points in sheet order, kFree when empty
    TRollTable rollTable;
    int turnsPlayed = 0;
    int rollsThisTurn = 0;
    std::array<SavedDie, 6> dice{};
    std::string name;        // the person's name field
    int engine = 0;          // the engine list's choice
    std::string entryLabel;  // the computer's last entry, as shown
    bool sumsShown = false;  // the sums stand in their fields
    // The buttons as they were: checked against the board's game on reading
    // (turnButtons), never taken over.
    bool rollEnabled = true;
    bool proposalEnabled = false;
    // The computer's turn in progress on its board: the steps it has made.
    bool computerTurn = false;
    int targetTurns = 0;
    int stepCounter = 0;
    bool computer = false;  // the seat is played by a computer
    // The finished game's result went to the highscore list: a resumed game
    // never offers it again.
    bool resultOffered = false;
    friend bool operator==(const SavedBoard&, const SavedBoard&) = default;
};

// The most seats a kept game holds.
inline constexpr std::size_t kMostSeats = 6;

struct SavedGame {
    TGameRules rules;
    std::vector<SavedBoard> boards;  // one a seat, in turn order: the main board first
    int boardToPlay = 0;             // index of the board whose window was active
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// Who plays a board: the rules' mode seats the boards it shows (the person
// first, the computer second against the person, the computer alone in the
// demo, two persons); a board beyond those, hidden or of a larger game, is
// played as its own seat says.
[[nodiscard]] bool playedByComputer(const SavedGame& game, std::size_t board);
// Whether a finished board's result had gone to the list, for a file that
// does not say: all but the person's against the computer, which waits for
// the computer's last turn (a game is kept only while a board is unfinished).
[[nodiscard]] bool resultOfferedByRule(const SavedGame& game, std::size_t board);

// What a board's roll and proposal buttons allow in a state, as play leaves
// them: a person rolls while throws are left and asks for a proposal once
// the turn has one; the computer's board is started while it has turns left
// and no turn of its own goes on. A resumed board shows these, never what a
// file says; computersBoard is the second board while the computer plays it.
struct TurnButtons {
    bool roll = true;
    bool proposal = false;
    friend bool operator==(const TurnButtons&, const TurnButtons&) = default;
};
[[nodiscard]] TurnButtons turnButtons(const SavedBoard& board, const TGameRules& rules, bool computersBoard);

// True when some board has rolled or filled something and not every board
// in play has finished: only then is there a game to keep.
[[nodiscard]] bool worthKeeping(const SavedGame& game);

// Why the game could not be one that play reaches, or empty when it can: a
// saved game is checked whole before a window takes anything from it.
[[nodiscard]] std::string implausibility(const SavedGame& game);
