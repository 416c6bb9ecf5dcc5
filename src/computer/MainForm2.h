// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "board/MainForm1.h"

class QSlider;

// The second board: a complete board for a second person, and in player
// against computer the view of the computer's seat. The table plays the
// computer's turns at the pace of the board's speed track bar: one after
// each of the person's turns, and one more each time the person presses the
// board's start button.
class TForm2 : public TForm1 {
    Q_OBJECT
public:
    explicit TForm2(const BoardServices& services, QWidget* parent = nullptr);

    void FormCreate(QObject* Sender) override;
    void FormClose(QObject* Sender) override;
    void TrackBar1Change(QObject* Sender);
    void ButtonStartClick(QObject* Sender);

    // The frame of the two-board modes: a fixed dialog frame with a close box
    // only, and neither menu, tool bar nor status line. It stays once given.
    void useDialogFrame();

    // The track bar's position as a timer interval: 4000, 3000, 2000 ms, then
    // 4000 / position, and 1 ms at the maximum.
    static int speedInterval(int position, int maximum);
    // A speed track bar from 0 to maximum; its position goes through
    // speedInterval.
    static QSlider* speedTrackBar(QWidget* parent, int maximum, int position);

    QLabel* LabelSpeed = nullptr;
    QSlider* TrackBar1 = nullptr;

    // Stops the computer; the roll button is free again for whoever plays on.
    void stopComputerPlay() override;
    [[nodiscard]] bool computerPlaying() const override;
    void holdComputerPlay(bool held) override;
    void restoreState(const SavedBoard& state) override;
    // Shown in the two-board modes, in its dialog frame where it stands (it
    // was placed beside Form1 once; the game never moves it itself); a
    // person or the computer plays it. Hidden, not closed, otherwise: nothing
    // is written.
    void applyMode(GameMode mode) override;

private:
    // Form1's entry hands the turn to this board while it is shown: the
    // second person's window comes up; the computer's turn is the table's.
    void mainBoardEntered();
    // The turn passes to the computer: its engine is made ready before its
    // first step.
    void computerTurnComing();
    void computerTurnsEnded(bool completed);
    // The expected-value engine's table is made ready before the turn's
    // first roll, so its question comes over the person's board at the
    // hand-over and never in the middle of the computer's moves.
    void prepareEngine();
};
