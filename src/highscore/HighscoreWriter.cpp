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
    , m_known(known)
    , m_writer(retryAfter)
{
    connect(&m_writer, &BackgroundWriter::tried, this, &HighscoreWriter::tried);
}

HighscoreWriter::~HighscoreWriter() = default;

void HighscoreWriter::submit(Change change)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(change));
    }
    m_writer.submit([this] { return writePending(); });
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
    m_writer.finish();
    const std::lock_guard lock(m_mutex);
    return m_pending.empty();
}

bool HighscoreWriter::writePending()
{
    {
        // An earlier try wrote them all already.
        const std::lock_guard lock(m_mutex);
        if (m_pending.empty())
            return true;
    }
    // Held from reading the file to its replacement: another copy of the
    // game saving at the same moment waits for it, or this try fails.
    QLockFile fileLock(m_path + QStringLiteral(".lock"));
    const bool locked = fileLock.tryLock(saveLockTimeout());
    const std::optional<THighscoreList> inFile = locked ? read(m_path, m_placeholder) : std::nullopt;
    THighscoreList written;
    std::size_t count = 0;
    {
        const std::lock_guard lock(m_mutex);
        count = m_pending.size();
        written = inFile ? *inFile : m_known;
        for (const Change& change : m_pending)
            change(written);
    }
    const bool succeeded = locked && writeList(m_path, written);
    const std::lock_guard lock(m_mutex);
    m_lastSucceeded = succeeded;
    if (succeeded) {
        m_known = written;
        m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(count));
    }
    return succeeded;
}
