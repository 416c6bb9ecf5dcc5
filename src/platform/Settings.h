// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

#include <memory>

class QSettings;

// The settings file at path, read at once into settings held in memory. A
// folder, fifo or device in its place is not read (it could hang the start):
// the game then starts on the defaults. Text that is not UTF-8 was written by
// an older copy of the game and reads as Windows-1252.
[[nodiscard]] std::unique_ptr<QSettings> openSettings(const QString& path);
// Writes the values into the file at path, whole through a temporary file,
// or not at all. Only the values changed since they were read or last saved,
// and keys the file did not hold then, are written, into the file as it
// stands now: what another copy of the game saved meanwhile under a key this
// copy left alone stays. False when it could not be
// written: the path is no file, another copy of the game holds the file's
// lock for too long (or a stale lock cannot be cleared), or the write failed.
[[nodiscard]] bool saveSettings(QSettings& values, const QString& path);

// One value of the settings file at a time, as the game reads and writes it.
// Whatever the file holds, a read gives a text or a number: a damaged or
// missing value gives the fallback.

QString readIniString(QSettings& file, const QString& section, const QString& key,
                      const QString& fallback);
// Decimal, or hexadecimal after "0x"; any other text gives the fallback.
int readIniInteger(QSettings& file, const QString& section, const QString& key, int fallback);

void writeIniString(QSettings& file, const QString& section, const QString& key,
                    const QString& value);
void writeIniInteger(QSettings& file, const QString& section, const QString& key, int value);
