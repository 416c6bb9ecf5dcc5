// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"
#include "core/Dice.h"
#include "core/GameRules.h"
#include "core/RollTable.h"
#include "core/SavedGame.h"
#include "core/ScoreSheet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// Why the rules refuse a decision; None: it was taken.
enum class Refusal {
    None,
    GameOver,        // all categories are filled
    NoThrowLeft,     // the turn's throws are used up
    NotThrown,       // the turn has no throw yet: nothing to keep or fill
    CupEmpty,        // every die is kept: nothing to throw
    NoSuchDie,       // the slot is outside 1 .. 6 or its die is out of play
    NotInCup,        // only a die in the cup can be kept
    NotOnTable,      // only a kept die can be put back
    CategoryFilled,  // a category takes one entry a game
    NotYourTurn,     // another seat is to play
};

// One decision as the seat's history keeps it.
struct Decision {
    enum class Kind { Throw, Keep, PutBack, Fill };
    Kind kind = Kind::Throw;
    int turn = 0;          // the turn it was taken in, 0 .. 12
    int slot = 0;          // Keep, PutBack: the die, 1 .. 6
    Category category = Category::Ones;  // Fill
    int points = 0;        // Fill: what the category got
    friend bool operator==(const Decision&, const Decision&) = default;
};

struct SeatDie {
    int face = 1;  // 1 .. 6
    DiePlace place = DiePlace::Cup;
    friend bool operator==(const SeatDie&, const SeatDie&) = default;
};

// One seat's game: its sheet, its dice in the cup and on the table, the
// throws drawn for the whole game, the counters and the rules in force. The
// rules of the game are checked here and nowhere else: a decision the rules
// refuse changes nothing and says why. Plain values, no Qt: engines look
// ahead on copies, and benchmarks play thousands of games a second.
//
// Slots are 1 .. 6 as the board numbers its dice; slots above the rules'
// dice count are out of play.
class SeatGame {
public:
    static constexpr int kFree = SavedBoard::kFree;

    explicit SeatGame(const TGameRules& rules = {});

    // A new game on these throws; the same table again replays the game.
    void start(const TRollTable& rolls);
    void restart() { start(m_rolls); }
    // The throws still to come, the game otherwise as it stands.
    void setRolls(const TRollTable& rolls) { m_rolls = rolls; }
    // Rules changed in mid-game: dice enter play in the cup or leave it,
    // nothing else is reset.
    void setRules(const TGameRules& rules);

    [[nodiscard]] Refusal whyNotThrow() const;
    [[nodiscard]] Refusal whyNotKeep(int slot) const;
    [[nodiscard]] Refusal whyNotPutBack(int slot) const;
    [[nodiscard]] Refusal whyNotFill(Category category) const;
    // The first throw of a turn gathers every die in play into the cup.
    Refusal throwDice();
    Refusal keep(int slot);
    Refusal putBack(int slot);
    // Fills the category with what the dice in play give; the next turn
    // begins. The dice stay where they lie until gathered.
    Refusal fill(Category category);
    // Every die in play into the cup, as a turn begins; true when one moved.
    bool gatherDice();

    [[nodiscard]] const TGameRules& rules() const { return m_rules; }
    [[nodiscard]] const TRollTable& rollTable() const { return m_rolls; }
    [[nodiscard]] int turnsPlayed() const { return m_turnsPlayed; }
    [[nodiscard]] int throwsThisTurn() const { return m_throwsThisTurn; }
    [[nodiscard]] int throwsLeft() const { return std::max(0, m_rules.RollsPerTurn - m_throwsThisTurn); }
    [[nodiscard]] bool isOver() const { return m_turnsPlayed >= kCategoryCount; }

    [[nodiscard]] const SeatDie& die(int slot) const { return m_dice.at(std::size_t(slot - 1)); }
    [[nodiscard]] const std::array<SeatDie, 6>& dice() const { return m_dice; }
    [[nodiscard]] bool inPlay(int slot) const { return slot >= 1 && slot <= m_rules.DiceCount; }
    [[nodiscard]] bool cupEmpty() const;
    // The faces of the dice in play, wherever they lie.
    [[nodiscard]] DiceCounts diceInPlay() const;

    [[nodiscard]] bool isFree(Category c) const { return m_sheet[std::size_t(index(c))] == kFree; }
    [[nodiscard]] std::optional<int> entry(Category c) const;
    // The thirteen entries in sheet order, a free category counting `free`.
    [[nodiscard]] std::array<int, kCategoryCount> sheet(int free = kFree) const;
    [[nodiscard]] SheetSums sums() const;
    // What the category would get from the dice in play now.
    [[nodiscard]] int pointsNow(Category c) const;
    // A thrown turn whose dice meet the category's condition.
    [[nodiscard]] bool scoresNow(Category c) const;

    [[nodiscard]] const std::vector<Decision>& history() const { return m_history; }

    // What a kept game holds of the seat's play, and the game made again
    // from it; restore checks nothing beyond the ranges (the kept game
    // checks a whole file before it restores any seat).
    void saveInto(SavedBoard& board) const;
    [[nodiscard]] static SeatGame restored(const TGameRules& rules, const SavedBoard& board);

    friend bool operator==(const SeatGame&, const SeatGame&) = default;

private:
    TGameRules m_rules;
    TRollTable m_rolls;
    std::array<int, kCategoryCount> m_sheet{};
    std::array<SeatDie, 6> m_dice{};
    int m_turnsPlayed = 0;
    int m_throwsThisTurn = 0;
    std::vector<Decision> m_history;
};
