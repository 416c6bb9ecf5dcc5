// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QDialog>

class DiceRandom;
class MessageService;
class TForm1;
class THighForm;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

// The demo: the computer plays Form1's seat alone, game after game if
// wanted, at the table's pace. The dialog starts and stops the play, sets
// its speed and the engine, and shows the highscore list.
class TFormDemo : public QDialog {
    Q_OBJECT
public:
    // The demo plays the main board and offers its results to the list.
    TFormDemo(MessageService& messages, TForm1& mainBoard, THighForm& highscores, DiceRandom& random,
              QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void ComboBoxComputernameSelect(QObject* Sender);
    void TrackBar1Change(QObject* Sender);
    void ButtonWeiterClick(QObject* Sender);
    void CheckBoxEndeStopClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    // The pace the demo's track bar gives the table's computer.
    [[nodiscard]] int stepInterval() const;

    QLabel* Label2 = nullptr;
    QComboBox* ComboBoxComputername = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBoxEndeStop = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* ButtonWeiter = nullptr;
    QPushButton* Button1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageService& m_messages;
    TForm1& m_mainBoard;
    THighForm& m_highscores;
    DiceRandom& m_random;
    bool m_open = false;  // between show and close: the table's play is the demo's
    int m_formerInterval = 0;  // the table's pace before, given back at the close
};
