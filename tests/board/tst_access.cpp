// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "board/TImage.h"
#include "board/TShape.h"
#include "computer/MainForm2.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// What a screen reader gets from a control.
QString said(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what) : QString();
}

} // namespace

class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_game = std::make_unique<TestApp>();
        m_game->onePlayer();
    }
    void cleanup() { m_game.reset(); }

    void digitKeysMoveTheDice();
    void spaceMovesAFocusedDie();
    void controlsSayWhatTheyHold();
    void eventsAreAnnounced();
    void modeButtonToggledByAScreenReaderRunsTheMode();

private:
    std::unique_ptr<TestApp> m_game;
};

void TestAccess::digitKeysMoveTheDice()
{
    TForm1* f1 = m_game->form1();
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    f1->ButtonWuerfeln->setFocus();
    QTest::keyClick(f1->ButtonWuerfeln, Qt::Key_3);  // before the first roll: nothing, as a click
    QCOMPARE(diceLie(f1), QStringLiteral("ccccc-"));

    rollWith(f1, {1, 2, 3, 4, 5});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(diceLie(f1), QStringLiteral("cctct-"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);  // and back into the cup
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);  // out of play: nothing
    QCOMPARE(diceLie(f1), QStringLiteral("cccct-"));

    // The name field keeps its digits.
    f1->EditName->setFocus();
    const QString name = f1->EditName->text();
    QTest::keyClicks(f1->EditName, "12");
    QCOMPARE(f1->EditName->text(), name + "12");
    QCOMPARE(diceLie(f1), QStringLiteral("cccct-"));
}

void TestAccess::spaceMovesAFocusedDie()
{
    TForm1* f1 = m_game->form1();
    rollWith(f1, {6, 6, 2, 3, 4});
    QVERIFY(f1->ImageBecher[1]->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(f1->ImageBecher[1], Qt::Key_Space);
    QCOMPARE(diceLie(f1), QStringLiteral("ctccc-"));
    QTest::keyClick(f1->ImageGewuerfelt[1], Qt::Key_Space);
    QCOMPARE(diceLie(f1), QStringLiteral("ccccc-"));
    // The dice come after every control the sheet had in the Tab order.
    QWidget* next = f1->ButtonBerechne->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(f1))
        next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(f1->ImageBecher[0]));
}

void TestAccess::controlsSayWhatTheyHold()
{
    TForm1* f1 = m_game->form1();
    rollWith(f1, {5, 2, 5, 1, 6});
    f1->ImageBecherClick(3);
    QCOMPARE(said(f1->ImageBecher[0]), QStringLiteral("Würfel 1: Fünf, im Becher"));
    QCOMPARE(said(f1->ImageGewuerfelt[2]), QStringLiteral("Würfel 3: Fünf, auf dem Tisch"));
    QCOMPARE(said(f1->Shape4, QAccessible::Description), QStringLiteral("Fünf, Zwei, Eins, Sechs"));
    QCOMPARE(said(f1->Shape3, QAccessible::Description), QStringLiteral("Fünf"));
    QCOMPARE(said(f1->ProgressBar1), QStringLiteral("Wurf 1 von 3"));

    QCOMPARE(said(f1->BitBtn5), QStringLiteral("Fünfen"));
    QCOMPARE(said(f1->ButtonFullHouse), QStringLiteral("Full House"));
    QCOMPARE(said(f1->Edit5), QStringLiteral("Fünfen"));
    QCOMPARE(said(f1->Edit5, QAccessible::Description), QStringLiteral("frei"));
    f1->BitBtn5Click(f1->BitBtn5);
    QCOMPARE(said(f1->Edit5, QAccessible::Description), QStringLiteral("10 Punkte"));
    QCOMPARE(said(f1->EditSumGesamt), QStringLiteral("Gesamtsumme"));
    QCOMPARE(said(f1->ProgressBar1), QStringLiteral("Wurf 0 von 3"));
}

void TestAccess::eventsAreAnnounced()
{
    TForm1* f1 = m_game->form1();
    rollWith(f1, {3, 3, 3, 1, 2});
    QCOMPARE(said(f1, QAccessible::Description), QStringLiteral("Wurf 1: Drei, Drei, Drei, Eins, Zwei"));
    f1->ButtonBerechneClick(f1->ButtonBerechne);  // Pi mal Daumen keeps the threes
    QCOMPARE(said(f1, QAccessible::Description), QStringLiteral("Vorschlag: behalten Drei, Drei, Drei"));

    // The computer's entry on its board, and the end of its game.
    f1->ActionSpielerComputer1->trigger();
    TForm2* f2 = m_game->form2();
    fillAllBut(f2, {Category::FullHouse});
    setDice(f2, {2, 2, 5, 5, 5});
    f2->ButtonFullHouseClick(nullptr);
    QCOMPARE(said(f2, QAccessible::Description),
             QStringLiteral("Pi mal Daumen trägt 25 bei Full House ein. Spielende: Pi mal Daumen hat 25 Punkte."));
}

void TestAccess::modeButtonToggledByAScreenReaderRunsTheMode()
{
    // A screen reader toggles a check button instead of clicking it; the
    // mode must follow the button that is down, once.
    TForm1* f1 = m_game->form1();
    f1->ActionSpielerComputer1->trigger();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(f1->ToolButtonSpieler2);
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(m_game->rules().ComputerPlays, 0);
    QCOMPARE(m_game->rules().PlayerCount, 2);
    QVERIFY(f1->ActionSpieler2->isChecked());
    QVERIFY(m_game->form2()->EditName->isVisibleTo(m_game->form2()));
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
