// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

class TImage;

// The two pictures of one die of a board: the cup picture (in the cup) and
// the table picture (kept); neither is shown while the die is out of play.
// Where the die lies is the seat's game's; the pictures only show it.
struct TDie {
    TImage* cup = nullptr;
    TImage* table = nullptr;

    void ToCup();
    void ToTable();
    void Hide();
    [[nodiscard]] bool InCup() const;
    [[nodiscard]] bool onTable() const;
};
