// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/StatisticsService.h"

#include "stats/StatisticsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QUuid>

// Lives in the service's thread, with the store and its connection.
class StatisticsService::Worker : public QObject {
public:
    // Runs in the thread that creates the service, so it only notes the path. The store waits for
    // begin(), because a Qt SQL connection may only be used in the thread that made it.
    explicit Worker(QString path)
        : m_path(std::move(path))
    {
    }

    // Called in the worker's thread, first and last.
    void begin()
    {
        m_store = std::make_unique<StatisticsStore>(m_path);
        m_store->setBusyTimeout(m_busyTimeout);
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, [this] { retry(); });
    }
    void end()
    {
        // Timer first, store second: no retry can then fire into a store that is gone. Both go in
        // the thread they were made in.
        delete m_retry;
        m_retry = nullptr;
        m_store.reset();
    }

    StatisticsStore& store() { return *m_store; }
    std::chrono::milliseconds m_busyTimeout = kBusyTimeout;
    std::chrono::milliseconds m_retryInterval = kRetryInterval;
    StatisticsService* m_service = nullptr;

    // Emits a signal of the service from the service's own thread. The arguments are copied into
    // the queued call, so they may be locals of the job.
    template <class Signal, class... Args> void tell(Signal signal, Args... args)
    {
        StatisticsService* service = m_service;
        QMetaObject::invokeMethod(service, [=] { (service->*signal)(args...); }, Qt::QueuedConnection);
    }

    // After a write: put off games are tried again later.
    void wrote(bool stored)
    {
        // Starting a running timer begins its interval anew: with 15000 ms, a write that fails 10
        // s after the last failure moves the next try to 25 s after that one.
        if (!stored || m_store->pendingCount() > 0)
            m_retry->start(m_retryInterval);
        else
            m_retry->stop();
    }

    void retry()
    {
        // finish() can empty the list without stopping the timer, so a try may find nothing left
        // to do.
        if (m_store->pendingCount() == 0)
            return;
        const bool stored = m_store->flush();
        wrote(stored);
        if (stored)
            tell(&StatisticsService::recorded, true, QString());
    }

    StatisticsView view(const QString& wantedName, const std::optional<RuleSet>& wantedRules)
    {
        StatisticsView v;
        StatisticsStore& s = *m_store;
        // SQLite creates a missing file on opening, so a mere look opens only what is there.
        // exists() follows links and is false for a dangling one, hence the second test.
        if (!s.isOpen() && (QFileInfo::exists(s.path()) || QFileInfo(s.path()).isSymLink()))
            s.open();
        v.names = s.names();
        // A player without a game yet sees just that, not someone else's.
        if (!wantedName.isEmpty() && !v.names.contains(wantedName))
            v.names.prepend(wantedName);
        // With Anna and Ben stored, asking for Cleo gives Cleo, Anna, Ben and chooses Cleo; asking
        // for no name chooses Anna.
        v.name = v.names.contains(wantedName) ? wantedName : v.names.value(0);
        v.ruleSets = v.names.isEmpty() ? std::vector<RuleSet>{} : s.ruleSets(v.name);
        // Without a game yet the rules in force are shown, not an empty box.
        if (v.ruleSets.empty() && wantedRules)
            v.ruleSets.push_back(*wantedRules);
        const auto found = wantedRules ? std::find(v.ruleSets.begin(), v.ruleSets.end(), *wantedRules)
                                       : v.ruleSets.end();
        if (found != v.ruleSets.end())
            v.rules = *found;
        else if (!v.ruleSets.empty())
            v.rules = v.ruleSets.front();
        if (v.rules) {
            if (const std::optional<StatisticsOverview> o = s.overview(v.name, *v.rules))
                v.overview = *o;
            // Not limited to the chosen name: the mean covers this player's games under the rules,
            // whoever they are stored for.
            if (const auto mean = s.meanTotal(FinishedGame::Player::PiMalDaumen, *v.rules)) {
                v.piMalDaumenMean = mean->total;
                v.piMalDaumenGames = mean->games;
            }
        }
        // Read last, so that a failure in one of the queries above is included.
        v.problem = s.problem();
        return v;
    }

private:
    QString m_path;
    std::unique_ptr<StatisticsStore> m_store;
    QTimer* m_retry = nullptr;
};

