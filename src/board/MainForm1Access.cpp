// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board for a screen reader: every control has a German name, the dice
// and fields say what they hold, and what happens without the player's own
// action is announced. Nothing here changes what a sighted player sees.
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "board/TShape.h"
#include "core/Dice.h"
#include "core/ScoreSheet.h"
#include "game/RuleTexts.h"
#include "platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const char* const kFaceWords[6] = {QT_TRANSLATE_NOOP("TForm1", "Eins"), QT_TRANSLATE_NOOP("TForm1", "Zwei"),
                                   QT_TRANSLATE_NOOP("TForm1", "Drei"), QT_TRANSLATE_NOOP("TForm1", "Vier"),
                                   QT_TRANSLATE_NOOP("TForm1", "Fünf"), QT_TRANSLATE_NOOP("TForm1", "Sechs")};

QString faceWord(int value)
{
    return value >= 1 && value <= 6 ? QCoreApplication::translate("TForm1", kFaceWords[value - 1])
                                    : QStringLiteral("?");
}

QString withoutAccessKey(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// A score field says its points, or that its category is free.
void describeField(QLineEdit* field)
{
    const QString text = field->text();
    field->setAccessibleDescription(text.isEmpty() ? QCoreApplication::translate("TForm1", "frei")
                                                   : text + QCoreApplication::translate("TForm1", " Punkte"));
}

// The roll counter is a progress bar on the screen; to a screen reader it is
// the text "Wurf 1 von 3", not a percentage that it reads out at every change.
class RollCounterAccessible : public QAccessibleWidget {
public:
    explicit RollCounterAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
};

QAccessibleInterface* rollCounterFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QProgressBar") && object->objectName() == QLatin1String("ProgressBar1"))
        return new RollCounterAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void TForm1::buildAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(rollCounterFactory);
        return true;
    }();
    Q_UNUSED(installed);
    EditName->setAccessibleName(tr("Name"));
    ComboBoxComputername->setAccessibleName(tr("Computerspieler"));
    m_announcer->followComboBox(ComboBoxComputername);
    describeRollButton();
    ButtonBerechne->setAccessibleDescription(tr("Schlägt vor, was behalten oder eingetragen wird"));
    LabelEintrag->setAccessibleName(tr("Computereintrag"));
    Shape4->setAccessibleName(tr("Becher"));
    Shape3->setAccessibleName(tr("Tisch"));

    for (Category c : kAllCategories) {
        const QString label = isUpper(c) ? RuleTexts::upperName(c) : RuleTexts::label(c);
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
        {EditSum1, QT_TRANSLATE_NOOP("TForm1", "Summe oben")},
        {EditBonus, QT_TRANSLATE_NOOP("TForm1", "Bonus")},
        {EditSumLinks, QT_TRANSLATE_NOOP("TForm1", "Summe links")},
        {EditSum2, QT_TRANSLATE_NOOP("TForm1", "Summe unten")},
        {EditSumLinks2, QT_TRANSLATE_NOOP("TForm1", "Summe links, rechts wiederholt")},
        {EditSumGesamt, QT_TRANSLATE_NOOP("TForm1", "Gesamtsumme")},
    };
    for (const auto& sum : sums)
        sum.field->setAccessibleName(tr(sum.name));

    const auto describeProgress = [this] {
        ProgressBar1->setAccessibleName(tr("Wurf %1 von %2")
                                            .arg(ProgressBar1->value() < 0 ? 0 : ProgressBar1->value())
                                            .arg(ProgressBar1->maximum()));
    };
    describeProgress();
    connect(ProgressBar1, &QProgressBar::valueChanged, this, describeProgress);
    // A new limit with the count unchanged sends no valueChanged.
    connect(this, &TForm1::rulesApplied, this, describeProgress);
    for (int i = 0; i < 6; ++i) {
        Image[i]->setAccessibleName(tr("Augenbild ") + faceWord(i + 1));
        // The dice come last in the Tab order, after every control the sheet had.
        ImageBecher[i]->setFocusPolicy(Qt::TabFocus);
        ImageGewuerfelt[i]->setFocusPolicy(Qt::TabFocus);
    }
}

void TForm1::nameDieImage(TImage* image)
{
    for (int slot = 1; slot <= 6; ++slot) {
        const TDie& d = die(slot);
        if (image == d.cup || image == d.table)
            setAccessibleNameIfChanged(image, tr("Würfel %1: %2").arg(slot).arg(faceWord(game().die(slot).face))
                                                  + (image == d.cup ? tr(", im Becher") : tr(", auf dem Tisch")));
    }
}

void TForm1::describeDice()
{
    if (m_describingHeld)
        return;
    QStringList inCup;
    QStringList onTable;
    for (int slot = 1; slot <= 6; ++slot) {
        const TDie& d = die(slot);
        if (!d.cup || !d.table)
            return;  // not bound yet
        // A hidden picture is named as it is shown: every name a roll
        // changes is news the screen reader has to take.
        for (TImage* image : {d.cup, d.table})
            if (!image->isHidden())
                nameDieImage(image);
        if (d.InCup())
            inCup << faceWord(game().die(slot).face);
        else if (d.onTable())
            onTable << faceWord(game().die(slot).face);
    }
    setAccessibleDescriptionIfChanged(Shape4, inCup.isEmpty() ? tr("leer") : inCup.join(QStringLiteral(", ")));
    setAccessibleDescriptionIfChanged(Shape3, onTable.isEmpty() ? tr("leer") : onTable.join(QStringLiteral(", ")));
}

QString TForm1::pointsWords(int points)
{
    return points == 1 ? tr("1 Punkt") : tr("%1 Punkte").arg(points);
}

