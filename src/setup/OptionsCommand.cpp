// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The options command: the dialog edits the rules in place, and a confirmed
// dialog applies them to every board of the running game, then runs the
// chosen mode. Nothing is reset and no new game starts.
#include "app/AppContext.h"
#include "board/MainForm1.h"
#include "setup/DlgOptions.h"

#include <QComboBox>

void TForm1::ActionOptions1Execute(QObject*)
{
    TGameRules& rules = m_app.GameRules;
    int engineIndex = ComboBoxComputername->currentIndex();
    if (!m_app.InputsDlg->Execute(engineIndex, rules.BonusPoints, rules.BonusThreshold, rules.PlayerCount,
                                  rules.ComputerPlays, rules.RollsPerTurn, rules.DiceCount,
                                  rules.ScoreAfterEachMove, rules.QuintorIsFullHouse))
        return;

    // A computer's turn in progress stops; the person starts the next one.
    for (TForm1* board : m_app.BoardList)
        board->stopComputerPlay();
    for (TForm1* board : m_app.BoardList)
        board->applyRules(engineIndex);

    TForm1* f1 = m_app.Form1;
    switch (rules.mode()) {
    case GameMode::Demo: f1->ToolButtonDemoClick(nullptr); break;
    case GameMode::AgainstComputer: f1->ToolButtonSpielerComputerClick(nullptr); break;
    case GameMode::TwoPlayers: f1->ToolButtonSpieler2Click(nullptr); break;
    case GameMode::OnePlayer: f1->ToolButtonSpieler1Click(nullptr); break;
    }
}
