// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The four game modes. A mode is stored as the pair (PlayerCount,
// ComputerPlays); each board sets itself up for it. Changing the mode never
// starts a new game. The handlers work on every board, whichever board's
// command ran them.
#include "board/MainForm1.h"
#include "platform/WidgetsRow.h"


#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

QString modeName(GameMode mode)
{
    switch (mode) {
    case GameMode::OnePlayer: return QCoreApplication::translate("TForm1", "Ein Spieler");
    case GameMode::AgainstComputer: return QCoreApplication::translate("TForm1", "Spieler gegen Computer");
    case GameMode::TwoPlayers: return QCoreApplication::translate("TForm1", "Zwei Spieler");
    case GameMode::Demo: return QCoreApplication::translate("TForm1", "Demo");
    }
    return {};
}

// Every board sets itself up for the mode, then tells its followers; a
// player who cannot see the tool bar hears the new mode.
void applyModeToBoards(const std::vector<TForm1*>& boards, GameMode mode)
{
    for (TForm1* board : boards)
        board->applyMode(mode);
    for (TForm1* board : boards)
        emit board->modeApplied();
    boards.front()->announce(QCoreApplication::translate("TForm1", "Modus: %1").arg(modeName(mode)));
}

// The mode's button down again after a mode change that did not happen.
void checkModeButton(TForm1* main, GameMode mode)
{
    switch (mode) {
    case GameMode::OnePlayer: main->ActionSpieler1->setChecked(true); break;
    case GameMode::AgainstComputer: main->ActionSpielerComputer1->setChecked(true); break;
    case GameMode::TwoPlayers: main->ActionSpieler2->setChecked(true); break;
    case GameMode::Demo: main->ActionDemo1->setChecked(true); break;
    }
}

} // namespace

void TForm1::ToolButtonSpieler1Click(QObject* Sender)
{
    // The computer's board goes: its last turn would never come.
    if (!leaveBeforeLastTurn(Sender != nullptr)) {
        checkModeButton(mainBoard(), m_services.rules.mode());
        return;
    }
    mainBoard()->ActionSpieler1->setChecked(true);  // its button down, the others up
    m_services.rules.setMode(GameMode::OnePlayer);
    applyModeToBoards(m_services.boards, GameMode::OnePlayer);
}

void TForm1::ToolButtonSpielerComputerClick(QObject*)
{
    TForm1* f1 = mainBoard();
    f1->ActionSpielerComputer1->setChecked(true);
    m_services.rules.setMode(GameMode::AgainstComputer);
    applyModeToBoards(m_services.boards, GameMode::AgainstComputer);
    activateBoard(f1);  // the focus back on the control that last had it
}

void TForm1::ToolButtonSpieler2Click(QObject*)
{
    TForm1* f1 = mainBoard();
    f1->ActionSpieler2->setChecked(true);
    m_services.rules.setMode(GameMode::TwoPlayers);
    applyModeToBoards(m_services.boards, GameMode::TwoPlayers);
    activateBoard(f1);
}

void TForm1::ToolButtonDemoClick(QObject* Sender)
{
    if (!leaveBeforeLastTurn(Sender != nullptr)) {
        checkModeButton(mainBoard(), m_services.rules.mode());
        return;
    }
    mainBoard()->ActionDemo1->setChecked(true);
    m_services.rules.setMode(GameMode::Demo);
    applyModeToBoards(m_services.boards, GameMode::Demo);
    emit demoRequested();  // returns when the demo ends
    ToolButtonSpieler1Click(nullptr);
}

void TForm1::applyMode(GameMode mode)
{
    // The main board: a person plays it but in the demo.
    const bool person = mode != GameMode::Demo;
    EditName->setVisible(person);
    ComboBoxComputername->setVisible(!person);
    updateCaption();
    updatePlayer();
}
