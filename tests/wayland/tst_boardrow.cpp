// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The boards' one window, as a Wayland session gets it, on the offscreen
// platform: what does not need a compositor to show.
#include "support/TestApp.h"

#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/WidgetsRow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

class TestBoardRow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void modeChangesKeepTheRowInStep_data();
    void modeChangesKeepTheRowInStep();
    void tabStaysOnItsBoard();
    void accessKeysWorkOnTheBoardWithTheKeyboard();
    void computersTurnNeverTakesTheKeyboard();
    void messageBoxStandsOverItsBoard_data();
    void messageBoxStandsOverItsBoard();
    void firstBoardsExitEndsTheWindow();
};

namespace {

BoardRowWindow* rowOf(const TestApp& t)
{
    return qobject_cast<BoardRowWindow*>(t.form1()->window());
}

bool within(const QWidget* board)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == board || board->isAncestorOf(focus));
}

// Every widget of the board that the focus enters, however briefly.
class FocusVisits : public QObject {
public:
    explicit FocusVisits(const QWidget* board)
        : m_board(board)
    {
        qApp->installEventFilter(this);
    }
    ~FocusVisits() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()
            && m_board->isAncestorOf(static_cast<QWidget*>(watched)))
            names << watched->objectName();
        return false;
    }
    QStringList names;

private:
    const QWidget* m_board;
};

} // namespace

void TestBoardRow::initTestCase()
{
    qputenv("QUINTOR_WINDOWS", "one");
}

void TestBoardRow::modeChangesKeepTheRowInStep_data()
{
    QTest::addColumn<QList<int>>("modes");  // by their keys: F7 one player, F8 against the computer, F9 two players, F10 the demo
    QTest::newRow("two players, then one") << QList<int>{9, 7};
    QTest::newRow("one player, computer, two players, computer") << QList<int>{7, 8, 9, 8};
    QTest::newRow("the demo and back") << QList<int>{9, 10};
}

// A mode change shows or hides the second board: the window follows, no
// board stands over another, and the first board keeps the keyboard.
void TestBoardRow::modeChangesKeepTheRowInStep()
{
    QFETCH(QList<int>, modes);
    TestApp t;
    BoardRowWindow* row = rowOf(t);
    QVERIFY(row);
    for (int key : modes) {
        // The demo runs until its dialog closes, which the script does at once.
        QAction* const modes[] = {t.form1()->ActionSpieler1, t.form1()->ActionSpielerComputer1,
                                  t.form1()->ActionSpieler2, t.form1()->ActionDemo1};
        modes[key - 7]->trigger();
        const bool second = t.rules().PlayerCount == 2;
        QCOMPARE(t.form2()->isVisible(), second);
        QTRY_COMPARE(row->width(), second ? t.form1()->width() + 6 + t.form2()->width() : t.form1()->width());
        if (second)
            QVERIFY(!t.form1()->geometry().intersects(t.form2()->geometry()));
        QTRY_VERIFY(within(t.form1()));
        QCOMPARE(row->activeBoard(), t.form1());
        QCOMPARE(row->windowTitle(), t.form1()->windowTitle());
    }
}

// Tab goes round the board that has the keyboard, as in a window of its
// own: it never lands on the other board.
void TestBoardRow::tabStaysOnItsBoard()
{
    TestApp t;
    t.form1()->ActionSpieler2->trigger();
    QTRY_VERIFY(within(t.form1()));
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(within(t.form1()), qPrintable(QApplication::focusWidget()->objectName()));
    }
    // The turn passes: from then on Tab goes round the second board.
    setDice(t.form1(), {1, 2, 3, 4, 5});
    t.form1()->ButtonChance->click();
    QTRY_VERIFY(within(t.form2()));
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(within(t.form2()), qPrintable(QApplication::focusWidget()->objectName()));
    }
}

