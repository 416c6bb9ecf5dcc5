// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "game/SeatGame.h"

#include <algorithm>

// Plays one seat's game from a roll table drawn beforehand: a throw copies faces from the table to
// the dice in the cup, and an entry writes points to the sheet and opens the next turn. Throwing,
// keeping, putting back and filling each ask their whyNot method first, change nothing when
// refused, and otherwise add to the history. The counts of turns and throws decide what is allowed
// and also pick the table's row. The table has to come from start or restored before the first
// throw, as an undrawn one holds zeros.
SeatGame::SeatGame(const TGameRules& rules)
    : m_rules(rules)
{
    m_sheet.fill(kFree);
    // Slots count from 1 and the array from 0. Until the first throw each die shows its slot
    // number as its face.
    for (int slot = 1; slot <= 6; ++slot)
        m_dice[std::size_t(slot - 1)] = {slot, inPlay(slot) ? DiePlace::Cup : DiePlace::Out};
}

void SeatGame::start(const TRollTable& rolls)
{
    m_rolls = rolls;
    m_sheet.fill(kFree);
    m_turnsPlayed = 0;
    m_throwsThisTurn = 0;
    m_history.clear();
    // Only the places change here; the faces stay as they were until the first throw replaces
    // them.
    gatherDice();
}

// Works in mid-turn too: dice in play stay where they lie, and the throws made are kept. Going
// from five dice to six puts slot 6 into the cup; going back takes it out, even from the table.
void SeatGame::setRules(const TGameRules& rules)
{
    m_rules = rules;
    for (int slot = 1; slot <= 6; ++slot) {
        SeatDie& d = m_dice[std::size_t(slot - 1)];
        if (!inPlay(slot))
            d.place = DiePlace::Out;
        else if (d.place == DiePlace::Out)
            d.place = DiePlace::Cup;
    }
}

bool SeatGame::cupEmpty() const
{
    return std::none_of(m_dice.begin(), m_dice.end(), [](const SeatDie& d) { return d.place == DiePlace::Cup; });
}

Refusal SeatGame::whyNotThrow() const
{
    if (isOver())
        return Refusal::GameOver;
    // Tests for >= because a limit lowered in mid-turn can leave more throws made than allowed,
    // such as 5 against 3.
    if (m_throwsThisTurn >= m_rules.RollsPerTurn)
        return Refusal::NoThrowLeft;
    // A turn's first throw gathers the dice first, so its cup is never empty.
    if (m_throwsThisTurn > 0 && cupEmpty())
        return Refusal::CupEmpty;
    return Refusal::None;
}

Refusal SeatGame::whyNotKeep(int slot) const
{
    if (isOver())
        return Refusal::GameOver;
    if (m_throwsThisTurn == 0)
        return Refusal::NotThrown;
    // Asked before die(slot), so a slot out of play is never looked up.
    if (!inPlay(slot))
        return Refusal::NoSuchDie;
    return die(slot).place == DiePlace::Cup ? Refusal::None : Refusal::NotInCup;
}

Refusal SeatGame::whyNotPutBack(int slot) const
{
    // Neither a throw nor a running game is required: dice kept before an entry still lie on the
    // table after it and can be put back.
    if (!inPlay(slot))
        return Refusal::NoSuchDie;
    return die(slot).place == DiePlace::Table ? Refusal::None : Refusal::NotOnTable;
}

Refusal SeatGame::whyNotFill(Category category) const
{
    if (isOver())
        return Refusal::GameOver;
    if (m_throwsThisTurn == 0)
        return Refusal::NotThrown;
    return isFree(category) ? Refusal::None : Refusal::CategoryFilled;
}

Refusal SeatGame::throwDice()
{
    const Refusal refusal = whyNotThrow();
    if (refusal != Refusal::None)
        return refusal;
    // Has to come before the loop: dice kept in the last turn still lie on the table and would
    // otherwise hold on to their old faces.
    if (m_throwsThisTurn == 0)
        gatherDice();
    for (int slot = 1; slot <= m_rules.DiceCount; ++slot) {
        SeatDie& d = m_dice[std::size_t(slot - 1)];
        // A kept die leaves its table value unused, so the other slots' faces do not shift. The
        // throw count goes up only after the loop, so the second throw of the first turn reads
        // at(0, 1, slot - 1).
        if (d.place == DiePlace::Cup)
            d.face = m_rolls.at(m_turnsPlayed, m_throwsThisTurn, slot - 1);
    }
    m_history.push_back({Decision::Kind::Throw, m_turnsPlayed});
    ++m_throwsThisTurn;
    return Refusal::None;
}

