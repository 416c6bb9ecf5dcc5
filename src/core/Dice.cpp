// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/Dice.h"

#include <algorithm>

DiceCounts::DiceCounts(std::span<const int> faces)
{
    for (int face : faces) {
        if (face >= 1 && face <= 6) {
            ++m_count[face];
            ++m_dice;
        }
    }
    int running = 0;
    for (int v = 1; v <= 6; ++v) {
        running = m_count[v] > 0 ? running + 1 : 0;
        if (running > m_runLength) {  // strictly greater: the lower stretch wins ties
            m_runLength = running;
            m_runStart = v + 1 - running;
        }
    }
}

int DiceCounts::count(int value) const
{
    return value >= 1 && value <= 6 ? m_count[value] : 0;
}

int DiceCounts::SumOfValue(int value) const
{
    return value * count(value);
}

int DiceCounts::SumOfDice() const
{
    int sum = 0;
    for (int v = 1; v <= 6; ++v)
        sum += v * m_count[v];
    return sum;
}

int DiceCounts::MaxEqual() const
{
    return *std::max_element(m_count.begin() + 1, m_count.end());
}

int DiceCounts::LongestRun() const
{
    return m_runLength;
}

int DiceCounts::LongestRunStart() const
{
    return m_runStart;
}

int DiceCounts::distinctValues() const
{
    return int(std::count_if(m_count.begin() + 1, m_count.end(), [](int c) { return c > 0; }));
}

bool DiceCounts::IsFullHouse(bool quintorIsFullHouse) const
{
    const int major = m_dice - m_dice / 2;
    if (MaxEqual() == major && distinctValues() == 2)
        return true;
    return m_dice > 0 && MaxEqual() == m_dice && quintorIsFullHouse;
}
