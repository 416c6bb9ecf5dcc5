// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "setup/OptionsCommand.h"

#include "board/MainForm1.h"
#include "setup/DlgOptions.h"

#include <QComboBox>

OptionsCommand::OptionsCommand(TInputsDlg& dialog, TGameRules& rules, const std::vector<TForm1*>& boards)
    : m_dialog(dialog)
    , m_rules(rules)
    , m_boards(boards)
{
}

void OptionsCommand::run(TForm1& board)
{
    TGameRules& rules = m_rules;
    int engineIndex = board.ComboBoxComputername->currentIndex();
    m_dialog.openOver(&board);
    if (!m_dialog.Execute(engineIndex, rules.BonusPoints, rules.BonusThreshold, rules.PlayerCount,
                          rules.ComputerPlays, rules.RollsPerTurn, rules.DiceCount, rules.ScoreAfterEachMove,
                          rules.QuintorIsFullHouse))
        return;

    // A computer's turn in progress stops; the person starts the next one.
    for (TForm1* each : m_boards)
        each->stopComputerPlay();
    for (TForm1* each : m_boards)
        each->applyRules(engineIndex);

    TForm1* f1 = m_boards.front();
    switch (rules.mode()) {
    case GameMode::Demo: f1->ToolButtonDemoClick(nullptr); break;
    case GameMode::AgainstComputer: f1->ToolButtonSpielerComputerClick(nullptr); break;
    case GameMode::TwoPlayers: f1->ToolButtonSpieler2Click(nullptr); break;
    case GameMode::OnePlayer: f1->ToolButtonSpieler1Click(nullptr); break;
    }
}
