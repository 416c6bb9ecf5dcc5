// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "computer/MainForm2.h"

#include "core/SavedGame.h"
#include "game/Table.h"
#include "platform/EngineLibrary.h"
#include "platform/WidgetsRow.h"


#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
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

    // The roll button starts the computer's play instead of rolling.
    disconnect(ButtonWuerfeln, &QPushButton::clicked, this, nullptr);
    connect(ButtonWuerfeln, &QPushButton::clicked, this, [this] { ButtonStartClick(ButtonWuerfeln); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });

    move(512, 115);
}

void TForm2::FormCreate(QObject* Sender)
{
    TForm1::FormCreate(Sender);
    TrackBar1Change(Sender);
    // Direct: the computer's turn starts inside Form1's entry, before the
    // entry returns.
    connect(mainBoard(), &TForm1::scoreEntered, this, &TForm2::mainBoardEntered, Qt::DirectConnection);
    connect(&table(), &Table::turnPassed, this, [this](int s) {
        if (s == seat() && table().player(s).kind == SeatKind::Computer)
            computerTurnComing();
    });
    connect(&table(), &Table::computerTurnsEnded, this, [this](int s, bool completed) {
        if (s == seat())
            computerTurnsEnded(completed);
    });
}

void TForm2::mainBoardEntered()
{
    if (isVisible() && !m_services.rules.isPlayerAgainstComputer())
        activateBoard(this);
}

void TForm2::computerTurnComing()
{
    if (table().computerSeat() == seat())
        return;  // playing already: the table asks it one turn more
    prepareEngine();
    ButtonWuerfeln->setEnabled(false);
}

void TForm2::applyMode(GameMode mode)
{
    if (mode != GameMode::AgainstComputer && mode != GameMode::TwoPlayers) {
        hide();
        updatePlayer();
        return;
    }
    useDialogFrame();
    show();
    const bool person = mode == GameMode::TwoPlayers;
    EditName->setVisible(person);
    ComboBoxComputername->setVisible(!person);
    for (Category c : kAllCategories)
        categoryButton(c)->setEnabled(person && isFree(c));
    ButtonBerechne->setEnabled(person && game().throwsThisTurn() > 0);
    if (person)
        ButtonWuerfeln->setText(game().isOver() ? tr("&Neu") : tr("&Würfeln"));
    else
        ButtonWuerfeln->setText(tr("&Start"));
    if (!person)
        ButtonWuerfeln->setEnabled(!game().isOver());
    LabelSpeed->setVisible(!person);
    TrackBar1->setVisible(!person);
    updateCaption();
    updatePlayer();
}

void TForm2::stopComputerPlay()
{
    if (table().computerSeat() == seat())
        table().stopComputer();
    ButtonWuerfeln->setEnabled(!game().isOver());
}

bool TForm2::computerPlaying() const
{
    return table().computerSeat() == seat() && table().computerPlaying() && isVisible();
}

void TForm2::holdComputerPlay(bool held)
{
    if (table().computerSeat() == seat())
        table().holdComputer(held);
}

void TForm2::restoreState(const SavedBoard& state)
{
    TForm1::restoreState(state);
    // The computer's turn goes on with its next step.
    if (state.computerTurn && m_services.rules.isPlayerAgainstComputer()) {
        table().resumeComputerTurn(seat(), state.targetTurns, state.stepCounter);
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
    // Whole milliseconds: position 3 gives 1333 and position 11 gives 363. Position 0 is handled
    // above, so there is no division by zero.
    default: return 4000 / position;
    }
}

// The position is set before a caller can connect to the slider, so each caller has to apply the
// first interval itself. The parent owns the slider.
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
    table().setStepInterval(speedInterval(TrackBar1->value(), TrackBar1->maximum()));
}

void TForm2::useDialogFrame()
{
    // New frame flags hide the window; it keeps its place wherever the player
    // put it.
    // A board shown in a row window keeps its place there.
    const bool window = isWindow();
    const bool shown = isVisible();
    const QPoint place = pos();
    if (window)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Neither menu nor tool bar; the actions' keys still work, as they
    // belong to the window itself.
    menuBar()->hide();
    ToolBar1->hide();
    StatusBar->hide();
    if (!window)
        return;
    move(place);
    if (shown)
        show();
}

void TForm2::ButtonStartClick(QObject*)
{
    if (!m_services.rules.isPlayerAgainstComputer()) {
        roll();
        return;
    }
    if (table().computerPacing() && table().computerSeat() == seat()) {
        table().askComputerTurn(seat());
        return;
    }
    if (game().isOver())
        return;
    computerTurnComing();
    // The player's window keeps the focus: the computer's moves are
    // announced there, and the player's keys never reach this board.
    table().askComputerTurn(seat());
}

void TForm2::computerTurnsEnded(bool completed)
{
    ButtonWuerfeln->setEnabled(!game().isOver());
    // Stopped short (the mode changed during the play): whoever plays this
    // board now needs its roll button, and nobody was waiting for it.
    if (!completed)
        return;
    activateBoard(mainBoard());
    if (!mainBoard()->game().isOver())
        announce(tr("Du bist dran."));
}

void TForm2::prepareEngine()
{
    if (ComboBoxComputername->currentIndex() != 1 || m_services.engine.tableLoaded() || expectedValueEngineFailed())
        return;
    expectedValueEngineReady();
    // Back where the person's keys are, however the boxes left it.
    activateBoard(mainBoard());
}
