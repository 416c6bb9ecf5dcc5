// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's part of a kept game: what play has changed, read from the
// controls, and written back into them on resume.
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "core/Dice.h"
#include "core/SavedGame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

void TForm1::saveState(SavedBoard& state) const
{
    for (Category c : kAllCategories) {
        const QString text = categoryField(c)->text();
        state.sheet[std::size_t(index(c))] = text.isEmpty() ? SavedBoard::kFree : text.toInt();
    }
    state.rollTable = RollTable;
    state.turnsPlayed = TurnsPlayed;
    state.rollsThisTurn = RollsThisTurn;
    for (int slot = 1; slot <= 6; ++slot) {
        const TDie& d = die(slot);
        state.dice[std::size_t(slot - 1)] =
            SavedDie{d.value, d.InCup() ? DiePlace::Cup : d.onTable() ? DiePlace::Table : DiePlace::Out};
    }
    state.name = EditName->text().toStdString();
    state.engine = ComboBoxComputername->currentIndex();
    state.entryLabel = LabelEintrag->text().toStdString();
    state.sumsShown = !EditSumGesamt->text().isEmpty();
    state.rollEnabled = ButtonWuerfeln->isEnabled();
    state.proposalEnabled = ButtonBerechne->isEnabled();
}

void TForm1::restoreState(const SavedBoard& state)
{
    // The rules and the mode are in force already: they set which dice are
    // in play and who plays this board.
    stopComputerPlay();
    RollTable = state.rollTable;
    TurnsPlayed = state.turnsPlayed;
    // A finished game's result went to the list at its end, but the
    // person's against the computer, which waits for the computer's last
    // turn: a game is kept only while a board of it is unfinished.
    m_resultOffered = TurnsPlayed == 13 && !(this == mainBoard() && m_services.rules.isPlayerAgainstComputer());
    RollsThisTurn = state.rollsThisTurn;
    EditName->setText(QString::fromStdString(state.name));
    ComboBoxComputername->setCurrentIndex(state.engine);
    m_resultName = PlayerName();
    LabelEintrag->setText(QString::fromStdString(state.entryLabel));
    for (Category c : kAllCategories) {
        const int points = state.sheet[std::size_t(index(c))];
        categoryField(c)->setText(points == SavedBoard::kFree ? QString() : QString::number(points));
        categoryButton(c)->setEnabled(points == SavedBoard::kFree && !IsComputerBoard());
    }
    for (int slot = 1; slot <= 6; ++slot) {
        const SavedDie& saved = state.dice[std::size_t(slot - 1)];
        TDie& d = die(slot);
        SetFace(d, saved.value);
        if (saved.place == DiePlace::Cup)
            d.ToCup();
        else if (saved.place == DiePlace::Table)
            d.ToTable();
        else
            d.SetInPlay(false);
    }
    ProgressBar1->setValue(std::min(RollsThisTurn, ProgressBar1->maximum()));
    markScoringCategories();
    if (state.sumsShown)
        UpdateSums();
    else
        clearSums();
    ButtonWuerfeln->setText(TurnsPlayed == 13 && !IsComputerBoard() ? tr("&Neu")
                            : IsComputerBoard()                      ? tr("&Start")
                                                                     : tr("&Würfeln"));
    // What the game allows, whatever the file said.
    const TurnButtons buttons = turnButtons(state, m_services.rules, IsComputerBoard());
    ButtonWuerfeln->setEnabled(buttons.roll);
    ButtonBerechne->setEnabled(buttons.proposal);
    updateCaption();
}
