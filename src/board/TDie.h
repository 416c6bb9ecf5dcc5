// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

class TImage;

// One die of a board. Where it lies is nothing but which of its two pictures
// is shown: the cup picture (in the cup), the table picture (kept), or
// neither (out of play). The pictures belong to the board window.
struct TDie {
    TImage* cup = nullptr;
    TImage* table = nullptr;
    int value = 0;

    void ToCup();
    void ToTable();
    [[nodiscard]] bool InCup() const;
    [[nodiscard]] bool onTable() const;
    // In play: a die out of play goes into the cup, one in play stays where
    // it is. Not in play: both pictures hidden.
    void SetInPlay(bool inPlay);
};