bool TForm1::dieInTwoPlaces() const
{
    return std::any_of(dice.begin(), dice.end(), [](const TDie& d) { return d.cup && d.InCup() && d.onTable(); });
}

void TForm1::announce(const QString& text)
{
    // The player listens at the main board, also to the computer's board.
    TForm1* main = mainBoard();
    Announcer* announcer = main && main->isVisible() ? main->m_announcer : m_announcer;
    announcer->say(text);
}

QString TForm1::rollWords() const
{
    const QString roll = tr("Wurf %1 von %2: %3")
                             .arg(game().throwsThisTurn())
                             .arg(m_services.rules.RollsPerTurn)
                             .arg(diceInPlayWords());
    // Against the computer the person's throws are the person's; with two
    // people at the table each throw says whose it is.
    return spokenToAsYou() ? roll : PlayerName() + QStringLiteral(", ") + roll;
}

void TForm1::readDice()
{
    if (game().throwsThisTurn() == 0) {
        announce(tr("Noch nicht gewürfelt, Wurf 1 von %1.").arg(m_services.rules.RollsPerTurn));
        return;
    }
    QStringList table;
    QStringList cup;
    for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot) {
        const QString word = QStringLiteral("%1 %2").arg(slot).arg(faceWord(game().die(slot).face));
        (die(slot).onTable() ? table : cup) << word;
    }
    const auto list = [](const QStringList& words) {
        return words.isEmpty() ? tr("keiner") : words.join(QStringLiteral(", "));
    };
    announce(tr("Wurf %1 von %2. Auf dem Tisch: %3. Im Becher: %4.")
                 .arg(game().throwsThisTurn())
                 .arg(m_services.rules.RollsPerTurn)
                 .arg(list(table), list(cup)));
}

QString TForm1::categoryNow(Category c) const
{
    if (const std::optional<int> entry = game().entry(c))
        return pointsWords(*entry) + tr(" eingetragen");
    if (game().throwsThisTurn() == 0)
        return tr("frei");
    return tr("frei, jetzt ") + pointsWords(game().pointsNow(c));
}

void TForm1::readSheet()
{
    QStringList parts;
    for (Category c : kAllCategories)
        parts << categoryCaption(categoryButton(c)) + QStringLiteral(": ") + categoryNow(c);
    announce(ownerWords(tr("Dein Spielblatt"), tr("Spielblatt von %1")) + QStringLiteral(": ")
             + parts.join(QStringLiteral(". ")) + QStringLiteral(". ") + sumsWords());
}

bool TForm1::spokenToAsYou() const
{
    // "Du" is the one person at the table; with two people, or on a board
    // the computer plays, the board's name says whose it is.
    return playedByPerson() && m_services.rules.mode() != GameMode::TwoPlayers;
}

QString TForm1::ownerWords(const QString& own, const QString& named) const
{
    return spokenToAsYou() ? own : named.arg(PlayerName());
}

void TForm1::readStanding()
{
    // With the sums shown only at the game's end they are not told before.
    if (!m_services.rules.ScoreAfterEachMove && !game().isOver()) {
        announce(tr("Stand: Summen erst am Spielende."));
        return;
    }
    QStringList standing;
    for (const TForm1* board : m_services.boards) {
        if (board != this && !board->isVisible())
            continue;
        const int total = board->game().sums().total;
        standing << (board->spokenToAsYou() ? tr("Du %1").arg(total)
                                            : QStringLiteral("%1 %2").arg(board->PlayerName()).arg(total));
    }
    announce(tr("Stand: %1").arg(standing.join(QStringLiteral(", "))));
}

QString TForm1::sumsWords() const
{
    // With the sums shown only at the game's end, they are not told before.
    if (!m_services.rules.ScoreAfterEachMove && !game().isOver())
        return tr("Summen erst am Spielende.");
    const SheetSums sums = game().sums();
    const QString bonus = sums.upper >= m_services.rules.BonusThreshold
        ? tr("Bonus erreicht")
        : tr("Bonus fehlen %1").arg(std::max(0, m_services.rules.BonusThreshold - sums.upper));
    return tr("Summe oben %1, %2. Gesamt %3.").arg(sums.upper).arg(bonus).arg(sums.total);
}

void TForm1::describeRollButton()
{
    // The one button says "Würfeln", "Start" or "Neu" as the game goes on;
    // compared in the language shown.
    const QString caption = withoutAccessKey(ButtonWuerfeln->text());
    setAccessibleDescriptionIfChanged(ButtonWuerfeln,
                            caption == withoutAccessKey(tr("&Neu"))     ? tr("Beginnt ein neues Spiel")
                            : caption == withoutAccessKey(tr("&Start")) ? tr("Lässt den Computer seinen Zug spielen")
                                                                : tr("Würfelt mit den Würfeln im Becher"));
}

void TForm1::describeCategoryButton(Category c)
{
    QPushButton* button = categoryButton(c);
    setAccessibleDescriptionIfChanged(button, categoryNow(c) + QStringLiteral(". ") + button->statusTip());
}

QString TForm1::diceInPlayWords() const
{
    QStringList words;
    for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot)
        words << faceWord(game().die(slot).face);
    return words.join(QStringLiteral(", "));
}

QString TForm1::keptDiceWords() const
{
    QStringList words;
    for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot)
        if (die(slot).onTable())
            words << faceWord(game().die(slot).face);
    return words.isEmpty() ? tr("keine") : words.join(QStringLiteral(", "));
}

QString TForm1::categoryCaption(const QPushButton* button) const
{
    return withoutAccessKey(button->accessibleName().isEmpty() ? button->text() : button->accessibleName());
}
