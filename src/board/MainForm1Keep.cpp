// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's part of a kept game: its seat's game as the table keeps it,
// with what the board shows beside it; and the seat's game taken back on
// resume, shown anew.
#include "board/MainForm1.h"

#include "core/SavedGame.h"
#include "game/Table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

void TForm1::saveView(SavedBoard& state) const
{
    state.name = EditName->text().toStdString();
    state.entryLabel = LabelEintrag->text().toStdString();
    state.sumsShown = !EditSumGesamt->text().isEmpty();
    state.rollEnabled = ButtonWuerfeln->isEnabled();
    state.proposalEnabled = ButtonBerechne->isEnabled();
}

void TForm1::showGame()
{
    showSheet();
    {
        const QScopedValueRollback holding(m_describingHeld, true);
        for (int slot = 1; slot <= 6; ++slot)
            showFace(slot);
    }
    showDice(false);
    ProgressBar1->setValue(std::min(game().throwsThisTurn(), ProgressBar1->maximum()));
    markScoringCategories();
    if (game().isOver() || m_services.rules.ScoreAfterEachMove)
        UpdateSums();
    else
        clearSums();
    ButtonWuerfeln->setText(game().isOver() && !IsComputerBoard() ? tr("&Neu")
                            : IsComputerBoard()                   ? tr("&Start")
                                                                  : tr("&Würfeln"));
    // What the game allows.
    SavedBoard state;
    game().saveInto(state);
    const TurnButtons buttons = turnButtons(state, m_services.rules, IsComputerBoard());
    ButtonWuerfeln->setEnabled(buttons.roll);
    ButtonBerechne->setEnabled(buttons.proposal);
}

void TForm1::restoreState(const SavedBoard& state)
{
    // The rules and the mode are in force already: they set which dice are
    // in play and who plays this board.
    stopComputerPlay();
    m_services.table.setGame(BoardIndex, SeatGame::restored(m_services.rules, state));
    // A finished game's result went to the list at its end, but the
    // person's against the computer, which waits for the computer's last
    // turn: a game is kept only while a board of it is unfinished.
    EditName->setText(QString::fromStdString(state.name));
    ComboBoxComputername->setCurrentIndex(state.engine);
    if (state.resultOffered)
        m_services.table.setResultOffered(BoardIndex, PlayerName());
    LabelEintrag->setText(QString::fromStdString(state.entryLabel));
    // The sums as they stood: the options may have cleared them.
    if (state.sumsShown)
        UpdateSums();
    else
        clearSums();
    // What the game allows, whatever the file said.
    const TurnButtons buttons = turnButtons(state, m_services.rules, IsComputerBoard());
    ButtonWuerfeln->setEnabled(buttons.roll);
    ButtonBerechne->setEnabled(buttons.proposal);
    updateCaption();
}
