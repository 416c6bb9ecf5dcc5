// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/SeatSettings.h"

#include "platform/Settings.h"

namespace {

const QString kNames = QStringLiteral("Namen");
const QString kEngines = QStringLiteral("Engine");
const QString kAdvisors = QStringLiteral("Ratgeber");

} // namespace

QString SeatSettings::key(int seat)
{
    return QStringLiteral("Spieler") + QString::number(seat + 1);
}

QString SeatSettings::name(int seat, const QString& fallback) const
{
    return readIniString(m_file, kNames, key(seat), fallback);
}

int SeatSettings::engine(int seat) const
{
    // A number that names no engine is a damaged value: a list without a
    // selection would name nobody, and be written back for good.
    const int engine = readIniInteger(m_file, kEngines, key(seat), kDefaultEngine);
    return engine >= 0 && engine < kEngineCount ? engine : kDefaultEngine;
}

bool SeatSettings::advisor(int seat) const
{
    // Only 1 shows it: a missing or damaged value leaves the board as it
    // always looked.
    return readIniInteger(m_file, kAdvisors, key(seat), 0) == 1;
}

void SeatSettings::setName(int seat, const QString& name)
{
    writeIniString(m_file, kNames, key(seat), name);
}

void SeatSettings::setEngine(int seat, int engine)
{
    writeIniInteger(m_file, kEngines, key(seat), engine);
}

void SeatSettings::setAdvisor(int seat, bool shown)
{
    writeIniInteger(m_file, kAdvisors, key(seat), shown ? 1 : 0);
}
