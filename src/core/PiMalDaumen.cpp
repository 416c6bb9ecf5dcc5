// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/PiMalDaumen.h"

#include "core/Dice.h"

#include <algorithm>

namespace {

struct Survey {
    int upperValue = 0;
    int upperCount = -1;  // -1: no upper field is free
    int kindValue = 0;
    int kindCount = -1;   // -1: none of Dreierpasch, Viererpasch, Quintor is free
};

class Decider {
public:
    Decider(const PiMalDaumenView& view, const TGameRules& rules)
        : m_view(view)
        , m_rules(rules)
        , m_n(std::clamp(rules.DiceCount, 1, 6))
        , m_dice(std::span<const int>(view.faces.data(), size_t(m_n)))
    {
    }

    PiMalDaumenMove decide()
    {
        PiMalDaumenMove move;
        const Survey survey = surveyDice();
        std::array<bool, 6> inCup = m_view.inCup;
        if (m_view.rollsThisTurn < m_rules.RollsPerTurn) {
            move.onTable = keepDecision(survey);
            for (int i = 0; i < m_n; ++i)
                inCup[i] = !(*move.onTable)[i];
        }
        // A keep decision that keeps every die ends the turn at once. Past the
        // last roll (the rules may have been cut down mid-turn) it must enter.
        const bool cupEmpty = std::none_of(inCup.begin(), inCup.begin() + m_n, [](bool b) { return b; });
        if (m_view.rollsThisTurn >= m_rules.RollsPerTurn || cupEmpty)
            move.entry = chooseCategory(survey);
        return move;
    }

private:
    bool free(Category c) const { return m_view.sheet[index(c)].free; }
    int count(int v) const { return m_dice.count(v); }

    Survey surveyDice() const
    {
        Survey s;
        for (int v = 6; v >= 1; --v)
            if (free(kAllCategories[v - 1]) && count(v) > s.upperCount) {
                s.upperValue = v;
                s.upperCount = count(v);
            }
        if (free(Category::ThreeOfAKind) || free(Category::FourOfAKind) || free(Category::FiveOfAKind))
            for (int v = 6; v >= 1; --v)
                if (count(v) > s.kindCount) {
                    s.kindValue = v;
                    s.kindCount = count(v);
                }
        return s;
    }

    std::array<bool, 6> keepDecision(const Survey& s) const
    {
        std::array<bool, 6> table{};
        auto keepFaces = [&](auto wanted) {
            for (int i = 0; i < m_n; ++i)
                table[i] = wanted(m_view.faces[i]);
        };

        if ((m_dice.IsFullHouse(m_rules.QuintorIsFullHouse) && free(Category::FullHouse))
            || (m_dice.LongestRun() == m_n && free(Category::LargeStraight))
            || (m_dice.MaxEqual() == m_n && free(Category::FiveOfAKind))) {
            keepFaces([](int) { return true; });
            return table;
        }

        int runLength = m_dice.LongestRun();
        if (!free(Category::SmallStraight) && !free(Category::LargeStraight))
            runLength = 0;
        if ((runLength >= m_n - 1 && s.upperCount < m_n - 2 && s.kindCount < m_n - 2)
            || (runLength > 0 && s.upperCount < 0 && s.kindCount < 1)) {
            // One die of each value of the run; duplicates are thrown again.
            const int start = m_dice.LongestRunStart();
            for (int w = start; w < start + runLength; ++w)
                for (int i = 0; i < m_n; ++i)
                    if (m_view.faces[i] == w) {
                        table[i] = true;
                        break;
                    }
            return table;
        }

        if (s.kindCount >= 0 || s.upperCount >= 0) {
            const int target = s.kindCount > s.upperCount ? s.kindValue : s.upperValue;
            keepFaces([target](int face) { return face == target; });
            return table;
        }

        if (!free(Category::FullHouse)) {
            keepFaces([](int face) { return face >= 4; });
            return table;
        }
        int firstValue = 0, firstCount = 0, secondValue = 0, secondCount = 0;
        for (int v = 6; v >= 1; --v) {
            const int c = count(v);
            if (c > secondCount) {
                if (c > firstCount) {
                    secondValue = firstValue;
                    secondCount = firstCount;
                    firstValue = v;
                    firstCount = c;
                } else {
                    secondValue = v;
                    secondCount = c;
                }
            }
        }
        keepFaces([&](int face) { return face == firstValue || (secondValue != 0 && face == secondValue); });
        return table;
    }

    std::optional<Category> chooseCategory(const Survey& s) const
    {
        std::optional<Category> chosen;
        if (free(Category::Chance))
            chosen = Category::Chance;

        // The upper sum with three dice assumed for every empty field.
        int parSum = 0;
        for (int v = 1; v <= 6; ++v) {
            const auto& field = m_view.sheet[v - 1];
            parSum += !field.free && field.number ? *field.number : 3 * v;
        }

        int upperValue = s.upperValue;
        int upperCount = upperValue > 0 ? count(upperValue) : 0;
        if (upperCount < 3) {
            upperValue = 0;
            upperCount = -1;
            int bestProjection = -1;
            for (int v = 6; v >= 1; --v) {
                const int projected = parSum + m_dice.SumOfValue(v) - 3 * v;
                if (free(kAllCategories[v - 1]) && projected > bestProjection) {
                    upperValue = v;
                    upperCount = count(v);
                    bestProjection = projected;
                }
            }
            if (upperCount <= 0 && upperValue > 1)
                upperValue = 0;  // a zero is offered for 1er only
            if (parSum >= m_rules.BonusThreshold
                && parSum + (upperCount - 3) * upperValue < m_rules.BonusThreshold && free(Category::Chance))
                upperValue = 0;
        }

        if (upperValue >= 1 && upperValue <= 6 && free(kAllCategories[upperValue - 1]))
            chosen = kAllCategories[upperValue - 1];
        if (free(Category::ThreeOfAKind) && upperValue != s.kindValue && s.kindCount >= m_n - 2)
            chosen = Category::ThreeOfAKind;
        if (free(Category::FourOfAKind) && upperValue != s.kindValue && s.kindCount >= m_n - 1)
            chosen = Category::FourOfAKind;
        if (m_dice.IsFullHouse(m_rules.QuintorIsFullHouse) && free(Category::FullHouse))
            chosen = Category::FullHouse;
        if (m_dice.LongestRun() >= m_n - 1 && free(Category::SmallStraight))
            chosen = Category::SmallStraight;
        if (m_dice.LongestRun() == m_n && free(Category::LargeStraight))
            chosen = Category::LargeStraight;
        if (m_dice.MaxEqual() == m_n && free(Category::FiveOfAKind))
            chosen = Category::FiveOfAKind;

        if (!chosen) {
            static constexpr Category strikeOrder[] = {
                Category::FiveOfAKind, Category::FourOfAKind, Category::LargeStraight, Category::FullHouse,
                Category::SmallStraight, Category::ThreeOfAKind, Category::Ones, Category::Twos,
                Category::Threes, Category::Fours, Category::Fives, Category::Sixes,
            };
            for (Category c : strikeOrder)
                if (free(c)) {
                    chosen = c;
                    break;
                }
        }
        return chosen;
    }

    const PiMalDaumenView& m_view;
    const TGameRules& m_rules;
    int m_n;
    DiceCounts m_dice;
};

} // namespace

PiMalDaumenMove decidePiMalDaumen(const PiMalDaumenView& view, const TGameRules& rules)
{
    return Decider(view, rules).decide();
}
