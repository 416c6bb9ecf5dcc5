// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "computer/MainForm2.h"

#include "core/SavedGame.h"
#include "platform/EngineLibrary.h"


#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

TForm2::TForm2(const BoardServices& services, QWidget* parent)
    : TForm1(services, parent)
{
    setWindowTitle(QStringLiteral("Form2"));
    StatusBar->hide();
    // Form1 answers Ctrl+N and Ctrl+Del from either window.
    Neu1->setShortcut(QKeySequence());
    HighscoreLoeschen1->setShortcut(QKeySequence());

    QWidget* board = centralWidget();
    LabelSpeed = new QLabel(tr("&Geschwindigkeit"), board);
    LabelSpeed->setObjectName(QStringLiteral("LabelSpeed"));
    LabelSpeed->setGeometry(345, 336, 120, 16);
    TrackBar1 = speedTrackBar(board, 12, 2);
    TrackBar1->setGeometry(345, 354, 110, 24);
    LabelSpeed->setBuddy(TrackBar1);
    LabelSpeed->hide();
    TrackBar1->hide();
    fitToFont();

    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);

    // The roll button starts the computer's play instead of rolling.
    disconnect(ButtonWuerfeln, &QPushButton::clicked, this, nullptr);
    connect(ButtonWuerfeln, &QPushButton::clicked, this, [this] { ButtonStartClick(ButtonWuerfeln); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    move(512, 115);
}

void TForm2::FormCreate(QObject* Sender)
{
    TForm1::FormCreate(Sender);
    TrackBar1Change(Sender);
    // Direct: the computer's turn starts inside Form1's entry, before the
    // entry returns.
    connect(mainBoard(), &TForm1::scoreEntered, this, &TForm2::mainBoardEntered, Qt::DirectConnection);
}

void TForm2::mainBoardEntered()
{
    if (!isVisible())
        return;
    if (m_services.rules.isPlayerAgainstComputer())
        ButtonStartClick(nullptr);
    else
        activateWindow();
}

void TForm2::applyMode(GameMode mode)
{
    if (mode != GameMode::AgainstComputer && mode != GameMode::TwoPlayers) {
        hide();
        return;
    }
    useDialogFrame();
    show();
    const bool person = mode == GameMode::TwoPlayers;
    EditName->setVisible(person);
    ComboBoxComputername->setVisible(!person);
    for (Category c : kAllCategories)
        categoryButton(c)->setEnabled(person && isFree(c));
    ButtonBerechne->setEnabled(person && RollsThisTurn > 0);
    if (person)
        ButtonWuerfeln->setText(TurnsPlayed == 13 ? tr("&Neu") : tr("&Würfeln"));
    else
        ButtonWuerfeln->setText(tr("&Start"));
    if (!person)
        ButtonWuerfeln->setEnabled(TurnsPlayed < 13);
    LabelSpeed->setVisible(!person);
    TrackBar1->setVisible(!person);
    updateCaption();
}

void TForm2::stopComputerPlay()
{
    Timer1->stop();
    m_playing = false;
    m_held = false;
    ButtonWuerfeln->setEnabled(TurnsPlayed < 13);
}

bool TForm2::computerPlaying() const
{
    // Over with the entry that reaches the turns asked for: the next tick
    // only tidies the dice away.
    return m_playing && TurnsPlayed < TargetTurns && isVisible() && m_services.rules.isPlayerAgainstComputer();
}

void TForm2::holdComputerPlay(bool held)
{
    if (held) {
        m_held = m_held || Timer1->isActive();
        Timer1->stop();
    } else if (m_held) {
        m_held = false;
        Timer1->start();
    }
}

void TForm2::saveState(SavedBoard& state) const
{
    TForm1::saveState(state);
    state.computerTurn = Timer1->isActive() || m_held;
    state.targetTurns = TargetTurns;
    state.stepCounter = StepCounter;
}

void TForm2::restoreState(const SavedBoard& state)
{
    TForm1::restoreState(state);
    TargetTurns = state.targetTurns;
    StepCounter = state.stepCounter;
    // The computer's turn goes on with its next step.
    if (state.computerTurn && m_services.rules.isPlayerAgainstComputer()) {
        m_playing = true;
        Timer1->start();
    }
}

void TForm2::FormClose(QObject* Sender)
{
    TForm1::FormClose(Sender);
    stopComputerPlay();
    mainBoard()->ToolButtonSpieler1Click(nullptr);
}

int TForm2::speedInterval(int position, int maximum)
{
    if (position == maximum)
        return 1;
    switch (position) {
    case 0: return 4000;
    case 1: return 3000;
    case 2: return 2000;
    default: return 4000 / position;
    }
}

QSlider* TForm2::speedTrackBar(QWidget* parent, int maximum, int position)
{
    auto* trackBar = new QSlider(Qt::Horizontal, parent);
    trackBar->setObjectName(QStringLiteral("TrackBar1"));
    trackBar->setRange(0, maximum);
    trackBar->setPageStep(4);
    trackBar->setValue(position);
    trackBar->setTickPosition(QSlider::TicksBelow);
    return trackBar;
}

void TForm2::TrackBar1Change(QObject*)
{
    Timer1->setInterval(speedInterval(TrackBar1->value(), TrackBar1->maximum()));
}

void TForm2::useDialogFrame()
{
    // New frame flags hide the window; it keeps its place wherever the player
    // put it.
    const bool shown = isVisible();
    const QPoint place = pos();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Neither menu nor tool bar; the actions' keys still work, as they
    // belong to the window itself.
    menuBar()->hide();
    ToolBar1->hide();
    StatusBar->hide();
    move(place);
    if (shown)
        show();
}

void TForm2::ButtonStartClick(QObject* Sender)
{
    if (!m_services.rules.isPlayerAgainstComputer()) {
        ButtonWuerfelnClick(Sender);
        return;
    }
    if (Timer1->isActive()) {
        if (TargetTurns < 13)
            ++TargetTurns;
        return;
    }
    StepCounter = 1;
    if (TurnsPlayed >= 13)
        return;
    prepareEngine();
    // The player's window keeps the focus: the computer's moves are
    // announced there, and the player's keys never reach this board.
    TargetTurns = TurnsPlayed + 1;
    m_playing = true;
    Timer1->start();
    ButtonWuerfeln->setEnabled(false);
    Timer1Timer(Sender);
}

void TForm2::Timer1Timer(QObject* Sender)
{
    Timer1->stop();
    const TGameRules& rules = m_services.rules;
    if (TurnsPlayed < TargetTurns && rules.isPlayerAgainstComputer()) {
        if (StepCounter % 2 == 1) {
            const bool moved = RollsThisTurn == 0 && gatherDice();
            bool rolled = false;
            if (!moved && RollsThisTurn < rules.RollsPerTurn && TurnsPlayed < 13) {
                ButtonWuerfelnClick(Sender);
                rolled = true;
            }
            if (!rolled)
                --StepCounter;
        } else if (RollsThisTurn > 0) {
            ButtonBerechneClick(Sender);
        }
        ++StepCounter;
        Timer1->start();
        return;
    }

    m_playing = false;
    if (RollsThisTurn == 0)
        gatherDice();
    if (TurnsPlayed < TargetTurns) {
        // The mode changed during the play: whoever plays this board now
        // needs its roll button.
        ButtonWuerfeln->setEnabled(TurnsPlayed < 13);
        return;
    }
    ButtonWuerfeln->setEnabled(TurnsPlayed < 13);
    mainBoard()->activateWindow();
}

void TForm2::prepareEngine()
{
    if (ComboBoxComputername->currentIndex() != 1 || m_services.rules.DiceCount != 5
        || m_services.engine.tableLoaded() || expectedValueEngineFailed())
        return;
    expectedValueEngineReady();
    // Back where the person's keys are, however the boxes left it.
    mainBoard()->activateWindow();
}
