// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

class QSettings;

// One value of the settings file at a time, as the game reads and writes it.
// Whatever the file holds, a read gives a text or a number: a damaged or
// missing value gives the fallback.

QString ReadIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback);
// Decimal, or hexadecimal after "0x"; any other text gives the fallback.
int ReadIniInteger(QSettings& file, const QString& section, const QString& key, int fallback);

void WriteIniString(QSettings& file, const QString& section, const QString& key,
                    const QString& value);
void WriteIniInteger(QSettings& file, const QString& section, const QString& key, int value);
