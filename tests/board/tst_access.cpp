// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "board/TImage.h"
#include "board/TShape.h"
#include "computer/MainForm2.h"
#include "platform/Announcer.h"
#include "setup/DlgOptions.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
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
        // The mode's news goes out first, on its own.
        QSignalSpy said(m_game->form1()->announcer(), &Announcer::said);
        said.wait(1000);
    }
    void cleanup() { m_game.reset(); }

    void digitKeysMoveTheDice();
    void spaceMovesAFocusedDie();
    void controlsSayWhatTheyHold();
    void eventsAreAnnounced();
    void newsOfOneStepIsJoinedAndSparing();
    void theFocusStaysWithTheDie();
    void modeButtonToggledByAScreenReaderRunsTheMode();
    void noStaleWords_data();
    void noStaleWords();
    void whoseTurnAndStandingAreSaid();
    void newsKeepsItsWordsUntilRead();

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
    // A text, not a percentage read out at every change.
    QCOMPARE(QAccessible::queryAccessibleInterface(f1->ProgressBar1)->role(), QAccessible::StaticText);

    QCOMPARE(said(f1->BitBtn5), QStringLiteral("Fünfen"));
    QCOMPARE(said(f1->ButtonFullHouse), QStringLiteral("Full House"));
    QCOMPARE(said(f1->Edit5), QStringLiteral("Fünfen"));
    QCOMPARE(said(f1->Edit5, QAccessible::Description), QStringLiteral("frei"));
    f1->BitBtn5Click(f1->BitBtn5);
    QCOMPARE(said(f1->Edit5, QAccessible::Description), QStringLiteral("10 Punkte"));
    QCOMPARE(said(f1->EditSumGesamt), QStringLiteral("Gesamtsumme"));
    QCOMPARE(said(f1->ProgressBar1), QStringLiteral("Wurf 0 von 3"));
}

// What the screen reader is told next: the news of one turn of the event
// loop, joined.
QString heard(TForm1* board)
{
    QSignalSpy said(board->announcer(), &Announcer::said);
    if (!said.wait(2000))
        return QStringLiteral("(nothing)");
    return said.takeFirst().at(0).toString();
}

void TestAccess::eventsAreAnnounced()
{
    TForm1* f1 = m_game->form1();
    m_game->rules().ScoreAfterEachMove = true;
    rollWith(f1, {3, 3, 3, 1, 2});
    QCOMPARE(heard(f1), QStringLiteral("Wurf 1 von 3: Drei, Drei, Drei, Eins, Zwei"));
    f1->ButtonBerechneClick(f1->ButtonBerechne);  // Pi mal Daumen keeps the threes
    QCOMPARE(heard(f1), QStringLiteral("Vorschlag: behalten Drei, Drei, Drei"));
    f1->ImageGewuerfeltClick(1);
    QCOMPARE(heard(f1), QStringLiteral("Würfel 1 in den Becher"));

    f1->ActionWuerfelAnsagen->trigger();
    QCOMPARE(heard(f1), QStringLiteral("Wurf 1 von 3. Auf dem Tisch: 2 Drei, 3 Drei. Im Becher: 1 Drei, 4 Eins, 5 Zwei."));
    f1->ActionSpielblattAnsagen->trigger();
    const QString sheet = heard(f1);
    QVERIFY2(sheet.startsWith(QStringLiteral("Dein Spielblatt: Einsen: frei, jetzt 1 Punkt. Zweien: frei, jetzt 2 Punkte. "
                                             "Dreien: frei, jetzt 9 Punkte.")), qPrintable(sheet));
    QVERIFY2(sheet.endsWith(QStringLiteral("Chance: frei, jetzt 12 Punkte. Summe oben 0, Bonus fehlen 63. Gesamt 0.")),
             qPrintable(sheet));

    f1->BitBtn3Click(f1->BitBtn3);
    QCOMPARE(heard(f1), QStringLiteral("Dreien: 9 Punkte. Summe oben 9, Bonus fehlen 54. Gesamt 9."));
    f1->ActionSpielblattAnsagen->trigger();
    QVERIFY(heard(f1).contains(QStringLiteral("Dreien: 9 Punkte eingetragen.")));

    // The computer's board speaks at the player's window, its name first.
    f1->ActionSpielerComputer1->trigger();
    TForm2* f2 = m_game->form2();
    QTRY_VERIFY(f2->isVisible());
    f2->TrackBar1->setValue(0);  // one step at a time, by hand
    fillAllBut(f2, {Category::FullHouse});
    for (int roll = 0; roll < TRollTable::kRolls; ++roll)
        for (int slot = 0; slot < 5; ++slot)
            setRoll(f2, 12, roll, slot, slot < 2 ? 2 : 5);
    f2->ButtonStartClick(f2->ButtonWuerfeln);  // its first step throws
    QCOMPARE(heard(f1), QStringLiteral("Modus: Spieler gegen Computer. Pi mal Daumen, Wurf 1 von 3: Zwei, Zwei, Fünf, "
                                       "Fünf, Fünf"));
    while (!f2->game().isOver())
        f2->table().computerStep();
    QVERIFY(heard(f1).endsWith(
        QStringLiteral("Pi mal Daumen trägt 25 bei Full House ein. Spielende: Pi mal Daumen hat 25 Punkte.")));
}

