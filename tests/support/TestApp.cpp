// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TestApp.h"

#include "HilfsFkt.h"
#include "MainForm1.h"
#include "MainForm2.h"

#include <QPushButton>
#include <QTest>

TestApp::TestApp()
{
    Q_ASSERT(home.isValid());
    start();
}

TestApp::~TestApp()
{
    stop();
}

void TestApp::start()
{
    qputenv("AppData", home.path().toLocal8Bit());
    ResetPathCaches();
    app = std::make_unique<AppContext>(messages);
    app->Start();
    // Program start ends with Form1's first activation, which chooses the mode.
    if (!QTest::qWaitFor([this] { return !app->FirstActivation; }))
        qWarning("Form1 was never activated");
}

void TestApp::onePlayer()
{
    form1()->ToolButtonSpieler1Click(nullptr);
}

void TestApp::stop()
{
    app.reset();
}

void TestApp::restart()
{
    form1()->close();
    stop();
    start();
}

QString TestApp::dataDir() const
{
    return DataDir();
}

void rollWith(TForm1* board, std::initializer_list<int> faces)
{
    int slot = 0;
    for (int face : faces)
        board->RollTable.set(board->TurnsPlayed, board->RollsThisTurn, slot++, face);
    board->ButtonWuerfelnClick(board->ButtonWuerfeln);
}

void setDice(TForm1* board, std::initializer_list<int> faces)
{
    int slot = 1;
    for (int face : faces)
        board->SetFace(board->die(slot++), face);
    if (board->RollsThisTurn == 0)
        board->RollsThisTurn = 1;
}
