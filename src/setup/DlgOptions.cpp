// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "setup/DlgOptions.h"

#include "platform/Announcer.h"

#include "core/GameRules.h"
#include "core/OptionLists.h"
#include "platform/Announcer.h"
#include "platform/MessageService.h"
#include "platform/Widgets.h"
#include "platform/WidgetsRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Label4's designed caption, kept by FormCreate before anything replaces it.
QString s_bonusCaptionTemplate;

QComboBox* list(QWidget* parent, const char* name, int x, int y, int w)
{
    return place(parent, new QComboBox, name, x, y, w, 22);
}

// The number a bonus item stands for; any other text counts as -1, so it
// never matches a real number of points.
int itemPoints(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

// A caption as a screen reader should say it: without the marks of access
// keys, a doubled "&" read as one.
QString spokenCaption(const QString& caption)
{
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i == caption.size())
            break;
        spoken += caption.at(i);
    }
    return spoken;
}

// The digits at the start of the text, 0 when there are none.
int leadingInt(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.left(end).toInt();
}

} // namespace

TInputsDlg::TInputsDlg(MessageService& messages, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("InputsDlg"));
    setWindowTitle(tr("Quintor Vorgaben"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    useCompactFont(this);

    GroupBox3 = place(this, new QGroupBox(tr("&Computercha&rakter")), "GroupBox3", 8, 6, 406, 50);
    ComboBoxEngine = list(GroupBox3, "ComboBoxEngine", 12, 20, 382);
    ComboBoxEngine->addItems({tr("Pi mal Daumen"), tr("Erwartungswertmaximierer")});
    ComboBoxEngine->setCurrentIndex(0);

    // The rules span the width, with the modes and the evaluation side by
    // side below: the check box's caption and the longest mode's do not fit
    // beside each other at 11 px.
    GroupBox2 = place(this, new QGroupBox(tr("Spielregeln")), "GroupBox2", 8, 62, 406, 140);
    Label2 = place(GroupBox2, new QLabel(tr("A&nzahl der Würfel")), "Label2", 12, 20, 185, 14);
    ComboBoxAnzWuerfel = list(GroupBox2, "ComboBoxAnzWuerfel", 12, 36, 185);
    for (int n = 1; n <= 6; ++n)
        ComboBoxAnzWuerfel->addItem(QString::number(n));
    LabelLv = place(GroupBox2, new QLabel(tr("&Jeder darf")), "LabelLv", 209, 20, 185, 14);
    ComboBoxAnzWuerfeln = list(GroupBox2, "ComboBoxAnzWuerfeln", 209, 36, 185);
    for (int n = 1; n <= 10; ++n)
        ComboBoxAnzWuerfeln->addItem(tr("%1 x würfeln").arg(n));
    ComboBoxAnzWuerfeln->setMaxVisibleItems(10);
    Label1 = place(GroupBox2, new QLabel(tr("&Bonus ab")), "Label1", 12, 66, 185, 14);
    ComboBoxBonusAb = list(GroupBox2, "ComboBoxBonusAb", 12, 82, 185);
    ComboBoxBonusAb->setMaxVisibleItems(12);
    Label4 = place(GroupBox2, new QLabel(tr("B&onus bei %d oder mehr")), "Label4", 209, 66, 185, 14);
    ComboBoxBonus = list(GroupBox2, "ComboBoxBonus", 209, 82, 185);
    for (int points : kBonusPointChoices)
        ComboBoxBonus->addItem(QString::number(points));
    CheckBoxQuintorIstFullHouse = place(GroupBox2, new QCheckBox(tr("&Quintor zählt auch als Full House")),
                                        "CheckBoxQuintorIstFullHouse", 12, 112, 382, 20);
    CheckBoxQuintorIstFullHouse->setChecked(true);
    // A label shows its "&" as an underlined letter only with a buddy.
    Label2->setBuddy(ComboBoxAnzWuerfel);
    LabelLv->setBuddy(ComboBoxAnzWuerfeln);
    Label1->setBuddy(ComboBoxBonusAb);
    Label4->setBuddy(ComboBoxBonus);

    GroupBox1 = place(this, new QGroupBox(tr("Modus")), "GroupBox1", 8, 208, 236, 122);
    RadioButtonEinSpieler = place(GroupBox1, new QRadioButton(tr("&ein Spieler")),
                                  "RadioButtonEinSpieler", 12, 20, 212, 20);
    RadioButtonZweiSpieler = place(GroupBox1, new QRadioButton(tr("&zwei Spieler")),
                                   "RadioButtonZweiSpieler", 12, 44, 212, 20);
    RadioButtonSpielerComputer = place(GroupBox1, new QRadioButton(tr("ein Spieler, ein &Computergegner")),
                                       "RadioButtonSpielerComputer", 12, 68, 212, 20);
    RadioButtonDemo = place(GroupBox1, new QRadioButton(tr("&Demo")), "RadioButtonDemo", 12, 92, 212, 20);
    RadioButtonEinSpieler->setChecked(true);

    RadioGroupAuswertung = place(this, new QGroupBox(tr("&Auswertung")), "RadioGroupAuswertung",
                                 252, 208, 162, 122);
    RadioButtonNachJedemZug = place(RadioGroupAuswertung, new QRadioButton(tr("Nach jedem Zug")),
                                    "RadioButtonNachJedemZug", 12, 20, 138, 20);
    RadioButtonAmSpielende = place(RadioGroupAuswertung, new QRadioButton(tr("Am Spielende")),
                                   "RadioButtonAmSpielende", 12, 44, 138, 20);
    RadioButtonNachJedemZug->setChecked(true);

    OKBtn = place(this, new QPushButton(tr("OK")), "OKBtn", 254, 342, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = place(this, new QPushButton(tr("Abbrechen")), "CancelBtn", 339, 342, 75, 25);
    CancelBtn->setAutoDefault(false);

    setFixedSize(422, 375);
    nameForScreenReaders();

    connect(ComboBoxBonusAb, &QComboBox::currentIndexChanged, this, [this] { ComboBoxBonusAbChange(ComboBoxBonusAb); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TInputsDlg::nameForScreenReaders()
{
    // A screen reader says each control by the caption a sighted player
    // reads for it; Qt's own names keep a group box's "&". On Linux Qt names
    // a combo box by its current text and tells its label through the
    // buddy's relation; the names set here count where Qt uses them.
    for (QGroupBox* box : findChildren<QGroupBox*>())
        box->setAccessibleName(spokenCaption(box->title()));
    ComboBoxEngine->setAccessibleName(spokenCaption(GroupBox3->title()));
    for (QLabel* label : {Label2, LabelLv, Label1, Label4})
        label->buddy()->setAccessibleName(spokenCaption(label->text()));
    // Neither label nor value of a combo box reaches this desktop's screen
    // reader from the box itself.
    auto* announcer = new Announcer(this);
    for (QComboBox* box : findChildren<QComboBox*>())
        announcer->followComboBox(box);
}

void TInputsDlg::FormCreate(QObject*)
{
    s_bonusCaptionTemplate = Label4->text();
    for (int threshold : BonusThresholds)
        ComboBoxBonusAb->addItem(tr("%1 Punkten").arg(threshold));
    // Adding the first item selects it; the label should start at the
    // default threshold, not at the smallest.
    ComboBoxBonusAb->setCurrentIndex(bonusThresholdIndex(TGameRules().BonusThreshold));
    ComboBoxBonus->setCurrentIndex(5);
    ComboBoxAnzWuerfeln->setCurrentIndex(2);
    ComboBoxAnzWuerfel->setCurrentIndex(4);
}

void TInputsDlg::ComboBoxBonusAbChange(QObject*)
{
    // With no threshold chosen the label keeps what it shows: the raw "%d"
    // of the template would mean nothing to the player.
    const int index = ComboBoxBonusAb->currentIndex();
    if (index < 0 || index >= int(BonusThresholds.size()))
        return;
    const QString threshold = QString::number(BonusThresholds[size_t(index)]);
    Label4->setText(QString(s_bonusCaptionTemplate).replace(QStringLiteral("%d"), threshold));
    ComboBoxBonus->setAccessibleName(spokenCaption(Label4->text()));
}

bool TInputsDlg::Execute(int& engineIndex, int& bonusPoints, int& bonusThreshold, int& playerCount,
                         int& computerPlays, int& rollsPerTurn, int& diceCount, bool& scoreAfterEachMove,
                         bool& quintorIsFullHouse)
{
    ComboBoxEngine->setCurrentIndex(engineIndex);  // outside the list: no selection

    // A pair that is none of the four modes leaves the mode as it is.
    if (playerCount == 1 && computerPlays == 0)
        RadioButtonEinSpieler->setChecked(true);
    else if (playerCount == 2 && computerPlays == 1)
        RadioButtonSpielerComputer->setChecked(true);
    else if (playerCount == 2 && computerPlays == 0)
        RadioButtonZweiSpieler->setChecked(true);
    else if (playerCount == 1 && computerPlays == 1)
        RadioButtonDemo->setChecked(true);

    ComboBoxAnzWuerfeln->setCurrentIndex(std::clamp(rollsPerTurn, 1, ComboBoxAnzWuerfeln->count()) - 1);
    ComboBoxAnzWuerfel->setCurrentIndex(std::clamp(diceCount, 1, ComboBoxAnzWuerfel->count()) - 1);

    // A threshold the list does not offer shows the default one.
    int thresholdIndex = bonusThresholdIndex(bonusThreshold);
    if (thresholdIndex < 0)
        thresholdIndex = bonusThresholdIndex(TGameRules().BonusThreshold);
    ComboBoxBonusAb->setCurrentIndex(thresholdIndex);

    ComboBoxBonus->setCurrentIndex(0);
    for (int i = 0; i < ComboBoxBonus->count(); ++i)
        if (itemPoints(ComboBoxBonus->itemText(i)) == bonusPoints)
            ComboBoxBonus->setCurrentIndex(i);

    setAuswertungIndex(scoreAfterEachMove ? 0 : 1);
    CheckBoxQuintorIstFullHouse->setChecked(quintorIsFullHouse);
    ComboBoxBonusAbChange(this);

    const bool accepted = [this] {
        const DialogOverBoard over(this, m_over);
        return m_messages.showModal(this) == QDialog::Accepted;
    }();
    if (!accepted)
        return false;

    engineIndex = ComboBoxEngine->currentIndex();
    if (RadioButtonEinSpieler->isChecked()) {
        playerCount = 1;
        computerPlays = 0;
    } else if (RadioButtonSpielerComputer->isChecked()) {
        playerCount = 2;
        computerPlays = 1;
    } else if (RadioButtonZweiSpieler->isChecked()) {
        playerCount = 2;
        computerPlays = 0;
    } else {
        playerCount = 1;
        computerPlays = 1;
    }
    // The lists cannot be emptied by the player; should one have no
    // selection all the same, its value stays as it was.
    if (ComboBoxBonus->currentIndex() >= 0)
        bonusPoints = leadingInt(ComboBoxBonus->currentText());
    if (const int index = ComboBoxBonusAb->currentIndex(); index >= 0)
        bonusThreshold = BonusThresholds[size_t(index)];
    if (const int index = ComboBoxAnzWuerfeln->currentIndex(); index >= 0)
        rollsPerTurn = index + 1;
    if (const int index = ComboBoxAnzWuerfel->currentIndex(); index >= 0)
        diceCount = index + 1;
    scoreAfterEachMove = auswertungIndex() == 0;
    quintorIsFullHouse = CheckBoxQuintorIstFullHouse->isChecked();
    return true;
}

int TInputsDlg::auswertungIndex() const
{
    if (RadioButtonNachJedemZug->isChecked())
        return 0;
    return RadioButtonAmSpielende->isChecked() ? 1 : -1;
}

void TInputsDlg::setAuswertungIndex(int index)
{
    // Exclusive buttons cannot all be unchecked; -1 needs them free for a moment.
    const QList<QRadioButton*> items = {RadioButtonNachJedemZug, RadioButtonAmSpielende};
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setAutoExclusive(false);
        items[i]->setChecked(i == index);
        items[i]->setAutoExclusive(true);
    }
}

void TInputsDlg::showEvent(QShowEvent* event)
{
    // Inside a row window the dialog already stands over its board.
    if (isWindow())
        centreOnScreen(this);
    QDialog::showEvent(event);
}
