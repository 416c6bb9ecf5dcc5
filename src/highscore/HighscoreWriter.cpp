// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/HighscoreWriter.h"

#include "platform/FileTargets.h"
#include "platform/Leftovers.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>

namespace {

// A new file that replaces the old one only when it is complete: a full
// disk or a crash keeps the last list whole. Unbuffered, so that a short
// write shows here and not in a flush that commit() does not report.
bool writeList(const QString& path, const THighscoreList& list)
{
    if (!isFileTarget(path))
        return false;
    removeSaveLeftovers(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const std::vector<std::uint8_t> bytes = writeHighscoreRecords(list);
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

std::optional<THighscoreList> HighscoreWriter::read(const QString& path, const THighscoreEntry& placeholder)
{
    if (!isRegularFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Never more than the list holds, whatever the size of the file.
    const QByteArray bytes = file.read(qint64(THighscoreEntry::kSize) * kHighscoreRecordCount);
    THighscoreList list;
    list.fill(placeholder);
    readHighscoreRecords({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}, list);
    return list;
}

HighscoreWriter::HighscoreWriter(QString path, const THighscoreList& known, const THighscoreEntry& placeholder,
                                 std::chrono::milliseconds retryAfter, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_placeholder(placeholder)
    , m_retryAfter(retryAfter)
    , m_known(known)
    , m_thread([this] { run(); })
{
}

HighscoreWriter::~HighscoreWriter()
{
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HighscoreWriter::submit(Change change)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(change));
        // A new change is worth a try at once, whatever failed before.
        m_waitingToRetry = false;
    }
    m_wake.notify_all();
}

THighscoreList HighscoreWriter::current()
{
    const std::lock_guard lock(m_mutex);
    THighscoreList list = m_known;
    for (const Change& change : m_pending)
        change(list);
    return list;
}

bool HighscoreWriter::lastSucceeded()
{
    const std::lock_guard lock(m_mutex);
    return m_lastSucceeded;
}

bool HighscoreWriter::flush()
{
    std::unique_lock lock(m_mutex);
    if (m_pending.empty())
        return true;
    const std::uint64_t target = m_started + 1;
    m_flushWanted = true;
    m_wake.notify_all();
    m_done.wait(lock, [&] { return m_pending.empty() || m_finished >= target; });
    return m_pending.empty();
}

void HighscoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        const auto due = [this] {
            return m_stop || m_flushWanted
                   || (!m_pending.empty() && (!m_waitingToRetry || std::chrono::steady_clock::now() >= m_retryAt));
        };
        if (m_waitingToRetry)
            m_wake.wait_until(lock, m_retryAt, due);
        else
            m_wake.wait(lock, due);
        if (m_stop)
            return;
        if (!due())
            continue;
        m_flushWanted = false;
        if (m_pending.empty()) {
            m_done.notify_all();
            continue;
        }
        const std::size_t count = m_pending.size();
        ++m_started;
        lock.unlock();
        THighscoreList written;
        const bool succeeded = write(count, written);
        lock.lock();
        ++m_finished;
        m_lastSucceeded = succeeded;
        if (succeeded) {
            m_known = written;
            m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(count));
            m_waitingToRetry = false;
        } else {
            m_waitingToRetry = true;
            m_retryAt = std::chrono::steady_clock::now() + m_retryAfter;
        }
        m_done.notify_all();
        QMetaObject::invokeMethod(this, [this] { emit tried(); }, Qt::QueuedConnection);
    }
}

bool HighscoreWriter::write(std::size_t count, THighscoreList& written)
{
    // Held from reading the file to its replacement: another copy of the
    // game saving at the same moment waits for it, or this try fails.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(saveLockTimeout()))
        return false;
    const std::optional<THighscoreList> inFile = read(m_path, m_placeholder);
    {
        const std::lock_guard guard(m_mutex);
        written = inFile ? *inFile : m_known;
        for (std::size_t i = 0; i < count; ++i)
            m_pending[i](written);
    }
    return writeList(m_path, written);
}
