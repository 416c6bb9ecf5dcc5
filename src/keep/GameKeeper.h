// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/SavedGame.h"

#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class BackgroundWriter;
class MessageService;
class QWidget;
class Table;
struct TGameRules;

// The boards, the table's views, as the keeper needs them; the app wires
// them. What a board shows beside its seat's game is only the board's.
struct KeptViews {
    // Its close ends the run; the keeper's messages stand over it.
    QWidget* main = nullptr;
    // A seat's board.
    std::function<QWidget*(int seat)> window;
    // What a seat's board shows beside the game: its name field, the last
    // entry's label, whether the sums stand, its roll and proposal buttons.
    std::function<void(int seat, SavedBoard&)> save;
    // On resume, the kept rules in force: the boards apply them with each
    // seat's engine, and the kept mode is set.
    std::function<void(const SavedGame&)> applyMode;
    // A seat's game put back at the table and shown as it was kept.
    std::function<void(int seat, const SavedBoard&)> restore;
    // The demo opened where its game stands.
    std::function<void()> openDemo;
    // The main board's close is about to end the run: what the close gives
    // the game (a finished result into the list) is done before the last
    // save, so a resumed game holds it.
    std::function<void()> closing;
};

// Keeps the game in progress in one file of the data folder, written after
// every step of play, and offers it back at the next start. Only one copy
// of the game keeps its game at a time: a second copy plays without.
// The game is taken from the table and its boards in the GUI thread and
// written on a thread of its own, newest state last; the end of a run waits
// for it.
// The main board's close ends the run: what it leaves behind (the second
// board closing, the mode going back to one player) is no step of play.
class GameKeeper : public QObject {
    Q_OBJECT
public:
    static QString fileName();  // spielstand.json in the data folder

    GameKeeper(TGameRules& rules, const Table& table, KeptViews views, MessageService& messages,
               QString path = fileName());
    ~GameKeeper() override;

    // Whatever else belongs to the game (the advisor's record): saved beside
    // it, and restored after the boards; restore returns false on bad input.
    void setExtra(std::function<QJsonObject()> save, std::function<bool(const QJsonObject&)> restore);

    // Lays this run's claim on the file. False when another copy of the game
    // holds it: then nothing is read, written or removed.
    bool claim();
    [[nodiscard]] bool keeping() const { return m_claimed; }
    // The start's offer is over (made, or nothing to offer).
    [[nodiscard]] bool offerMade() const { return m_offerMade; }

    // What a board shows changed: saved with the next step. The table's
    // changes are followed from the start.
    void viewChanged() { scheduleSave(); }

    // At the start: a kept game is offered ("Fortsetzen?") and restored, or
    // removed; a file that cannot be read is moved aside with one message.
    // Saving begins after it.
    void offerResume();

    // Writes the game now (or removes the file when there is no game worth
    // keeping) and waits until it is on disk; the close, a signal and the
    // session's end call it.
    void saveNow();

    [[nodiscard]] SavedGame capture() const;
    void restore(const SavedGame& game);

signals:
    void resumed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleSave();
    // Hands the game as it stands to the writer; saveNow waits for it.
    void save();
    void remove();
    void writeTried(bool succeeded);
    void refuse(const QString& reason);
    [[nodiscard]] QString moveAside();

    TGameRules& m_rules;
    const Table& m_table;
    KeptViews m_views;
    MessageService& m_messages;
    QString m_path;
    std::unique_ptr<QLockFile> m_owner;
    bool m_claimed = false;
    bool m_ready = false;        // the start's offer is over: saving may begin
    bool m_offerMade = false;
    bool m_failureTold = false;  // a failed save is told once
    bool m_runEnded = false;     // the main board closed: nothing more is play
    QTimer m_pending;
    std::unique_ptr<BackgroundWriter> m_writer;
    std::function<QJsonObject()> m_saveExtra;
    std::function<bool(const QJsonObject&)> m_restoreExtra;
};
