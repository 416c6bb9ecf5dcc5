// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "game/Strategy.h"

#include "core/PiMalDaumen.h"

// Works out what a computer seat does with its dice and carries the answer out. Each decide copies
// the position out of the SeatGame, by slot and by category, hands the copy to a chooser and turns
// the reply into a Move; the game itself stays untouched. applyMove is the step that changes it,
// through keep, putBack and fill, so a Move still has to pass the rules there.
std::optional<Move> PiMalDaumenStrategy::decide(const SeatGame& game) const
{
    PiMalDaumenView view;
    for (int slot = 1; slot <= 6; ++slot) {
        view.faces[std::size_t(slot - 1)] = game.die(slot).face;
        view.inCup[std::size_t(slot - 1)] = game.die(slot).place == DiePlace::Cup;
    }
    for (Category c : kAllCategories)
        view.sheet[std::size_t(index(c))] = {game.isFree(c), game.entry(c)};
    view.rollsThisTurn = game.throwsThisTurn();
    const PiMalDaumenMove move = decidePiMalDaumen(view, game.rules());
    return Move{move.onTable, move.entry};
}

QuintorRules engineRules(const TGameRules& rules)
{
    return {rules.DiceCount, rules.RollsPerTurn, rules.BonusThreshold, rules.BonusPoints,
            rules.QuintorIsFullHouse ? 1 : 0};
}

std::optional<Move> PerfectStrategy::decide(const SeatGame& game) const
{
    if (!m_choices || game.throwsThisTurn() == 0 || game.isOver())
        return std::nullopt;
    const QuintorRules rules = engineRules(game.rules());
    // Free categories go in as -1, since 0 is a real entry: a category filled for no points must
    // not look open.
    std::array<int32_t, QUINTOR_CATEGORIES> sheet{};
    for (Category c : kAllCategories)
        sheet[std::size_t(index(c))] = game.entry(c).value_or(-1);
    const int n = game.rules().DiceCount;
    std::array<int32_t, 6> dice{};
    for (int slot = 1; slot <= n; ++slot)
        dice[std::size_t(slot - 1)] = game.die(slot).face;

    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> out{};
    // The result points into out, so a second call overwrites the first choice; a count of 0 or
    // less gives null.
    auto best = [&](int32_t rollsLeft) -> const QuintorChoice* {
        const int32_t count = m_choices(&rules, sheet.data(), rollsLeft, dice.data(), n, out.data(),
                                        QUINTOR_MAX_CHOICES, nullptr);
        return count > 0 ? &out[0] : nullptr;
    };
    const QuintorChoice* choice = best(game.throwsLeft());
    // Keeping every die ends the turn: the game throws no empty cup.
    if (choice && choice->kind == QUINTOR_CHOICE_KEEP && choice->keep_count == n)
        choice = best(0);
    if (!choice)
        return std::nullopt;

    if (choice->kind == QUINTOR_CHOICE_FILL) {
        if (choice->category < 0 || choice->category >= kCategoryCount)
            return std::nullopt;
        const Category category = kAllCategories[std::size_t(choice->category)];
        if (!game.isFree(category))  // whatever the engine says, a filled category stays
            return std::nullopt;
        return Move{std::nullopt, category};
    }
    // Each kept face takes the first die of that face not taken yet.
    std::array<bool, 6> onTable{};
    // The engine names faces, not slots. With dice 3 5 3 2 6 and keep 3 3, the first 3 takes slot
    // 1 and the second, finding that taken, slot 3.
    for (int k = 0; k < choice->keep_count && k < 6; ++k)
        for (int slot = 1; slot <= n; ++slot)
            if (!onTable[std::size_t(slot - 1)] && game.die(slot).face == choice->keep[k]) {
                onTable[std::size_t(slot - 1)] = true;
                break;
            }
    return Move{onTable, std::nullopt};
}

// Dice already where the move wants them are passed over, as keeping a kept die would be refused
// and stop the move. Decisions taken before a refusal stay done, and the entry is then not made.
Refusal applyMove(SeatGame& game, const Move& move)
{
    if (move.onTable)
        for (int slot = 1; slot <= game.rules().DiceCount; ++slot) {
            const bool wanted = (*move.onTable)[std::size_t(slot - 1)];
            const DiePlace place = game.die(slot).place;
            Refusal refusal = Refusal::None;
            if (wanted && place == DiePlace::Cup)
                refusal = game.keep(slot);
            else if (!wanted && place == DiePlace::Table)
                refusal = game.putBack(slot);
            if (refusal != Refusal::None)
                return refusal;
        }
    return move.fill ? game.fill(*move.fill) : Refusal::None;
}
