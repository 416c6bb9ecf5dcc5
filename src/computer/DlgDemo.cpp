// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "computer/DlgDemo.h"

#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "game/Table.h"
#include "highscore/FormHighscore.h"
#include "platform/MessageService.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

// Runs the demo from a small dialog that holds no game itself: its handlers pass the pace, the
// engine choice, start and stop to the main board and its table, which plays the moves. Showing it
// leads through showEvent to FormShow, which saves the table's pace, stops running play and frees
// the start button. ButtonWeiterClick then sets the table up and asks for the computer's turn.
// Leaving leads through done to FormClose, which undoes these settings.
TFormDemo::TFormDemo(MessageService& messages, TForm1& mainBoard, THighForm& highscores, DiceRandom& random,
                     QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_mainBoard(mainBoard)
    , m_highscores(highscores)
    , m_random(random)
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
    // The order matters: FormShow and ComboBoxComputernameSelect exchange bare indices with the
    // main board's box, so both must list the engines alike.
    ComboBoxComputername->addItems({tr("Pi mal Daumen"), tr("Erwartungswertmaximierer")});
    ComboBoxComputername->setCurrentIndex(1);
    Label2->setBuddy(ComboBoxComputername);

    Label1 = new QLabel(tr("&Geschwindigkeit"), this);
    Label1->setGeometry(8, 58, 120, 16);
    // Position 1 of 23 means 3000 ms a step. The value is set before valueChanged is connected, so
    // building the dialog leaves the table's pace alone.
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
    // Keeps Return on the default start button even while this one has the focus.
    Button1->setAutoDefault(false);

    setFixedSize(225, 170);
    move(512, 230);

    // activated reports the user's own picks only, so FormShow's setCurrentIndex is not echoed to
    // the main board.
    connect(ComboBoxComputername, &QComboBox::activated, this, [this] { ComboBoxComputernameSelect(ComboBoxComputername); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });
    connect(CheckBoxEndeStop, &QCheckBox::clicked, this, [this] { CheckBoxEndeStopClick(CheckBoxEndeStop); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(ButtonWeiter, &QPushButton::clicked, this, [this] { ButtonWeiterClick(ButtonWeiter); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // At the game's end the play stops when asked to, and the start button
    // starts the next game.
    connect(&m_mainBoard.table(), &Table::gameOver, this, [this] {
        // The main board's games also end while the demo is closed; m_open keeps those out.
        if (m_open && CheckBoxEndeStop->isChecked()) {
            m_mainBoard.table().stopComputer();
            ButtonWeiter->setEnabled(true);
        }
    });
}

void TFormDemo::FormCreate(QObject*)
{
    // The table's pace becomes the demo's only while the demo is shown.
}

void TFormDemo::showEvent(QShowEvent* event)
{
    FormShow(this);
    QDialog::showEvent(event);
}

void TFormDemo::FormShow(QObject* Sender)
{
    m_open = true;
    // Must come before TrackBar1Change, which overwrites the table's pace.
    m_formerInterval = m_mainBoard.table().stepInterval();
    ComboBoxComputername->setCurrentIndex(m_mainBoard.ComboBoxComputername->currentIndex());
    m_mainBoard.table().stopComputer();
    TrackBar1Change(Sender);
    ButtonWeiter->setEnabled(true);
}

void TFormDemo::done(int result)
{
    // Button1, Escape and the title bar's close box all end in done, so the clean-up stands here,
    // before the dialog hides.
    FormClose(this);
    QDialog::done(result);
}

void TFormDemo::FormClose(QObject*)
{
    Table& table = m_mainBoard.table();
    table.stopComputer();
    table.setPlayOn(nullptr);
    table.tidy(m_mainBoard.seat());
    // Without a show before it, m_formerInterval would still be 0 or out of date and must not
    // reach the table.
    if (m_open)
        table.setStepInterval(m_formerInterval);
    m_open = false;
}

void TFormDemo::ComboBoxComputernameSelect(QObject*)
{
    m_mainBoard.ComboBoxComputername->setCurrentIndex(ComboBoxComputername->currentIndex());
}

int TFormDemo::stepInterval() const
{
    // For example, position 8 gives 4000 / 8 = 500 ms, and the maximum, 23, gives 1 ms.
    return TForm2::speedInterval(TrackBar1->value(), TrackBar1->maximum());
}

void TFormDemo::TrackBar1Change(QObject*)
{
    m_mainBoard.table().setStepInterval(stepInterval());
}

void TFormDemo::ButtonWeiterClick(QObject*)
{
    Table& table = m_mainBoard.table();
    if (table.computerPacing()) {
        table.stopComputer();
        return;
    }
    ButtonWeiter->setEnabled(false);
    TrackBar1Change(TrackBar1);
    // A null pointer lets the play end with the game; the dice source lets the table go on to
    // further games. It is set before askComputerTurn, so the run starts with the right choice.
    table.setPlayOn(CheckBoxEndeStop->isChecked() ? nullptr : &m_random);
    // A finished game gives way to a new one on new throws.
    if (m_mainBoard.game().isOver())
        m_mainBoard.FileNew1Execute(nullptr);
    table.askComputerTurn(m_mainBoard.seat());
}

void TFormDemo::CheckBoxEndeStopClick(QObject* Sender)
{
    Table& table = m_mainBoard.table();
    // The box has already toggled when clicked arrives, so a running play takes over the new
    // choice at once.
    if (table.computerPacing())
        table.setPlayOn(CheckBoxEndeStop->isChecked() ? nullptr : &m_random);
    // An enabled start button means the play is waiting, so clearing the box starts it without a
    // further click.
    if (!CheckBoxEndeStop->isChecked() && ButtonWeiter->isEnabled())
        ButtonWeiterClick(Sender);
}

void TFormDemo::SpeedButton1Click(QObject*)
{
    m_messages.showModal(&m_highscores);
}
