// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "AppContext.h"
#include "Categories.h"
#include "ScriptedMessages.h"

#include <QTemporaryDir>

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
    std::unique_ptr<AppContext> app;
};

// Makes the board's next roll show these faces in slots 1, 2, ... and rolls
// with the roll button's handler.
void rollWith(TForm1* board, std::initializer_list<int> faces);
// Sets the faces of the dice in play directly and counts one roll, so that a
// category can be filled with exactly these dice.
void setDice(TForm1* board, std::initializer_list<int> faces);
