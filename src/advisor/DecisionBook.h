// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"

#include <QJsonObject>

#include <array>
#include <optional>
#include <span>
#include <vector>

// One thing a player can do after a roll: keep some dice and roll again, or
// fill a category now. expected is the game's expected final total after it.
struct AdvisorOption {
    enum class Kind { Keep, Fill };
    Kind kind = Kind::Keep;
    std::vector<int> keep;  // Keep: the kept faces, ascending
    int category = -1;      // Fill: the sheet index, 0 to 12
    double expected = 0.0;

    friend bool operator==(const AdvisorOption&, const AdvisorOption&) = default;
};

// The options of a position, best first (ties keep the engine's order, keeps
// before fills). Keeping every die is no option of its own: it ends the turn
// exactly as filling now does, so the fills stand for it.
[[nodiscard]] std::vector<AdvisorOption> makeOptions(std::span<const QuintorChoice> keeps,
                                                     std::span<const QuintorChoice> fills, int diceCount);

// A whole number within these bounds, read from a saved game; nothing for
// text, fractions or anything out of range.
[[nodiscard]] std::optional<int> jsonIntIn(const QJsonValue& value, int lowest, int highest);

// What a choice cost against the best one: zero exactly when nothing scores
// more (a tie is a best choice too).
[[nodiscard]] double decisionCost(const AdvisorOption& chosen, const AdvisorOption& best);

struct AdvisorDecision {
    int turn = 0;  // 1 to 13
    int roll = 0;  // the roll whose dice it was decided on, from 1
    AdvisorOption chosen;
    AdvisorOption best;
    double cost = 0.0;

    friend bool operator==(const AdvisorDecision&, const AdvisorDecision&) = default;
};

// The decisions of one game on one board and what each cost. A position is
// set after every rated roll and answered by the player's next decision; a
// decision without a position (a roll the advisor could not rate) is not
// counted.
class DecisionBook {
public:
    // What a saved book may hold at most: a roll of every turn under the
    // most rolls the rules allow, and what the library lists for a position.
    static constexpr int kMaxRolls = 10;
    static constexpr int kMaxDecisions = QUINTOR_CATEGORIES * kMaxRolls;
    static constexpr int kMaxOptions = QUINTOR_MAX_CHOICES;

    // The decisions and the position, for a saved game.
    [[nodiscard]] QJsonObject toJson() const;
    // A book as toJson() wrote it; nothing when a part is missing, of another
    // type or out of range, so that a damaged file never reaches the panel.
    [[nodiscard]] static std::optional<DecisionBook> fromJson(const QJsonObject& json);

    void clear();
    void setPosition(int turn, int roll, std::vector<AdvisorOption> options);
    void dropPosition();
    [[nodiscard]] bool hasPosition() const { return !m_options.empty(); }
    [[nodiscard]] const std::vector<AdvisorOption>& options() const { return m_options; }
    [[nodiscard]] int turn() const { return m_turn; }
    [[nodiscard]] int roll() const { return m_roll; }

    // The option of the position that keeps these faces (any order) or fills
    // this category; null when there is none.
    [[nodiscard]] const AdvisorOption* findKeep(std::vector<int> faces) const;
    [[nodiscard]] const AdvisorOption* findFill(int category) const;

    // The player rolled again keeping these faces, or filled the category.
    // Records the decision against the position and drops the position.
    std::optional<AdvisorDecision> keep(std::vector<int> faces);
    std::optional<AdvisorDecision> fill(int category);

    [[nodiscard]] const std::vector<AdvisorDecision>& decisions() const { return m_decisions; }
    [[nodiscard]] double totalCost() const;
    [[nodiscard]] std::array<double, QUINTOR_CATEGORIES> costPerTurn() const;
    // The n decisions that cost most, costliest first, earlier first on a
    // tie; best choices are never among them.
    [[nodiscard]] std::vector<AdvisorDecision> costliest(std::size_t n) const;

private:
    std::optional<AdvisorDecision> decide(const AdvisorOption* chosen);

    std::vector<AdvisorOption> m_options;
    int m_turn = 0;
    int m_roll = 0;
    std::vector<AdvisorDecision> m_decisions;
};
