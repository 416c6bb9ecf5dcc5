// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The four game modes. A mode is the pair (PlayerCount, ComputerPlays) and
// the way the two boards are set up for it; changing the mode never starts a
// new game. The handlers always work on Form1 and Form2, whichever board's
// command ran them.
#include "board/MainForm1.h"

#include "app/AppContext.h"
#include "computer/DlgDemo.h"
#include "computer/MainForm2.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

void showNameField(TForm1* board, bool nameField)
{
    board->EditName->setVisible(nameField);
    board->ComboBoxComputername->setVisible(!nameField);
}

// Form2 in the two-board modes: its dialog frame, where it stands (it was
// placed beside Form1 once, at its creation; the game never moves it).
void showSecondBoard(TForm2* f2)
{
    f2->UseDialogFrame();
    f2->show();
}

// The window gets the focus back on the control that last had it.
void focusMainBoard(TForm1* f1)
{
    f1->activateWindow();
}

// Both boards tell their followers, whichever of them shows.
void tellModeApplied(TForm1* f1, TForm1* f2)
{
    emit f1->modeApplied();
    emit f2->modeApplied();
}

} // namespace

void TForm1::ToolButtonSpieler1Click(QObject*)
{
    TForm1* f1 = m_app.Form1;
    f1->ActionSpieler1->setChecked(true);  // its button down, the others up
    showNameField(f1, true);
    m_app.GameRules.setMode(GameMode::OnePlayer);
    m_app.Form2->hide();  // hidden, not closed: nothing is written
    f1->UpdateCaption();
    tellModeApplied(f1, m_app.Form2);
}

void TForm1::ToolButtonSpielerComputerClick(QObject*)
{
    TForm1* f1 = m_app.Form1;
    f1->ActionSpielerComputer1->setChecked(true);  // its button down, the others up
    TForm2* f2 = m_app.Form2;
    showNameField(f1, true);
    m_app.GameRules.setMode(GameMode::AgainstComputer);
    showSecondBoard(f2);
    showNameField(f2, false);
    for (Category c : AllCategories)
        f2->categoryButton(c)->setEnabled(false);
    f2->ButtonBerechne->setEnabled(false);
    f2->ButtonWuerfeln->setText(QStringLiteral("&Start"));
    f2->ButtonWuerfeln->setEnabled(f2->TurnsPlayed < 13);
    f2->LabelSpeed->show();
    f2->TrackBar1->show();
    f2->UpdateCaption();
    tellModeApplied(f1, f2);
    focusMainBoard(f1);
}

void TForm1::ToolButtonSpieler2Click(QObject*)
{
    TForm1* f1 = m_app.Form1;
    f1->ActionSpieler2->setChecked(true);  // its button down, the others up
    TForm2* f2 = m_app.Form2;
    showNameField(f1, true);
    m_app.GameRules.setMode(GameMode::TwoPlayers);
    showSecondBoard(f2);
    showNameField(f2, true);
    for (Category c : AllCategories)
        f2->categoryButton(c)->setEnabled(f2->isFree(c));
    f2->ButtonBerechne->setEnabled(f2->RollsThisTurn > 0);
    f2->ButtonWuerfeln->setText(f2->TurnsPlayed == 13 ? QStringLiteral("&Neu") : QStringLiteral("&Würfeln"));
    f2->LabelSpeed->hide();
    f2->TrackBar1->hide();
    f2->UpdateCaption();
    tellModeApplied(f1, f2);
    focusMainBoard(f1);
}

void TForm1::ToolButtonDemoClick(QObject*)
{
    TForm1* f1 = m_app.Form1;
    f1->ActionDemo1->setChecked(true);  // its button down, the others up
    m_app.GameRules.setMode(GameMode::Demo);
    m_app.Form2->hide();
    showNameField(f1, false);
    f1->UpdateCaption();
    tellModeApplied(f1, m_app.Form2);
    m_app.Messages.ShowModal(m_app.FormDemo);
    ToolButtonSpieler1Click(nullptr);
}