void TestAccess::newsOfOneStepIsJoinedAndSparing()
{
    TForm1* f1 = m_game->form1();
    QSignalSpy moved(f1, &TForm1::diceMoved);
    int events = 0;
    static int* counter = nullptr;
    counter = &events;
    QAccessible::installUpdateHandler([](QAccessibleEvent*) { ++*counter; });
    rollWith(f1, {6, 6, 6, 6, 6});
    const int rollEvents = events;
    events = 0;
    f1->ImageBecherClick(2);
    const int moveEvents = events;
    QAccessible::installUpdateHandler(nullptr);
    // A screen reader drops the news of a step that sends more than about 50.
    QVERIFY2(rollEvents < 40, qPrintable(QString::number(rollEvents)));
    QVERIFY2(moveEvents < 10, qPrintable(QString::number(moveEvents)));
    QCOMPARE(moved.count(), 1);  // one move, one signal

    // The news of one step reaches the reader as one: of several at once it
    // would speak only the last.
    f1->announce(QStringLiteral("Eins."));
    QCOMPARE(heard(f1), QStringLiteral("Wurf 1 von 3: Sechs, Sechs, Sechs, Sechs, Sechs. Würfel 2 auf den Tisch. Eins."));
}

void TestAccess::theFocusStaysWithTheDie()
{
    TForm1* f1 = m_game->form1();
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    rollWith(f1, {1, 2, 3, 4, 5});
    // The last die of the row: its key used to send the focus on to "Neu".
    f1->ImageBecher[4]->setFocus();
    QTest::keyClick(f1->ImageBecher[4], Qt::Key_5);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ImageGewuerfelt[4]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ImageBecher[4]));
    QCOMPARE(diceLie(f1), QStringLiteral("ccccc-"));
    // Keys for the upper categories, as the lower ones have their Alt+letter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
    QTRY_COMPARE(f1->Edit4->text(), QStringLiteral("4"));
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

