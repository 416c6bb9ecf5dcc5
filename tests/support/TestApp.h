// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "app/AppContext.h"
#include "core/Categories.h"
#include "game/Table.h"
#include "support/FakeShell.h"
#include "support/ScriptedMessages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>

class TForm1;
class TForm2;

// The game started as at program start, with "AppData" pointing into a
// temporary folder and a scripted message service: no test touches a real
// home folder or waits on a dialog.
class TestApp {
public:
    TestApp();
    // Not started yet: the test lays its files into home first, then calls
    // start().
    struct NotStarted {};
    explicit TestApp(NotStarted);
    ~TestApp();

    // Closes Form1 as the player would, then starts the program again on the
    // same data folder.
    void restart();
    // Ends the run without closing any window (nothing is written).
    void stop();
    void start();

    [[nodiscard]] QString dataDir() const;
    // Switches to one player, as the mode command does.
    void onePlayer();

    TForm1* form1() const { return app->Form1; }
    TForm2* form2() const { return app->Form2; }
    TGameRules& rules() const { return app->GameRules; }

    QTemporaryDir home;
    ScriptedMessages messages;
    FakeShell shell;
    std::unique_ptr<AppContext> app;
};

struct SavedBoard;

// Makes the board's next roll show these faces in slots 1, 2, ... and rolls
// with the roll button's handler.
void rollWith(TForm1* board, std::initializer_list<int> faces);
// One face of the board's roll table, as a drawn table would have it.
void setRoll(TForm1* board, int turn, int roll, int die, int face);
// The board's next throw shows these faces in slots 1, 2, ...; nothing is
// thrown.
void stackRoll(TForm1* board, std::initializer_list<int> faces);
// Puts the board's seat into the position the change makes of its game, as
// a kept game would; the board shows it whole.
void changeGame(TForm1* board, const std::function<void(SavedBoard&)>& change);
// Fills every free category but the given ones with 0 points, as if those
// turns had been played, and counts the turns.
void fillAllBut(TForm1* board, std::initializer_list<Category> keepFree);
// Lays the dice where diceLie says they lie: c cup, t table.
void placeDice(TForm1* board, const QString& places);

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// A disk that fills up: while it lives, no file of this process may grow past
// a few bytes, or past `bytes`. Works as root too, where permission bits
// stop nothing.
class FullDisk {
public:
    explicit FullDisk(unsigned long long bytes = 16);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    unsigned long long m_saved = 0;
};

// The captions of the lower category buttons, in sheet order.
QStringList lowerCategoryCaptions(const TForm1* board);
// Where each die of a board lies, slots 1 to 6: c cup, t table, - out of play.
QString diceLie(TForm1* board);
// The faces of the dice on the table, slots 1 to 5 in order.
QList<int> tableFaces(TForm1* board);

// Sets the faces of the dice in play directly and counts one roll, so that a
// category can be filled with exactly these dice.
void setDice(TForm1* board, std::initializer_list<int> faces);
