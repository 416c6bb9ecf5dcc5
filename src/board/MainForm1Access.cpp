// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board for a screen reader: every control has a German name, the dice
// and fields say what they hold, and what happens without the player's own
// action is announced. Nothing here changes what a sighted player sees.
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "board/TShape.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const char* const kFaceWords[6] = {"Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs"};
const char* const kUpperNames[6] = {"Einsen", "Zweien", "Dreien", "Vieren", "Fünfen", "Sechsen"};

QString faceWord(int value)
{
    return value >= 1 && value <= 6 ? QString::fromUtf8(kFaceWords[value - 1]) : QStringLiteral("?");
}

QString withoutAccessKey(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// A score field says its points, or that its category is free.
void describeField(QLineEdit* field)
{
    const QString text = field->text();
    field->setAccessibleDescription(text.isEmpty() ? QStringLiteral("frei") : text + QStringLiteral(" Punkte"));
}

} // namespace

void TForm1::buildAccessibility()
{
    EditName->setAccessibleName(QStringLiteral("Name"));
    ComboBoxComputername->setAccessibleName(QStringLiteral("Computerspieler"));
    ButtonWuerfeln->setAccessibleDescription(QStringLiteral("Würfelt mit den Würfeln im Becher"));
    ButtonBerechne->setAccessibleDescription(QStringLiteral("Schlägt vor, was behalten oder eingetragen wird"));
    LabelEintrag->setAccessibleName(QStringLiteral("Computereintrag"));
    Shape4->setAccessibleName(QStringLiteral("Becher"));
    Shape3->setAccessibleName(QStringLiteral("Tisch"));

    for (Category c : kAllCategories) {
        const QString label = isUpper(c) ? QString::fromUtf8(kUpperNames[index(c)])
                                         : QString::fromUtf8(categoryLabel(c).data(), qsizetype(categoryLabel(c).size()));
        QPushButton* button = categoryButton(c);
        QLineEdit* field = categoryField(c);
        // The upper buttons show a die face and no caption.
        if (isUpper(c))
            button->setAccessibleName(label);
        button->setAccessibleDescription(button->statusTip());
        field->setAccessibleName(label);
        describeField(field);
        connect(field, &QLineEdit::textChanged, field, [field] { describeField(field); });
    }
    const struct {
        QLineEdit* field;
        const char* name;
    } sums[] = {
        {EditSum1, "Summe oben"},       {EditBonus, "Bonus"},
        {EditSumLinks, "Summe links"},  {EditSum2, "Summe unten"},
        {EditSumLinks2, "Summe links, rechts wiederholt"}, {EditSumGesamt, "Gesamtsumme"},
    };
    for (const auto& sum : sums)
        sum.field->setAccessibleName(QString::fromUtf8(sum.name));

    const auto describeProgress = [this] {
        ProgressBar1->setAccessibleName(QStringLiteral("Wurf %1 von %2")
                                            .arg(ProgressBar1->value() < 0 ? 0 : ProgressBar1->value())
                                            .arg(ProgressBar1->maximum()));
    };
    describeProgress();
    connect(ProgressBar1, &QProgressBar::valueChanged, this, describeProgress);
    for (int i = 0; i < 6; ++i) {
        Image[i]->setAccessibleName(QStringLiteral("Augenbild ") + faceWord(i + 1));
        // The dice come last in the Tab order, after every control the sheet had.
        ImageBecher[i]->setFocusPolicy(Qt::TabFocus);
        ImageGewuerfelt[i]->setFocusPolicy(Qt::TabFocus);
    }
}

void TForm1::describeDice()
{
    QStringList inCup;
    QStringList onTable;
    for (int slot = 1; slot <= 6; ++slot) {
        const TDie& d = die(slot);
        if (!d.cup || !d.table)
            return;  // not bound yet
        const QString name = QStringLiteral("Würfel %1: %2").arg(slot).arg(faceWord(d.value));
        d.cup->setAccessibleName(name + QStringLiteral(", im Becher"));
        d.table->setAccessibleName(name + QStringLiteral(", auf dem Tisch"));
        if (d.InCup())
            inCup << faceWord(d.value);
        else if (d.onTable())
            onTable << faceWord(d.value);
    }
    Shape4->setAccessibleDescription(inCup.isEmpty() ? QStringLiteral("leer") : inCup.join(QStringLiteral(", ")));
    Shape3->setAccessibleDescription(onTable.isEmpty() ? QStringLiteral("leer") : onTable.join(QStringLiteral(", ")));
}

void TForm1::announce(const QString& text)
{
    // The window's description changes, and a screen reader that follows it
    // speaks the text; nothing on the screen changes.
    setAccessibleDescription(text);
}

QString TForm1::diceInPlayWords() const
{
    QStringList words;
    for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot)
        words << faceWord(die(slot).value);
    return words.join(QStringLiteral(", "));
}

QString TForm1::keptDiceWords() const
{
    QStringList words;
    for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot)
        if (die(slot).onTable())
            words << faceWord(die(slot).value);
    return words.isEmpty() ? QStringLiteral("keine") : words.join(QStringLiteral(", "));
}

QString TForm1::categoryCaption(const QPushButton* button) const
{
    return withoutAccessKey(button->accessibleName().isEmpty() ? button->text() : button->accessibleName());
}
