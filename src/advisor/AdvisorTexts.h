// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "advisor/DecisionBook.h"

#include <QString>

// The advisor's words: numbers in the game's language, one decimal.

// "251,3" in the German game, "251.3" in the English one
[[nodiscard]] QString pointsText(double points);
// "−2,4 Punkte" (with U+2212), or "Beste Wahl" for no cost at all. A cost
// below a tenth still shows as a cost.
[[nodiscard]] QString costText(double cost);
// The category as the board names it for this many dice ("Full House",
// "Einsen").
[[nodiscard]] QString categoryName(int category, int diceCount);
// "Behalten: 5 5 5", "Behalten: keine", "Eintragen: Full House"
[[nodiscard]] QString optionText(const AdvisorOption& option, int diceCount);
// "Behalten: 5 5 5 – erwartet 251,3 Punkte"
[[nodiscard]] QString optionLine(const AdvisorOption& option, int diceCount);
// "Zug 4, Wurf 2: Behalten: 5 5 statt Behalten: 5 5 5 (−3,1 Punkte)"
[[nodiscard]] QString decisionText(const AdvisorDecision& decision, int diceCount);
// Spoken once a decision is made, without a sign a screen reader would
// read out: "Ratgeber: beste Wahl", "Ratgeber: kostet 3,1 Punkte, besser
// wäre: Behalten: 5 5 5"
[[nodiscard]] QString decisionNews(const AdvisorDecision& decision, int diceCount);
// Said after a throw, the best choice first among those listed: "Am besten:
// behalten 5 5, erwartet 251,3", "Am besten: eintragen Full House, erwartet
// 248,0", "Am besten: alle neu würfeln, erwartet 240,1"
[[nodiscard]] QString bestNews(const AdvisorOption& option, int diceCount);
