// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QDialog>
#include <QPointer>

class MessageService;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The rule and mode settings. FormCreate runs once after construction; then
// each Execute loads the nine values into the controls, shows the dialog
// modally through the message service and, only on OK, writes all nine back.
// Cancel, Escape or the close box leave every value as it was. Label4's
// designed caption is a template: FormCreate keeps it, and each change of
// ComboBoxBonusAb puts the chosen threshold in place of its "%d".
class TInputsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInputsDlg(MessageService& messages, QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void ComboBoxBonusAbChange(QObject* Sender);
    bool Execute(int& engineIndex, int& bonusPoints, int& bonusThreshold, int& playerCount,
                 int& computerPlays, int& rollsPerTurn, int& diceCount, bool& scoreAfterEachMove,
                 bool& quintorIsFullHouse);

    // RadioGroupAuswertung's selected item: 0 after each move, 1 at the end
    // of the game, -1 for none.
    [[nodiscard]] int auswertungIndex() const;
    void setAuswertungIndex(int index);
    // The board whose command opens the dialog next. A board in a window of
    // its own has the dialog at the screen's centre; a board that shares a
    // row window has it inside that window, over itself.
    void openOver(QWidget* board) { m_over = board; }

    QGroupBox* GroupBox3 = nullptr;
    QComboBox* ComboBoxEngine = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBoxAnzWuerfel = nullptr;
    QLabel* LabelLv = nullptr;
    QComboBox* ComboBoxAnzWuerfeln = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBoxBonusAb = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBoxBonus = nullptr;
    QCheckBox* CheckBoxQuintorIstFullHouse = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButtonEinSpieler = nullptr;
    QRadioButton* RadioButtonZweiSpieler = nullptr;
    QRadioButton* RadioButtonSpielerComputer = nullptr;
    QRadioButton* RadioButtonDemo = nullptr;

    QGroupBox* RadioGroupAuswertung = nullptr;
    QRadioButton* RadioButtonNachJedemZug = nullptr;
    QRadioButton* RadioButtonAmSpielende = nullptr;

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void nameForScreenReaders();
    MessageService& m_messages;
    QPointer<QWidget> m_over;
};
