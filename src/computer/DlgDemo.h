// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QDialog>

class MessageService;
class TForm1;
class THighForm;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

// The demo: the computer plays Form1 alone, game after game if wanted, through
// the same roll and proposal handlers a person uses. The dialog starts and
// stops the play, sets its speed and the engine, and shows the highscore
// list. StepCounter odd rolls, even asks the engine.
class TFormDemo : public QDialog {
    Q_OBJECT
public:
    // The demo plays the main board and offers its results to the list.
    TFormDemo(MessageService& messages, TForm1& mainBoard, THighForm& highscores, QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void ComboBoxComputernameSelect(QObject* Sender);
    void TrackBar1Change(QObject* Sender);
    void ButtonWeiterClick(QObject* Sender);
    void CheckBoxEndeStopClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

    QLabel* Label2 = nullptr;
    QComboBox* ComboBoxComputername = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CheckBoxEndeStop = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* ButtonWeiter = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;
    int StepCounter = 0;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageService& m_messages;
    TForm1& m_mainBoard;
    THighForm& m_highscores;
    bool m_inStep = false;
};
