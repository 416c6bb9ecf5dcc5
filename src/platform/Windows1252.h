// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text in the single-byte code page that the game's files have always used
// (Windows-1252): "€" is 0x80, the umlauts are those of Latin-1.

// Every byte gives one character; the five bytes the code page leaves
// undefined give the control character of the same number, so they go back
// unchanged.
[[nodiscard]] QString fromWindows1252(QByteArrayView bytes);

// Composed form first (an "e" with a combining accent is one "é"), then the
// first maxCharacters characters, counting a character outside the Basic
// Multilingual Plane as one; -1 takes all. Each character the code page
// cannot hold becomes one "?".
[[nodiscard]] QByteArray toWindows1252(const QString& text, qsizetype maxCharacters = -1);
