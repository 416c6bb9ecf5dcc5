// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"
#include "core/GameStatistics.h"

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
    static constexpr int kSchemaVersion = 3;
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
    // opened first, as by open(). uid marks the game (a new one when empty):
    // a game goes into the file once, however often it is added.
    //
    // Before the file is tried, the game is kept as a file of its own in
    // keptFolder(); it is removed once the game is in the store, and a
    // later open() takes in what a run could not write.
    bool add(const FinishedGame& game, const QString& uid = {});
    // Keeps the game as add() does before it tries the file, but quickly:
    // no wait for the disk (a killed run loses nothing of what the system
    // has; add() makes it durable). For the thread that must not wait.
    static bool keepBeside(const QString& path, const FinishedGame& game, const QString& uid);
    // Many games in one transaction, not kept beside the file.
    bool addAll(const std::vector<FinishedGame>& games);
    // Writes the games still pending, as add() does; true when none is left.
    bool flush();
    [[nodiscard]] int pendingCount() const;
    // How many of the pending games lie in keptFolder() for a later run.
    [[nodiscard]] int keptCount() const;
    // "<path>.ausstehend"; empty for a store in memory.
    [[nodiscard]] QString keptFolder() const;
    // Whether the game added under uid entered the highscore list, as it
    // turned out after it was added.
    bool markHighscore(const QString& uid, bool entered);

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
    // The window's figures and charts of one name under one rule set; none
    // when the store cannot be read (problem() says why).
    [[nodiscard]] std::optional<StatisticsOverview> overview(const QString& name, const RuleSet& rules) const;
    // Every name with a stored game, sorted by character codes.
    [[nodiscard]] QStringList names() const;
    // Every rule set with a stored game, of one name when given; in the
    // order of RuleSet's comparison.
    [[nodiscard]] std::vector<RuleSet> ruleSets(const std::optional<QString>& name = std::nullopt) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The games as CSV: a header line, then one line a game.
[[nodiscard]] QByteArray gamesCsv(const std::vector<FinishedGame>& games);