namespace {

// The notification a window shows its news in; hidden: none to read.
QString shownNews(QWidget* window)
{
    QStringList shown;
    for (QWidget* note : window->findChildren<QWidget*>(QStringLiteral("Ansage")))
        if (!note->isHidden())
            shown << said(note);
    return shown.join(QLatin1Char('|'));
}

QString next(Announcer* announcer)
{
    QSignalSpy spy(announcer, &Announcer::said);
    return spy.wait(2000) ? spy.takeFirst().at(0).toString() : QStringLiteral("(nothing)");
}

// Each case plays its way to the moment a screen reader could pick up old
// words, and gives what it would read there.
using StaleCase = QString (*)(TestApp&);

// A window shown again brings its notification back with it, and a reader
// reads it out as news: the old game's result at the next handover.
QString secondBoardShownAgain(TestApp& game)
{
    TForm2* f2 = game.form2();
    game.form1()->ToolButtonSpieler2Click(nullptr);
    f2->announcer()->say(QStringLiteral("Spielende: alt."));
    next(f2->announcer());
    game.form1()->ToolButtonSpieler1Click(nullptr);
    game.form1()->ToolButtonSpieler2Click(nullptr);
    return shownNews(f2) + f2->accessibleDescription();
}

// The main window keeps no news of its own that a return to it reads again.
QString mainWindowComesBack(TestApp& game)
{
    TForm1* f1 = game.form1();
    f1->announce(QStringLiteral("Ratgeber: beste Wahl"));
    next(f1->announcer());
    return f1->accessibleDescription();
}

// The options reopened after Cancel: the first words are the values shown,
// not those cancelled.
QString optionsReopenedAfterCancel(TestApp& game)
{
    TInputsDlg* dialog = game.app->InputsDlg;
    Announcer* announcer = dialog->findChild<Announcer*>();
    bool changed = false;
    QString reopened;
    game.messages.onModal = [&](QDialog*) {
        dialog->show();
        const QString shownAtOnce = shownNews(dialog);
        QApplication::setActiveWindow(dialog);
        dialog->ComboBoxEngine->setFocus();
        const QString first = next(announcer);
        if (!changed) {
            dialog->ComboBoxEngine->setCurrentIndex(1);
            next(announcer);
            changed = true;
        } else {
            reopened = shownAtOnce + QStringLiteral("|") + first;
        }
        dialog->hide();
        return int(QDialog::Rejected);
    };
    game.form1()->ActionOptions1->trigger();
    game.form1()->ActionOptions1->trigger();
    game.messages.onModal = nullptr;
    return reopened;
}

// A box's value changed right after it got the focus: its news says the value
// it has when the news goes out, once.
QString valueChangedBeforeTheNewsWentOut(TestApp& game)
{
    TInputsDlg* dialog = game.app->InputsDlg;
    Announcer* announcer = dialog->findChild<Announcer*>();
    QString heard;
    game.messages.onModal = [&](QDialog*) {
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }))
            return int(QDialog::Rejected);
        next(announcer);  // the box that has the focus as the dialog opens
        dialog->ComboBoxAnzWuerfeln->setFocus();
        dialog->ComboBoxAnzWuerfeln->setCurrentIndex(9);
        heard = next(announcer);
        dialog->hide();
        return int(QDialog::Rejected);
    };
    game.form1()->ActionOptions1->trigger();
    game.messages.onModal = nullptr;
    return heard;
}

// The options change the throws per turn before the first throw: the count
// stays 0, the limit is new.
QString rollLimitChanged(TestApp& game)
{
    game.rules().RollsPerTurn = 10;
    game.form1()->applyRules(0);
    return said(game.form1()->ProgressBar1);
}

} // namespace

void TestAccess::noStaleWords_data()
{
    QTest::addColumn<StaleCase>("play");
    QTest::addColumn<QString>("heard");
    QTest::newRow("second board shown again") << StaleCase(secondBoardShownAgain) << QString();
    QTest::newRow("main window comes back") << StaleCase(mainWindowComesBack) << QString();
    QTest::newRow("options reopened after Cancel")
        << StaleCase(optionsReopenedAfterCancel) << QStringLiteral("|Computercharakter: Pi mal Daumen");
    QTest::newRow("value changed before the news went out")
        << StaleCase(valueChangedBeforeTheNewsWentOut) << QStringLiteral("Jeder darf: 10 x würfeln");
    QTest::newRow("throws per turn changed") << StaleCase(rollLimitChanged) << QStringLiteral("Wurf 0 von 10");
}