Refusal SeatGame::keep(int slot)
{
    const Refusal refusal = whyNotKeep(slot);
    if (refusal != Refusal::None)
        return refusal;
    m_dice[std::size_t(slot - 1)].place = DiePlace::Table;
    m_history.push_back({Decision::Kind::Keep, m_turnsPlayed, slot});
    return Refusal::None;
}

Refusal SeatGame::putBack(int slot)
{
    const Refusal refusal = whyNotPutBack(slot);
    if (refusal != Refusal::None)
        return refusal;
    m_dice[std::size_t(slot - 1)].place = DiePlace::Cup;
    m_history.push_back({Decision::Kind::PutBack, m_turnsPlayed, slot});
    return Refusal::None;
}

Refusal SeatGame::fill(Category category)
{
    const Refusal refusal = whyNotFill(category);
    if (refusal != Refusal::None)
        return refusal;
    const int points = pointsNow(category);
    m_sheet[std::size_t(index(category))] = points;
    // Recorded before the turn count goes up, so the entry carries the number of the turn it ends.
    m_history.push_back({Decision::Kind::Fill, m_turnsPlayed, 0, category, points});
    m_throwsThisTurn = 0;
    ++m_turnsPlayed;
    return Refusal::None;
}

// Returns whether any die had to move. Dice out of play are left alone, and nothing goes into the
// history.
bool SeatGame::gatherDice()
{
    bool moved = false;
    for (int slot = 1; slot <= m_rules.DiceCount; ++slot) {
        SeatDie& d = m_dice[std::size_t(slot - 1)];
        if (d.place != DiePlace::Cup) {
            d.place = DiePlace::Cup;
            moved = true;
        }
    }
    return moved;
}

DiceCounts SeatGame::diceInPlay() const
{
    std::array<int, 6> faces{};
    const int n = std::clamp(m_rules.DiceCount, 0, 6);
    for (int slot = 1; slot <= n; ++slot)
        faces[std::size_t(slot - 1)] = die(slot).face;
    // Dice in the cup and on the table count alike. The span ends at the dice in play, so the
    // zeros of unused slots are not counted.
    return DiceCounts(std::span<const int>(faces.data(), std::size_t(n)));
}

std::optional<int> SeatGame::entry(Category c) const
{
    const int points = m_sheet[std::size_t(index(c))];
    return points == kFree ? std::nullopt : std::optional<int>(points);
}

std::array<int, kCategoryCount> SeatGame::sheet(int free) const
{
    std::array<int, kCategoryCount> points = m_sheet;
    for (int& p : points)
        if (p == kFree)
            p = free;
    return points;
}

SheetSums SeatGame::sums() const
{
    // Free fields go in as 0, because kFree is not a number of points and would be added like one.
    return computeSums(sheet(0), m_rules);
}

int SeatGame::pointsNow(Category c) const
{
    return categoryPoints(c, diceInPlay(), m_rules.QuintorIsFullHouse);
}

bool SeatGame::scoresNow(Category c) const
{
    // Before a turn's first throw the dice still show earlier faces, which must not count as a
    // result.
    return m_throwsThisTurn > 0 && categoryScores(c, diceInPlay(), m_rules.QuintorIsFullHouse);
}

// Fills in only what this class holds; the board's name, engine, button and computer-turn fields
// keep their values, and the history is not saved.
void SeatGame::saveInto(SavedBoard& board) const
{
    board.sheet = m_sheet;
    board.rollTable = m_rolls;
    board.turnsPlayed = m_turnsPlayed;
    board.rollsThisTurn = m_throwsThisTurn;
    for (std::size_t i = 0; i < m_dice.size(); ++i)
        board.dice[i] = {m_dice[i].face, m_dice[i].place};
}

SeatGame SeatGame::restored(const TGameRules& rules, const SavedBoard& board)
{
    // The new game starts with an empty history, so moves made before the save are not in it.
    SeatGame game(rules);
    game.m_rolls = board.rollTable;
    game.m_sheet = board.sheet;
    game.m_turnsPlayed = std::clamp(board.turnsPlayed, 0, kCategoryCount);
    // Past the limit is a state play reaches: the limit lowered in mid-turn.
    game.m_throwsThisTurn = std::clamp(board.rollsThisTurn, 0, TRollTable::kRolls);
    for (std::size_t i = 0; i < game.m_dice.size(); ++i)
        game.m_dice[i] = {std::clamp(board.dice[i].value, 1, 6), board.dice[i].place};
    // Called again although the constructor has set the places, because the saved ones have just
    // overwritten them: a die marked Out that the rules have in play goes back into the cup, and a
    // surplus one goes out.
    game.setRules(rules);
    return game;
}
