// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"

#include <QCoreApplication>
#include <QString>

// The rules library names categories and results in German, the source
// language of every text; these give its words in the game's language.
class RuleTexts {
    Q_DECLARE_TR_FUNCTIONS(RuleTexts)

public:
    // "1er" … "Chance": how the sheet names a category in short.
    [[nodiscard]] static QString label(Category c);
    // "Einsen" … "Sechsen"; empty for a lower category.
    [[nodiscard]] static QString upperName(Category c);
    // A lower category's button caption for that many dice, access key included.
    [[nodiscard]] static QString lowerCaption(int diceCount, int lowerIndex);
    // The announcement at the end of a two-board game; a and b are the totals
    // of the first and the second board.
    [[nodiscard]] static QString result(int a, const QString& nameA, int b, const QString& nameB);
};
