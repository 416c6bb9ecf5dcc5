// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"
#include "core/GameStatistics.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class StatisticsStore;

// What the window shows: the names and rule sets to choose from, the chosen
// ones, and their figures and charts.
struct StatisticsView {
    QStringList names;
    QString name;
    std::vector<RuleSet> ruleSets;
    std::optional<RuleSet> rules;
    StatisticsOverview overview;
    std::optional<double> piMalDaumenMean;
    int piMalDaumenGames = 0;
    QString problem;  // the store could not be read: what it says
};

// The statistics store on a thread of its own: no write or read of the file
// ever waits on the GUI thread, whoever holds the file. Calls return at
// once and are carried out in the order made; results come back as signals.
// A write that fails is tried again later, and at the end of the run a last
// time; what is still not written is kept beside the file for the next run
// where it can be, and finish() says how many games could not be kept.
class StatisticsService : public QObject {
    Q_OBJECT
public:
    // How long a write waits for another copy before it is put off.
    static constexpr std::chrono::milliseconds kBusyTimeout{1000};
    // How long until a write put off is tried again.
    static constexpr std::chrono::milliseconds kRetryInterval{15000};

    explicit StatisticsService(QString path, QObject* parent = nullptr);
    ~StatisticsService() override;

    [[nodiscard]] QString path() const { return m_path; }
    // Opens the file when there is one (or games kept beside it): a run
    // that ends no game leaves nothing behind. Answered by started().
    void start();
    void setRetryInterval(std::chrono::milliseconds interval);
    void setBusyTimeout(std::chrono::milliseconds timeout);

    // A finished game under its mark; answered by recorded(). Kept beside
    // the file before it returns (no wait for the disk), written into the
    // file on the service's thread.
    // An empty mark: a new one.
    void record(const FinishedGame& game, const QString& uid);
    void markHighscore(const QString& uid, bool entered);
    // What the window shows of the name and rules, or the first there are;
    // answered by viewReady() with the ticket returned.
    int requestView(const QString& name, const std::optional<RuleSet>& rules);
    // The games of the name and rules as CSV into the file; answered by
    // exported().
    void exportGames(const QString& path, const QString& name, const RuleSet& rules);

    // What the end of the run could not write into the file.
    struct Unkept {
        int games = 0;  // not in the file
        int kept = 0;   // of them, in keptFolder for the next run
        QString keptFolder;
        QString problem;
    };
    // A last try at the games still pending, waiting at most about `wait`
    // for another copy; blocks until done. The service takes nothing after.
    Unkept finish(std::chrono::milliseconds wait);

    // Blocks until the games pending are written or put off, waiting at
    // most about `wait` for another copy; the service goes on after.
    void flush(std::chrono::milliseconds wait);
    // Blocking, for tests: everything asked before is done.
    void waitIdle();
    [[nodiscard]] std::vector<FinishedGame> storedGames();
    [[nodiscard]] int pendingCount();

signals:
    // problem: what the start found (a damaged file put aside, no store to
    // be had); empty when nothing.
    void started(const QString& problem);
    // A game went into the file (stored) or was put off (problem says why);
    // also after a later try wrote what was put off.
    void recorded(bool stored, const QString& problem);
    void viewReady(int ticket, const StatisticsView& view);
    void exported(const QString& path, const QString& problem);

private:
    class Worker;
    template <class F> void post(F&& job);
    template <class F> void wait(F&& job);

    QString m_path;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr;
    int m_tickets = 0;
    bool m_finished = false;
};
