// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/HighscoreRecord.h"

#include <QObject>
#include <QString>

#include "platform/BackgroundWriter.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

// The writes of highscore.dat on a thread of its own, so that no window
// waits on the file's lock or an fsync. Every change is kept until it is in
// the file: under the lock the file is read again, all changes not written
// yet are applied to it in the order given, and the result replaces the
// file whole. So a second copy's results stay, and a change whose write
// failed (a lock that cannot be had, a full disk) is tried again after a
// pause, with those that came after it. Each try writes every change
// pending when it starts, so the newest try stands for all before it.
class HighscoreWriter : public QObject {
    Q_OBJECT
public:
    // Applied to the list as the file holds it; called on either thread,
    // always under the writer's mutex.
    using Change = std::function<void(THighscoreList&)>;

    // known: the list as the file held it at the start; it stands for the
    // file whenever there is none to read.
    // placeholder: what an empty place of a short file reads as.
    HighscoreWriter(QString path, const THighscoreList& known, const THighscoreEntry& placeholder,
                    std::chrono::milliseconds retryAfter = std::chrono::seconds(2), QObject* parent = nullptr);
    // Tries what is still pending once more, then ends the thread.
    ~HighscoreWriter() override;

    // The list as the file at path holds it; none when there is no file to
    // read (a fifo or a device in its place could hang the read).
    [[nodiscard]] static std::optional<THighscoreList> read(const QString& path, const THighscoreEntry& placeholder);

    void submit(Change change);
    // The file's list as last read or written here, with the changes not
    // written yet applied to it.
    [[nodiscard]] THighscoreList current();
    // Whether the last try wrote the file (true before any).
    [[nodiscard]] bool lastSucceeded();
    // Blocks until every change is written, or a try begun after the call
    // failed (the lock waited for at most its timeout): for the end of a
    // run. True when nothing is left pending.
    bool flush();

signals:
    // In the owner's thread, after each try.
    void tried();

private:
    // One try at the changes pending now; false when the file was not replaced.
    bool writePending();

    const QString m_path;
    const THighscoreEntry m_placeholder;
    std::mutex m_mutex;
    std::deque<Change> m_pending;
    THighscoreList m_known;
    bool m_lastSucceeded = true;
    // Last: its thread runs writePending until it is gone.
    BackgroundWriter m_writer;
};
