// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"
#include "core/Categories.h"
#include "game/SeatGame.h"

#include <array>
#include <optional>

// What a player decides right after a throw: where the dice in play lie
// afterwards, and the category to fill, if any.
struct Move {
    std::optional<std::array<bool, 6>> onTable;  // none: the dice stay where they lie
    std::optional<Category> fill;
    friend bool operator==(const Move&, const Move&) = default;
};

// A computer player's way of choosing. decide() is asked right after a throw
// and answers from the position alone, so the same position always gets the
// same move; none when it cannot decide at all (the caller then lets another
// strategy play).
class Strategy {
public:
    virtual ~Strategy() = default;
    [[nodiscard]] virtual std::optional<Move> decide(const SeatGame& game) const = 0;
};

// "Pi mal Daumen": rules of thumb in integer arithmetic.
class PiMalDaumenStrategy final : public Strategy {
public:
    [[nodiscard]] std::optional<Move> decide(const SeatGame& game) const override;
};

// The perfect player: the best of the engine's choices for the position,
// under whatever rules are in force. The rules must have been prepared in
// the engine; a position it cannot answer gets no move.
class PerfectStrategy final : public Strategy {
public:
    explicit PerfectStrategy(QuintorChoicesFunction choices)
        : m_choices(choices)
    {
    }
    [[nodiscard]] std::optional<Move> decide(const SeatGame& game) const override;

private:
    QuintorChoicesFunction m_choices;
};

// The engine's rules record for the game's rules.
[[nodiscard]] QuintorRules engineRules(const TGameRules& rules);

// Carries the move out on the game as the decisions it stands for: dice kept
// and put back in slot order, then the entry. The first refusal stops it.
Refusal applyMove(SeatGame& game, const Move& move);
