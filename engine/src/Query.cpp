// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Query.h"

#include "QuintorDLL.h"

#include <cstring>
#include <optional>

namespace quintor::engine {

namespace {

constexpr int kTexts = QUINTORDLL_QUERY_TEXTS;
constexpr int kStageText = 14;
constexpr int kDiceText = 15;
constexpr std::size_t kLongestNumber = 9;  // no overflow; no valid text comes near

// A number as the game writes it: decimal digits without sign or leading zero.
std::optional<int> toNumber(const char* text)
{
    const std::size_t length = strnlen(text, kLongestNumber + 1);
    if (length == 0 || length > kLongestNumber || (text[0] == '0' && length > 1))
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Points that five dice can give in the category.
bool possible(int category, int value)
{
    if (category < kUpperCategories) {
        const int face = category + 1;
        return value >= 0 && value <= 5 * face && value % face == 0;
    }
    switch (category) {
    case ThreeOfAKind:
    case FourOfAKind: return value == 0 || (value >= 5 && value <= 30);
    case FullHouse: return value == 0 || value == 25;
    case SmallStraight: return value == 0 || value == 30;
    case LargeStraight: return value == 0 || value == 40;
    case FiveOfAKind: return value == 0 || value == 50;
    default: return value >= 5 && value <= 30;  // Chance: the sum of five dice
    }
}

} // namespace

QueryError parseQuery(std::int32_t count, const char* const* texts, Query& query)
{
    if (count != kTexts || texts == nullptr)
        return QueryError::Count;
    for (int i = 1; i < kTexts; ++i)
        if (texts[i] == nullptr)
            return QueryError::MissingText;

    query = Query{};
    for (int c = 0; c < kCategories; ++c) {
        if (std::strcmp(texts[c + 1], "-1") == 0)
            continue;
        const auto value = toNumber(texts[c + 1]);
        if (!value || !possible(c, *value))
            return QueryError::Field;
        query.filled |= 1u << c;
        if (c < kUpperCategories)
            query.upperSum += *value;
    }

    const auto stage = toNumber(texts[kStageText]);
    if (!stage || *stage < 1)
        return QueryError::Stage;
    query.stage = *stage > 3 ? 3 : *stage;

    const char* dice = texts[kDiceText];
    if (strnlen(dice, 6) != 5)
        return QueryError::Dice;
    for (int i = 0; i < 5; ++i) {
        if (dice[i] < '1' || dice[i] > '6')
            return QueryError::Dice;
        ++query.dice[dice[i] - '1'];
    }

    if (query.filled == kAllFilled)
        return QueryError::SheetFull;
    return QueryError::None;
}

std::string_view describe(QueryError error)
{
    switch (error) {
    case QueryError::None: return "";
    case QueryError::Count: return "nicht 16 Texte";
    case QueryError::MissingText: return "ein Text fehlt";
    case QueryError::Field: return "ein Feld hat keine moegliche Punktzahl";
    case QueryError::Stage: return "die Stufe ist keine Zahl ab 1";
    case QueryError::Dice: return "die Wuerfel sind nicht fuenf Ziffern 1 bis 6";
    case QueryError::SheetFull: return "alle Felder sind belegt";
    }
    return "";
}

std::string_view categoryLabel(int category)
{
    static constexpr std::string_view labels[kCategories] = {
        "1er", "2er", "3er", "4er", "5er", "6er", "Dreierpasch", "Viererpasch",
        "Full House", "Kleine Strasse", "Grosse Strasse", "Quintor", "Chance",
    };
    return category >= 0 && category < kCategories ? labels[category] : "?";
}

} // namespace quintor::engine
