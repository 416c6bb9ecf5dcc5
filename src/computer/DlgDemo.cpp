// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "computer/DlgDemo.h"

#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "highscore/FormHighscore.h"
#include "platform/MessageService.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

// Builds the dialog that plays the main board by timer, one step per tick. Construction leaves the
// start button disabled and the timer without its speed: FormCreate sets the interval, and
// FormShow, run at each showing, takes over the board's engine choice and frees the button. From
// then on Timer1Timer drives the board's own handlers, and a disabled start button means that play
// is running. Closing always passes through done, which stops the timer.
TFormDemo::TFormDemo(MessageService& messages, TForm1& mainBoard, THighForm& highscores, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_mainBoard(mainBoard)
    , m_highscores(highscores)
{
    setObjectName(QStringLiteral("FormDemo"));
    setWindowTitle(tr("Demo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    useCompactFont(this);

    Label2 = new QLabel(tr("&Name"), this);
    Label2->setGeometry(8, 10, 60, 16);
    ComboBoxComputername = new QComboBox(this);
    ComboBoxComputername->setObjectName(QStringLiteral("ComboBoxComputername"));
    ComboBoxComputername->setGeometry(8, 28, 209, 22);
    ComboBoxComputername->addItems({tr("Pi mal Daumen"), tr("Erwartungswertmaximierer")});
    ComboBoxComputername->setCurrentIndex(1);
    Label2->setBuddy(ComboBoxComputername);

    Label1 = new QLabel(tr("&Geschwindigkeit"), this);
    Label1->setGeometry(8, 58, 120, 16);
    TrackBar1 = TForm2::speedTrackBar(this, 23, 1);
    TrackBar1->setGeometry(8, 76, 175, 24);
    Label1->setBuddy(TrackBar1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(191, 72, 26, 26);
    SpeedButton1->setIcon(QIcon(QStringLiteral(":/icons/highscore.svg")));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setAccessibleName(tr("Highscore"));

    CheckBoxEndeStop = new QCheckBox(tr("am Spiel&ende anhalten"), this);
    CheckBoxEndeStop->setObjectName(QStringLiteral("CheckBoxEndeStop"));
    CheckBoxEndeStop->setGeometry(8, 108, 209, 20);
    CheckBoxEndeStop->setChecked(true);

    ButtonWeiter = new QPushButton(tr("&Start"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setGeometry(30, 138, 75, 25);
    ButtonWeiter->setDefault(true);
    ButtonWeiter->setEnabled(false);
    Button1 = new QPushButton(tr("Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(120, 138, 75, 25);
    Button1->setAutoDefault(false);

    Timer1 = new QTimer(this);

    setFixedSize(225, 170);
    move(512, 230);

    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // FormShow is not sent back to the board.
    connect(ComboBoxComputername, &QComboBox::activated, this, [this] { ComboBoxComputernameSelect(ComboBoxComputername); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });
    connect(CheckBoxEndeStop, &QCheckBox::clicked, this, [this] { CheckBoxEndeStopClick(CheckBoxEndeStop); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(ButtonWeiter, &QPushButton::clicked, this, [this] { ButtonWeiterClick(ButtonWeiter); });
    // Both this button and the close box end in reject, which calls done, so FormClose runs either
    // way.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TFormDemo::FormCreate(QObject* Sender)
{
    StepCounter = 0;
    // The slider got its position before its signal was connected, so the first interval has to be
    // set by hand. Position 1 gives 3000 ms; without this call the timer would fire with no pause
    // at all.
    TrackBar1Change(Sender);
}

void TFormDemo::showEvent(QShowEvent* event)
{
    FormShow(this);
    QDialog::showEvent(event);
}

void TFormDemo::FormShow(QObject*)
{
    TForm1* f1 = &m_mainBoard;
    ComboBoxComputername->setCurrentIndex(f1->ComboBoxComputername->currentIndex());
    // Opened after a roll, the engine goes first; otherwise a roll.
    StepCounter = f1->ButtonBerechne->isEnabled() ? 0 : 1;
    Timer1->stop();
    ButtonWeiter->setEnabled(true);
}

void TFormDemo::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}

void TFormDemo::FormClose(QObject*)
{
    TForm1* f1 = &m_mainBoard;
    // Dice are gathered only between turns. In the middle of a turn the kept dice stay on the
    // table, so a person can play the turn on.
    if (f1->RollsThisTurn == 0)
        f1->gatherDice();
    Timer1->stop();
}

void TFormDemo::ComboBoxComputernameSelect(QObject*)
{
    m_mainBoard.ComboBoxComputername->setCurrentIndex(ComboBoxComputername->currentIndex());
}

void TFormDemo::TrackBar1Change(QObject*)
{
    Timer1->setInterval(TForm2::speedInterval(TrackBar1->value(), TrackBar1->maximum()));
}

void TFormDemo::ButtonWeiterClick(QObject* Sender)
{
    if (Timer1->isActive()) {
        Timer1->stop();
        return;
    }
    // Started before the first step, because that step may itself stop the timer and enable the
    // button again at the end of a game.
    Timer1->start();
    ButtonWeiter->setEnabled(false);
    StepCounter = 1;
    // The first step comes at once instead of one interval after the click.
    Timer1Timer(Sender);
}

void TFormDemo::CheckBoxEndeStopClick(QObject* Sender)
{
    // An enabled start button means that play is halted, so unticking the box resumes it without a
    // further click. While play runs, the new state is simply read after the next step.
    if (!CheckBoxEndeStop->isChecked() && ButtonWeiter->isEnabled())
        ButtonWeiterClick(Sender);
}

void TFormDemo::SpeedButton1Click(QObject*)
{
    m_messages.showModal(&m_highscores);
}

void TFormDemo::Timer1Timer(QObject* Sender)
{
    // The timer keeps running during a step; a tick that comes while a step's
    // message box is open waits for the next one.
    if (m_inStep)
        return;
    m_inStep = true;
    TForm1* f1 = &m_mainBoard;
    if (StepCounter % 2 == 1) {
        // Gathering the dice takes a tick of its own, so they are seen to return before they are
        // rolled. The test of RollsThisTurn comes first to leave dice kept during a turn alone.
        const bool moved = f1->RollsThisTurn == 0 && f1->gatherDice();
        bool rolled = false;
        if (!moved && f1->ButtonWuerfeln->isEnabled()) {
            if (f1->TurnsPlayed == 13)
                f1->ButtonWuerfelnClick(Sender);  // a new game with new rolls
            f1->ButtonWuerfelnClick(Sender);
            rolled = true;
        }
        // Cancels the increment below when nothing was rolled, so that the next tick is a roll
        // step again. From 1, a tick that gathers leaves the counter at 1, the next one rolls and
        // makes it 2, and the engine follows.
        if (!rolled)
            --StepCounter;
    } else if (f1->ButtonBerechne->isEnabled()) {
        // If the proposal button is disabled, the step does nothing and the counter still moves on
        // to a roll step.
        f1->ButtonBerechneClick(Sender);
    }
    ++StepCounter;
    // Tested after every step, so play halts right after the last entry and leaves the finished
    // sheet on view. With the box unticked the timer runs on, and a later roll step begins the
    // next game.
    if (f1->TurnsPlayed == 13 && CheckBoxEndeStop->isChecked()) {
        Timer1->stop();
        ButtonWeiter->setEnabled(true);
    }
    m_inStep = false;
}
