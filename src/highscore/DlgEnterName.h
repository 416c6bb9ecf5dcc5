// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QDialog>

class MessageService;
class QLabel;
class QLineEdit;
class QPushButton;

// Tells the points of a result that gets into the highscore list and the
// place it reaches there, and lets the player confirm or change the proposed
// name. The caller puts the proposal
// into EditName before AskName and reads EditName and EditBem after it. There
// is no way to decline: however the dialog closes, the name field counts.
//
// Label1's designed caption is the message template; the first AskName keeps
// it in the hidden LabelSav, since Label1 then holds the formatted message.
class TEnterNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TEnterNameForm(MessageService& messages, QWidget* parent = nullptr);

    // place: 1 for the best of the list.
    void AskName(int points, int place);
    void Button1Click(QObject* Sender);

    QLabel* Label1 = nullptr;
    QLabel* LabelSav = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditBem = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();

    MessageService& m_messages;
};