StatisticsService::StatisticsService(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_thread(new QThread)
    , m_worker(new Worker(m_path))
{
    m_thread->setObjectName(QStringLiteral("statistics"));
    // Set before the thread starts and not changed afterwards, so the worker reads it without a
    // lock.
    m_worker->m_service = this;
    m_worker->moveToThread(m_thread);
    m_thread->start();
    // First in the queue, so every later job finds the store made.
    post([w = m_worker] { w->begin(); });
}

StatisticsService::~StatisticsService()
{
    // Queued behind all earlier jobs, so those still run, and the destructor blocks until they
    // have. The worker is deleted only once its thread has ended.
    wait([w = m_worker] { w->end(); });
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

template <class F> void StatisticsService::post(F&& job)
{
    QMetaObject::invokeMethod(m_worker, std::forward<F>(job), Qt::QueuedConnection);
}

template <class F> void StatisticsService::wait(F&& job)
{
    // The caller sleeps until the job is done, so jobs may capture its locals by reference. Called
    // from the worker's own thread it would deadlock.
    QMetaObject::invokeMethod(m_worker, std::forward<F>(job), Qt::BlockingQueuedConnection);
}

void StatisticsService::start()
{
    post([w = m_worker] {
        StatisticsStore& s = w->store();
        const QFileInfo file(s.path());
        const bool there = file.exists() || file.isSymLink() || QFileInfo(s.keptFolder()).isDir();
        // open() takes the kept games into the pending list, flush() writes them, and wrote() arms
        // the timer if that fails.
        if (there && s.open())
            w->wrote(s.flush());  // what an earlier run kept beside the file
        w->tell(&StatisticsService::started, there ? s.problem() : QString());
    });
}

void StatisticsService::setRetryInterval(std::chrono::milliseconds interval)
{
    post([w = m_worker, interval] { w->m_retryInterval = interval; });
}

void StatisticsService::setBusyTimeout(std::chrono::milliseconds timeout)
{
    post([w = m_worker, timeout] {
        w->m_busyTimeout = timeout;
        w->store().setBusyTimeout(timeout);
    });
}

void StatisticsService::record(const FinishedGame& game, const QString& mark)
{
    if (m_finished)
        return;
    const QString uid = mark.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : mark;
    // Beside the file at once, before anything else of the game's end (the
    // highscore list, the name dialog): a run killed from here on has it.
    StatisticsStore::keepBeside(m_path, game, uid);
    post([w = m_worker, game, uid] {
        // The store remembers the name until it is opened again, so only a change during this
        // write means a file was put aside just now.
        const QString asideBefore = w->store().movedAside();
        const bool stored = w->store().add(game, uid);
        w->wrote(stored);
        // A file found damaged now was put aside and a new one begun: the
        // player learns where the old games are.
        const bool putAside = !w->store().movedAside().isEmpty() && w->store().movedAside() != asideBefore;
        w->tell(&StatisticsService::recorded, stored, stored && !putAside ? QString() : w->store().problem());
    });
}

void StatisticsService::markHighscore(const QString& uid, bool entered)
{
    // Asked after record() with the same mark, this finds the game either still pending or in the
    // file.
    post([w = m_worker, uid, entered] { w->store().markHighscore(uid, entered); });
}

int StatisticsService::requestView(const QString& name, const std::optional<RuleSet>& rules)
{
    const int ticket = ++m_tickets;
    post([w = m_worker, name, rules, ticket] { w->tell(&StatisticsService::viewReady, ticket, w->view(name, rules)); });
    return ticket;
}

void StatisticsService::exportGames(const QString& path, const QString& name, const RuleSet& rules)
{
    post([w = m_worker, path, name, rules] {
        QSaveFile file(path);
        const std::vector<FinishedGame> games = w->store().games(name, rules);
        QString problem = w->store().problem();
        const QByteArray csv = gamesCsv(games);
        // Failed reading yields no games, so the problem is checked first and an earlier export is
        // not replaced by a bare header. QSaveFile replaces the target only on commit().
        if (problem.isEmpty() && !(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit()))
            problem = file.errorString();
        w->tell(&StatisticsService::exported, path, problem);
    });
}

StatisticsService::Unkept StatisticsService::finish(std::chrono::milliseconds wait)
{
    Unkept unkept;
    if (m_finished)
        return unkept;
    m_finished = true;
    this->wait([w = m_worker, wait, &unkept] {
        StatisticsStore& s = w->store();
        // Only ever shortens the wait: with 1000 ms set, 300 gives 300 and 5000 stays 1000.
        s.setBusyTimeout(std::min(wait, w->m_busyTimeout));
        if (s.pendingCount() > 0 && !s.flush())
            unkept.problem = s.problem();
        // Counted after the try: a successful flush() leaves none pending.
        unkept.games = s.pendingCount();
        unkept.kept = s.keptCount();
        unkept.keptFolder = s.keptFolder();
    });
    return unkept;
}

void StatisticsService::flush(std::chrono::milliseconds wait)
{
    if (m_finished)
        return;
    this->wait([w = m_worker, wait] {
        StatisticsStore& s = w->store();
        s.setBusyTimeout(std::min(wait, w->m_busyTimeout));
        if (s.pendingCount() > 0)
            w->wrote(s.flush());
        // Later jobs wait as long as before again.
        s.setBusyTimeout(w->m_busyTimeout);
    });
}

void StatisticsService::waitIdle()
{
    // An empty job returns only when all those queued before it have run.
    wait([] {});
}

std::vector<FinishedGame> StatisticsService::storedGames()
{
    std::vector<FinishedGame> games;
    wait([w = m_worker, &games] {
        if (!w->store().isOpen() && QFileInfo::exists(w->store().path()))
            w->store().open();
        games = w->store().games();
    });
    return games;
}

int StatisticsService::pendingCount()
{
    int count = 0;
    wait([w = m_worker, &count] { count = w->store().pendingCount(); });
    return count;
}
