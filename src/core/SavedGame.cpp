// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/SavedGame.h"

#include "core/Dice.h"
#include "core/OptionLists.h"

#include <algorithm>
#include <set>

namespace {

// Every number of points a category can give with this many dice.
std::set<int> reachablePoints(Category c, int diceCount, bool variant)
{
    std::set<int> points;
    // Steps through the throws like an odometer: the first die below 6 goes up by one, and the
    // sixes before it fall back to 1. Two dice run 1 1, 2 1 and so on to 6 1, then 1 2, up to 6 6:
    // 36 throws. Six dice take 46656.
    std::vector<int> faces(std::size_t(diceCount), 1);
    while (true) {
        points.insert(categoryPoints(c, DiceCounts(faces), variant));
        std::size_t i = 0;
        while (i < faces.size() && faces[i] == 6)
            faces[i++] = 1;
        // Each die was a 6 and has just gone back to 1, so the last throw has been counted.
        if (i == faces.size())
            break;
        ++faces[i];
    }
    // Zero is accepted in every category, whatever the loop has found.
    points.insert(0);
    return points;
}

// The options may lower the throws of a turn below those already thrown;
// no turn goes past the most they offer.
constexpr int kMostRollsPerTurn = 10;

// Gives the first reason found, or an empty string. The rules must have passed the checks in
// implausibility before: reachablePoints makes a vector of DiceCount dice, and a negative count
// would become a huge size there.
std::string boardImplausibility(const SavedBoard& board, const TGameRules& rules)
{
    if (board.turnsPlayed < 0 || board.turnsPlayed > kCategoryCount)
        return "turns played";
    if (board.resultOffered && board.turnsPlayed != kCategoryCount)
        return "a result offered before the game's end";
    // A turn ends by filling one field, so five turns played need exactly five fields that are not
    // kFree.
    const auto filled = std::count_if(board.sheet.begin(), board.sheet.end(), [](int p) { return p != SavedBoard::kFree; });
    if (filled != board.turnsPlayed)
        return "the sheet does not hold the turns played";
    for (Category c : kAllCategories) {
        const int points = board.sheet[std::size_t(index(c))];
        if (points != SavedBoard::kFree && !reachablePoints(c, rules.DiceCount, rules.QuintorIsFullHouse).count(points))
            return "points no roll gives";
    }
    // A finished board must stand at 0 throws: SeatGame::fill resets the count with the last
    // entry, and whyNotThrow refuses from then on.
    if (board.rollsThisTurn < 0 || board.rollsThisTurn > kMostRollsPerTurn
        || (board.turnsPlayed == kCategoryCount && board.rollsThisTurn != 0))
        return "rolls this turn";
    // The buttons never offer a proposal before a throw, and never hold back
    // a throw the turn still has, but while the computer's turn goes on.
    if (board.proposalEnabled && board.rollsThisTurn == 0)
        return "a proposal before the turn's first roll";
    if (!board.rollEnabled && board.rollsThisTurn < rules.RollsPerTurn && board.turnsPlayed < kCategoryCount
        && !board.computerTurn)
        return "the roll button held while the turn has throws left";
    // The whole table is checked, not just the throws still to come, because SeatGame::throwDice
    // copies its faces into the dice without looking at their range.
    for (int turn = 0; turn < TRollTable::kTurns; ++turn)
        for (int roll = 0; roll < TRollTable::kRolls; ++roll)
            for (int die = 0; die < TRollTable::kDice; ++die) {
                const int face = board.rollTable.at(turn, roll, die);
                if (face < 1 || face > 6)
                    return "roll table";
            }
    for (int slot = 0; slot < 6; ++slot) {
        const SavedDie& d = board.dice[std::size_t(slot)];
        if (d.value < 1 || d.value > 6)
            return "a die's face";
        const bool inPlay = slot < rules.DiceCount;
        // Place and slot have to agree both ways: with five dice, slots 0 to 4 must not be Out and
        // slot 5 must be.
        if (inPlay == (d.place == DiePlace::Out))
            return "a die in or out of play";
        // SeatGame::fill sets the throws to 0 but leaves kept dice on the table, so between turns
        // a board passes here only once they are back in the cup, as gatherDice puts them.
        if (board.rollsThisTurn == 0 && d.place == DiePlace::Table)
            return "a die kept before the turn's first roll";
    }
    // The limits on the texts count bytes, not characters.
    if (board.engine < 0 || board.engine > 1 || board.name.size() > 1000 || board.entryLabel.size() > 1000)
        return "name or engine";
    if (board.targetTurns < 0 || board.targetTurns > kCategoryCount || board.stepCounter < 0 || board.stepCounter > 1000)
        return "the computer's turn";
    return {};
}

} // namespace

