// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/TDie.h"

#include "board/TImage.h"

// isHidden(), not isVisible(): a die of a hidden board still lies somewhere.

void TDie::ToCup()
{
    cup->show();
    table->hide();
}

void TDie::ToTable()
{
    // Shown before hidden, as in ToCup: the die is never in no place at all.
    table->show();
    cup->hide();
}

bool TDie::InCup() const
{
    return !cup->isHidden();
}

bool TDie::onTable() const
{
    return !table->isHidden();
}

void TDie::Hide()
{
    cup->hide();
    table->hide();
}
