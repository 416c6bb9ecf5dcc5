// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

class QSettings;

// The settings file's schema for the seats, in one place: each value's
// section, key, range and default, read and written typed. A value that is
// damaged, missing or out of range reads as its default.
//
//   [Namen]    Spieler<n>  the seat's name (default: the caller's)
//   [Engine]   Spieler<n>  the computer's player, 0 .. kEngineCount - 1 (0)
//   [Ratgeber] Spieler<n>  1: the advisor is shown; anything else: not (0)
//
// Seats count from 0; the file names them from 1.
class SeatSettings {
public:
    static constexpr int kEngineCount = 2;  // 0 Pi mal Daumen, 1 the perfect player
    static constexpr int kDefaultEngine = 0;

    explicit SeatSettings(QSettings& file)
        : m_file(file)
    {
    }

    [[nodiscard]] static QString key(int seat);

    [[nodiscard]] QString name(int seat, const QString& fallback) const;
    [[nodiscard]] int engine(int seat) const;
    [[nodiscard]] bool advisor(int seat) const;

    void setName(int seat, const QString& name);
    void setEngine(int seat, int engine);
    void setAdvisor(int seat, bool shown);

private:
    QSettings& m_file;
};
