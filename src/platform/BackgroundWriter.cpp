// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/BackgroundWriter.h"

// Runs jobs one at a time on a thread that lives as long as the object. submit leaves a job in
// m_pending and wakes run, which takes it under m_mutex but calls it with the mutex released, so
// submitting need not wait for a job. finish waits on m_done until the newest job has been tried.
// The thread starts in the initializer list, so m_thread must stay the last member declared.
BackgroundWriter::BackgroundWriter(std::chrono::milliseconds retryAfter, QObject* parent)
    : QObject(parent)
    , m_retryAfter(retryAfter)
    , m_thread([this] { run(); })
{
}

BackgroundWriter::~BackgroundWriter()
{
    finish();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BackgroundWriter::submit(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(job);
        m_retry = nullptr;
        ++m_submitted;
    }
    m_wake.notify_all();
}

bool BackgroundWriter::finish()
{
    std::unique_lock lock(m_mutex);
    if (m_retry && !m_pending) {
        m_pending = std::move(m_retry);
        m_retry = nullptr;
        ++m_submitted;
        m_wake.notify_all();
    }
    const std::uint64_t newest = m_submitted;
    m_done.wait(lock, [&] { return m_taken >= newest && !m_busy; });
    return m_lastSucceeded;
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        const auto due = [this] {
            return m_stop || m_pending || (m_retry && std::chrono::steady_clock::now() >= m_retryAt);
        };
        if (m_retry)
            m_wake.wait_until(lock, m_retryAt, due);
        else
            m_wake.wait(lock, due);
        if (m_stop && !m_pending)
            return;
        Job job = m_pending ? std::move(m_pending) : std::move(m_retry);
        m_pending = nullptr;
        m_retry = nullptr;
        if (!job)
            continue;
        // Jumps over replaced jobs: if three are submitted while job 1 runs, only the last is
        // left, and taking it sets this to 4, so finish does not wait for the others.
        m_taken = m_submitted;
        m_busy = true;
        lock.unlock();
        const bool succeeded = job();
        QMetaObject::invokeMethod(this, [this, succeeded] { emit tried(succeeded); }, Qt::QueuedConnection);
        lock.lock();
        m_busy = false;
        m_lastSucceeded = succeeded;
        if (!succeeded && !m_pending) {
            m_retry = std::move(job);
            m_retryAt = std::chrono::steady_clock::now() + m_retryAfter;
        }
        m_done.notify_all();
    }
}
