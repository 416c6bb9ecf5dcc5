// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Runs a file's writes on a thread of its own, so that no window waits on a
// disk, an fsync or a lock another program holds. Only the newest job
// counts: one submitted while an older one waits takes its place, so the
// last state always wins and jobs run in the order they were given. A job
// that fails is tried again after a pause, unless a newer one comes first.
// A job reports success; it must end by itself (a lock with a timeout).
class BackgroundWriter : public QObject {
    Q_OBJECT
public:
    using Job = std::function<bool()>;

    explicit BackgroundWriter(std::chrono::milliseconds retryAfter = std::chrono::seconds(2),
                              QObject* parent = nullptr);
    // Tries what is still pending once, then ends the thread.
    ~BackgroundWriter() override;

    void submit(Job job);
    // Blocks until the newest job has been tried (a failed one once more,
    // now): for the end of a run, which must not leave before the file is
    // written. True when it succeeded, or when there was nothing to do.
    bool finish();

signals:
    // In the owner's thread, after each try.
    void tried(bool succeeded);

private:
    void run();

    const std::chrono::milliseconds m_retryAfter;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Job m_pending;
    Job m_retry;  // the newest job, failed: tried again at m_retryAt
    std::chrono::steady_clock::time_point m_retryAt;
    std::uint64_t m_submitted = 0;  // jobs given, in order
    std::uint64_t m_taken = 0;      // the number of the job running or last run
    bool m_busy = false;
    bool m_lastSucceeded = true;
    bool m_stop = false;
    std::thread m_thread;
};