// The two conditions may come from different boards: a finished first board beside an untouched
// second one still makes a game to keep.
bool worthKeeping(const SavedGame& game)
{
    bool begun = false;
    bool unfinished = false;
    // The windows' second board is hidden while one plays; a game of more
    // seats plays at every one.
    const std::size_t inPlay = game.boards.size() > 2
        ? game.boards.size()
        : std::min<std::size_t>(game.boards.size(), game.rules.PlayerCount == 2 ? 2 : 1);
    // inPlay is never above the number of boards, so an empty list skips the loop and gives false.
    for (std::size_t i = 0; i < inPlay; ++i) {
        const SavedBoard& board = game.boards[i];
        begun = begun || board.turnsPlayed > 0 || board.rollsThisTurn > 0;
        unfinished = unfinished || board.turnsPlayed < kCategoryCount;
    }
    return begun && unfinished;
}

// The rules are checked before the boards, since the board checks take DiceCount and RollsPerTurn
// as valid.
std::string implausibility(const SavedGame& game)
{
    const TGameRules& rules = game.rules;
    // The limit of 10 throws also keeps a turn well inside the 99 rolls a TRollTable holds for it.
    if (rules.DiceCount < 1 || rules.DiceCount > 6 || rules.RollsPerTurn < 1 || rules.RollsPerTurn > kMostRollsPerTurn)
        return "dice or rolls";
    if (bonusThresholdIndex(rules.BonusThreshold) < 0
        || std::find(kBonusPointChoices.begin(), kBonusPointChoices.end(), rules.BonusPoints) == kBonusPointChoices.end())
        return "bonus";
    if (rules.PlayerCount < 1 || rules.PlayerCount > 2 || rules.ComputerPlays < 0 || rules.ComputerPlays > 1)
        return "mode";
    if (game.boards.empty() || game.boards.size() > kMostSeats)
        return "seats";
    if (game.boardToPlay < 0 || std::size_t(game.boardToPlay) >= game.boards.size())
        return "seat to play";
    for (std::size_t i = 0; i < game.boards.size(); ++i) {
        const SavedBoard& board = game.boards[i];
        // For a board the mode does not seat, playedByComputer hands back the board's own flag, so
        // only seated boards can fail here. With one player, board 0 must not be a computer's,
        // while board 1 passes either way.
        if (board.computer != playedByComputer(game, i))
            return "a seat's player against the mode";
        // A change of mode in the computer's turn leaves that turn on the
        // second of the windows' two boards, where it does not go on.
        if (board.computerTurn && !board.computer && !(game.boards.size() == 2 && i == 1))
            return "a computer's turn on a person's seat";
        if (std::string why = boardImplausibility(board, rules); !why.empty())
            return why;
    }
    return {};
}

// Against the computer, board 0 gives false even with a full sheet. A board index out of range
// throws here, as at() checks it.
bool resultOfferedByRule(const SavedGame& game, std::size_t board)
{
    return game.boards.at(board).turnsPlayed == kCategoryCount
        && !(board == 0 && game.rules.isPlayerAgainstComputer());
}

bool playedByComputer(const SavedGame& game, std::size_t board)
{
    // A case that returns has settled a board the mode seats; a case that breaks leaves the answer
    // to the seat's own flag below.
    switch (game.rules.mode()) {
    case GameMode::OnePlayer:
        if (board == 0)
            return false;
        break;
    case GameMode::AgainstComputer:
    case GameMode::TwoPlayers:
        if (board < 2)
            return board == 1 && game.rules.isPlayerAgainstComputer();
        break;
    case GameMode::Demo:
        if (board == 0)
            return true;
        break;
    }
    // An index behind the last board gives false without reading the vector.
    return board < game.boards.size() && game.boards[board].computer;
}

TurnButtons turnButtons(const SavedBoard& board, const TGameRules& rules, bool computersBoard)
{
    // The throw limit plays no part on the computer's board. A turn in progress blocks the button
    // only when a person plays against the computer; in other modes it stays on until the sheet is
    // full.
    if (computersBoard)
        return {board.turnsPlayed < kCategoryCount && !(board.computerTurn && rules.isPlayerAgainstComputer()), false};
    // With three throws a turn: none made allows only the roll, one or two allow both, three only
    // the proposal.
    return {board.rollsThisTurn < rules.RollsPerTurn, board.rollsThisTurn > 0};
}
