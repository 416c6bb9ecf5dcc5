// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Every finished game of every board, in an SQLite file (statistik.sqlite in
// the data folder) that several copies of the game may write at once. The
// store never stops the game: whatever goes wrong is told by problem(), and
// a game that could not be written stays pending and goes in with the next.
// For one thread: its connection is its own.
class StatisticsStore {
public:
    // The file's schema; a file of an older one is brought up to it.
    static constexpr int kSchemaVersion = 2;
    // How long a write waits for another copy's write before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout{5000};

    // path: the database file, or ":memory:" for a store of one run.
    explicit StatisticsStore(QString path);
    ~StatisticsStore();
    StatisticsStore(const StatisticsStore&) = delete;
    StatisticsStore& operator=(const StatisticsStore&) = delete;

    // Opens the file, creating or upgrading it. A file that is no database
    // of ours (damaged, cut short, a folder or fifo in its place) is moved
    // aside as "<path>.defekt" ("….defekt2" … when that exists; SQLite's
    // "-wal" and "-shm" files go along) and a new one begun. A locked file
    // is not damaged: it is left alone. False when there is no store to be
    // had; problem() says why.
    bool open();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString path() const;
    // Instead of kBusyTimeout, from now on (tests wait less).
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // What went wrong last, for one message to the player; empty when nothing.
    // open() and add() begin it anew; a read that fails sets it too.
    [[nodiscard]] QString problem() const;
    // Where a damaged file was put by the last open(); empty when nowhere.
    [[nodiscard]] QString movedAside() const;

    // Writes the game, with every game still pending, in one transaction.
    // False when it could not (locked past the busy timeout, a full disk,
    // no store): the games stay pending in memory for the next call. A store
    // that is not open, or whose file was deleted or moved away meanwhile, is
    // opened first, as by open().
    bool add(const FinishedGame& game);
    // Writes the games still pending, as add() does; true when none is left.
    bool flush();
    [[nodiscard]] int pendingCount() const;

    // The stored games, oldest first (by playedAt, then as they were added);
    // of one name and one rule set when given. Games still pending are not
    // among them.
    [[nodiscard]] std::vector<FinishedGame> games(const std::optional<QString>& name = std::nullopt,
                                                  const std::optional<RuleSet>& rules = std::nullopt) const;
    // The mean total of one kind of player's games under the rules, and how
    // many there are; none without a game.
    struct Mean {
        int games = 0;
        double total = 0.0;
    };
    [[nodiscard]] std::optional<Mean> meanTotal(FinishedGame::Player player, const RuleSet& rules) const;
    // Every name with a stored game, sorted by character codes.
    [[nodiscard]] QStringList names() const;
    // Every rule set with a stored game, of one name when given; in the
    // order of RuleSet's comparison.
    [[nodiscard]] std::vector<RuleSet> ruleSets(const std::optional<QString>& name = std::nullopt) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