// Both boards have Alt+C for "Chance" in one window: it is the board with
// the keyboard whose category it fills, and the turn passes.
void TestBoardRow::accessKeysWorkOnTheBoardWithTheKeyboard()
{
    TestApp t;
    t.form1()->ActionSpieler2->trigger();
    for (TForm1* board : {static_cast<TForm1*>(t.form1()), static_cast<TForm1*>(t.form2())}) {
        TForm1* other = board == t.form1() ? static_cast<TForm1*>(t.form2()) : t.form1();
        QTRY_VERIFY(within(board));
        const int otherTurns = other->game().turnsPlayed();
        setDice(board, {1, 2, 3, 4, 5});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(board->game().turnsPlayed(), 1);
        QCOMPARE(other->game().turnsPlayed(), otherTurns);
        QTRY_VERIFY(within(other));
    }
}

// The computer's board focuses its own buttons as it plays. Bounced back,
// the focus would still have visited it, and a screen reader would read out
// the computer's buttons after every entry.
void TestBoardRow::computersTurnNeverTakesTheKeyboard()
{
    TestApp t;
    QVERIFY(t.rules().isPlayerAgainstComputer());
    t.form2()->TrackBar1->setValue(t.form2()->TrackBar1->maximum());
    QTRY_VERIFY(within(t.form1()));
    FocusVisits visits(t.form2());
    for (int turn = 1; turn <= 3; ++turn) {
        rollWith(t.form1(), {1, 2, 3, 4, 5});
        const Category category = kAllCategories[std::size_t(turn - 1)];
        t.form1()->categoryClick(category, t.form1()->categoryButton(category));
        QTRY_COMPARE(t.form2()->game().turnsPlayed(), turn);
        QTRY_VERIFY(t.form2()->ButtonWuerfeln->isEnabled());
    }
    QVERIFY2(visits.names.isEmpty(), qPrintable(visits.names.join(QStringLiteral(", "))));
    QVERIFY(within(t.form1()));
}

void TestBoardRow::messageBoxStandsOverItsBoard_data()
{
    QTest::addColumn<int>("board");
    QTest::newRow("the person's board") << 0;
    QTest::newRow("the computer's board") << 1;
}

// The real message service: a box of a board opens inside the window over
// that board, takes the keyboard and the boards' input, and gives the
// keyboard back to the board whose turn it is (the person's, also when the
// computer's board asked).
void TestBoardRow::messageBoxStandsOverItsBoard()
{
    QFETCH(int, board);
    TestApp t;
    QtMessageService service;
    BoardRowWindow* row = rowOf(t);
    TForm1* asking = t.app->BoardList[std::size_t(board)];
    QTRY_VERIFY(within(t.form1()));
    QRect place;
    bool inside = false;
    bool keyboard = false;
    bool boardsOff = false;
    QTimer::singleShot(0, this, [&] {
        QMessageBox* box = row->findChild<QMessageBox*>();
        if (!box)
            return;
        QTRY_VERIFY(box->isVisible());
        place = QRect(box->mapTo(row, QPoint()), box->size());
        inside = !box->isWindow() && QRect(QPoint(), row->size()).contains(place);
        keyboard = QTest::qWaitFor([box] { return within(box); });
        boardsOff = !t.form1()->isEnabled() && !t.form2()->isEnabled();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    service.showMessage(asking->ButtonWuerfeln, QStringLiteral("Bitte würfeln!"), MessageService::Icon::None);
    QVERIFY(place.isValid());
    QVERIFY(inside);
    QVERIFY(QRect(asking->mapTo(row, QPoint()), asking->size()).contains(place.center()));
    QVERIFY(keyboard);
    QVERIFY(boardsOff);
    QVERIFY(t.form1()->isEnabled() && t.form2()->isEnabled());
    QTRY_VERIFY(within(t.form1()));
}

// "Beenden" closes the first board; the window must not stay open empty,
// and the settings are saved as when the window's close box is used.
void TestBoardRow::firstBoardsExitEndsTheWindow()
{
    TestApp t;
    BoardRowWindow* row = rowOf(t);
    QVERIFY(row && row->isVisible());
    QFile::remove(SettingsFileName());
    t.form1()->ActionFileExit1->trigger();
    QTRY_VERIFY(!row->isVisible());
    QVERIFY(t.messages.messages().isEmpty());
    QVERIFY(QFile::exists(SettingsFileName()));
}

QTEST_MAIN(TestBoardRow)
#include "tst_boardrow.moc"