void TestAccess::noStaleWords()
{
    QFETCH(StaleCase, play);
    QFETCH(QString, heard);
    QCOMPARE(play(*m_game), heard);
}

void TestAccess::whoseTurnAndStandingAreSaid()
{
    TForm1* f1 = m_game->form1();
    m_game->rules().ScoreAfterEachMove = true;
    f1->ToolButtonSpieler2Click(nullptr);
    TForm2* f2 = m_game->form2();
    f2->EditName->setText(QStringLiteral("Bernd"));
    f1->EditName->setText(QStringLiteral("Anna"));
    next(f1->announcer());
    // With two people at the table each throw and each sheet is named.
    rollWith(f1, {5, 5, 5, 2, 2});
    QCOMPARE(next(f1->announcer()), QStringLiteral("Anna, Wurf 1 von 3: Fünf, Fünf, Fünf, Zwei, Zwei"));
    f1->ButtonFullHouseClick(f1->ButtonFullHouse);
    next(f1->announcer());
    f1->ActionSpielblattAnsagen->trigger();
    QVERIFY(next(f1->announcer()).startsWith(QStringLiteral("Spielblatt von Anna: Einsen: frei.")));
    f1->ActionStandAnsagen->trigger();
    QCOMPARE(next(f1->announcer()), QStringLiteral("Stand: Anna 25, Bernd 0"));

    // Against the computer the person is "Du", and hears when it is their turn.
    f1->ToolButtonSpielerComputerClick(nullptr);
    next(f1->announcer());
    f2->TrackBar1->setValue(f2->TrackBar1->maximum());
    rollWith(f1, {1, 2, 3, 4, 5});
    QCOMPARE(next(f1->announcer()), QStringLiteral("Wurf 1 von 3: Eins, Zwei, Drei, Vier, Fünf"));
    f1->ButtonGrosseStrClick(f1->ButtonGrosseStr);
    QSignalSpy said(f1->announcer(), &Announcer::said);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() && said.last().at(0).toString().endsWith(QStringLiteral("Du bist dran.")),
                             20000);
    QCOMPARE(f2->game().turnsPlayed(), 1);
    f1->ActionStandAnsagen->trigger();
    QCOMPARE(next(f1->announcer()), QStringLiteral("Stand: Du %1, Pi mal Daumen %2")
                                        .arg(f1->EditSumGesamt->text(), f2->EditSumGesamt->text()));

    // With the sums shown only at the end, the standing waits for it too.
    m_game->rules().ScoreAfterEachMove = false;
    f1->ActionStandAnsagen->trigger();
    QCOMPARE(next(f1->announcer()), QStringLiteral("Stand: Summen erst am Spielende."));
}

// A reader fetches a notification's words when it comes to it, which with
// quick keys is after the next news went out: news must not take over the
// words of the news before it (four quick keys were heard as the last alone).
void TestAccess::newsKeepsItsWordsUntilRead()
{
    TForm1* f1 = m_game->form1();
    QStringList sent;
    QList<QAccessibleInterface*> notes;
    for (QWidget* note : f1->findChildren<QWidget*>(QStringLiteral("Ansage")))
        notes << QAccessible::queryAccessibleInterface(note);
    for (int slot = 1; slot <= 3; ++slot) {
        sent << QStringLiteral("Würfel %1 auf den Tisch").arg(slot);
        f1->announce(sent.last());
        QCOMPARE(next(f1->announcer()), sent.last());
    }
    QStringList kept;
    for (QAccessibleInterface* note : notes)
        kept << note->text(QAccessible::Name);
    for (const QString& news : sent)
        QVERIFY2(kept.contains(news), qPrintable(kept.join(QStringLiteral("|"))));
    QCOMPARE(shownNews(f1), sent.last());  // only the last one shows
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
