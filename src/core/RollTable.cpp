// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/RollTable.h"

#include <chrono>

// Seeds a 64-bit Mersenne Twister, from two clock readings XORed together or from a given number,
// and fills a roll table from it, so one seed and one order of draws always give the same table.
DiceRandom::DiceRandom()
    : m_engine(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
               ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

DiceRandom::DiceRandom(std::uint64_t seed)
    : m_engine(seed)
{
}

int DiceRandom::nextFace()
{
    return m_face(m_engine);
}

void TRollTable::draw(DiceRandom& random)
{
    for (auto& turn : m_values)
        for (auto& roll : turn)
            for (auto& face : roll)
                face = static_cast<std::int8_t>(random.nextFace());
}
