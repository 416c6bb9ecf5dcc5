// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"

#include <array>
#include <cstdint>
#include <random>

// The run's single random sequence. It is seeded once per run; every roll
// table of the run is drawn from it.
class DiceRandom {
public:
    DiceRandom();                                // seeded from the clock
    explicit DiceRandom(std::uint64_t seed);     // repeatable, for tests and benchmarks

    int nextFace();                              // uniform in 1..6

private:
    std::mt19937_64 m_engine;
    std::uniform_int_distribution<int> m_face{1, 6};
};

// Every face a board's dice can show in one game, drawn when the game starts.
// A roll only looks values up, so replaying the game with the same table
// gives the same faces in the same slots whatever the player keeps.
class TRollTable {
public:
    static constexpr int kTurns = kCategoryCount;
    static constexpr int kRolls = 99;
    static constexpr int kDice = 6;

    // Drawn turn by turn, roll by roll, the die index running fastest.
    void draw(DiceRandom& random);

    // turn = categories filled so far, roll = rolls made in the turn,
    // die = slot - 1.
    [[nodiscard]] int at(int turn, int roll, int die) const { return m_values.at(turn).at(roll).at(die); }
    void set(int turn, int roll, int die, int face) { m_values.at(turn).at(roll).at(die) = face; }

    friend bool operator==(const TRollTable&, const TRollTable&) = default;

private:
    std::array<std::array<std::array<std::int8_t, kDice>, kRolls>, kTurns> m_values{};
};
