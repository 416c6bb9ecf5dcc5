// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The game under a real compositor (weston, started by under-weston.sh),
// natively on Wayland or as an X client of its XWayland. Keys are pressed on
// the compositor's seat, so they reach whichever window and widget the
// compositor and the game gave the keyboard, as a player's would.
#include "support/TestApp.h"

#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "setup/DlgOptions.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Where a widget stands on the screen. Within one window this holds on
// Wayland too, where a window's own place on the screen is unknown.
QRect onScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

bool keyboardOn(const QWidget* board)
{
    const QWidget* focus = QApplication::focusWidget();
    return QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == board->window()->windowHandle()
        && focus && (focus == board || board->isAncestorOf(focus));
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startGivesThePersonTheKeyboard();
    void twoPlayersPassTheTurnByKeys();
    void bothAdvisorsStayOnTheScreen();
    void optionsDialogOverItsBoard_data();
    void optionsDialogOverItsBoard();

private:
    // A key pressed on the compositor's seat (xdotool's key names).
    void press(const QString& key);
    void waitForKeyboard(TestApp& t);
    void twoPlayers(TestApp& t);
};

void TestWayland::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("QUINTOR_SEAT_DISPLAY"))
        QSKIP("needs the compositor that tests/wayland/under-weston.sh starts");
    qInfo("platform %s", qPrintable(QGuiApplication::platformName()));
}

void TestWayland::press(const QString& key)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("QUINTOR_SEAT_DISPLAY"));
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

void TestWayland::waitForKeyboard(TestApp& t)
{
    QVERIFY(QTest::qWaitForWindowExposed(t.form1()->window()));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow(), 10000);
}

void TestWayland::twoPlayers(TestApp& t)
{
    press(QStringLiteral("F9"));
    QTRY_VERIFY(t.rules().PlayerCount == 2 && t.rules().ComputerPlays == 0);
    QTRY_VERIFY(t.form2()->isVisible() && t.form2()->EditName->isVisible());
}

// The compositor gives a new window the keyboard and ignores a wish to be
// active: at start the computer's board took it, and Enter pressed "Start".
void TestWayland::startGivesThePersonTheKeyboard()
{
    TestApp t;
    waitForKeyboard(t);
    QTRY_VERIFY(t.form2()->isVisible());
    QVERIFY(t.rules().isPlayerAgainstComputer());
    QTRY_VERIFY(keyboardOn(t.form1()));
    QTRY_VERIFY(!onScreen(t.form1()).intersects(onScreen(t.form2())));

    // The computer plays at its fastest; its entry must not take the keyboard.
    t.form2()->TrackBar1->setValue(t.form2()->TrackBar1->maximum());
    press(QStringLiteral("Return"));
    QTRY_COMPARE(t.form1()->game().throwsThisTurn(), 1);
    QCOMPARE(t.form2()->game().throwsThisTurn(), 0);
    QCOMPARE(t.form2()->game().turnsPlayed(), 0);
    QVERIFY(!t.form2()->table().computerPacing());

    press(QStringLiteral("alt+c"));
    QTRY_COMPARE(t.form1()->game().turnsPlayed(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(t.form2()->game().turnsPlayed(), 1, 20000);
    QTRY_VERIFY(t.form2()->ButtonWuerfeln->isEnabled());
    QTRY_VERIFY(keyboardOn(t.form1()));
    press(QStringLiteral("Return"));
    QTRY_COMPARE(t.form1()->game().throwsThisTurn(), 1);
    QCOMPARE(t.form2()->game().throwsThisTurn(), 0);
}

// Two players on one keyboard: each entry hands it to the other board, and
// each board's access keys work on that board alone.
void TestWayland::twoPlayersPassTheTurnByKeys()
{
    TestApp t;
    waitForKeyboard(t);
    twoPlayers(t);
    QTRY_VERIFY(!onScreen(t.form1()).intersects(onScreen(t.form2())));
    QTRY_VERIFY(keyboardOn(t.form1()));

    for (int turn = 1; turn <= 2; ++turn) {
        for (TForm1* board : {static_cast<TForm1*>(t.form1()), static_cast<TForm1*>(t.form2())}) {
            TForm1* other = board == t.form1() ? static_cast<TForm1*>(t.form2()) : t.form1();
            QTRY_VERIFY(keyboardOn(board));
            press(QStringLiteral("Return"));
            QTRY_COMPARE(board->game().throwsThisTurn(), 1);
            QCOMPARE(other->game().throwsThisTurn(), 0);
            press(turn == 1 ? QStringLiteral("alt+c") : QStringLiteral("alt+d"));
            QTRY_COMPARE(board->game().turnsPlayed(), turn);
            QTRY_VERIFY(keyboardOn(other));
        }
    }
    QVERIFY(!t.form1()->ButtonChance->isEnabled() && !t.form2()->ButtonChance->isEnabled());
    QVERIFY(!t.form1()->Button3erPasch->isEnabled() && !t.form2()->Button3erPasch->isEnabled());
}

// With both advisors on, the first board's panel ran past the screen's bottom.
void TestWayland::bothAdvisorsStayOnTheScreen()
{
    TestApp t;
    waitForKeyboard(t);
    twoPlayers(t);
    t.form1()->ActionRatgeber1->setChecked(true);
    t.form2()->ActionRatgeber1->setChecked(true);
    const QRect screen = t.form1()->screen()->availableGeometry();
    const auto docks = [&t] {
        return std::pair(t.form1()->findChild<QDockWidget*>(), t.form2()->findChild<QDockWidget*>());
    };
    QTRY_VERIFY(docks().first && docks().first->isVisible() && docks().second && docks().second->isVisible());
    // The compositor chooses the window's place, so its size is what the
    // game answers for. XWayland's frames count weston's shadow: there the
    // window itself must fit, elsewhere its frame.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const auto fits = [&] {
        return std::all_of(std::begin(t.app->BoardList), std::end(t.app->BoardList), [&](const TForm1* board) {
            const QWidget* window = board->window();
            const QSize size = x11 ? window->size() : window->frameGeometry().size();
            return size.width() <= screen.width() && size.height() <= screen.height();
        });
    };
    QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("window %1x%2, screen %3x%4, boards %5x%6 and %7x%8")
                                        .arg(t.form1()->window()->frameGeometry().width())
                                        .arg(t.form1()->window()->frameGeometry().height())
                                        .arg(screen.width()).arg(screen.height())
                                        .arg(t.form1()->width()).arg(t.form1()->height())
                                        .arg(t.form2()->width()).arg(t.form2()->height())));
    for (const QWidget* part : {static_cast<QWidget*>(t.form1()), static_cast<QWidget*>(docks().first)})
        QVERIFY(!onScreen(part).intersects(onScreen(t.form2())));
    QVERIFY(!onScreen(docks().second).intersects(onScreen(t.form1())));
    for (const TForm1* board : t.app->BoardList)
        QVERIFY(QRect(QPoint(), board->window()->size())
                    .contains(QRect(board->mapTo(board->window(), QPoint()), board->size())));
    QVERIFY(keyboardOn(t.form1()));
}

void TestWayland::optionsDialogOverItsBoard_data()
{
    QTest::addColumn<int>("board");
    QTest::newRow("first board") << 0;
    QTest::newRow("second board") << 1;
}

// The compositor put the dialog anywhere (under XWayland: at the top left).
void TestWayland::optionsDialogOverItsBoard()
{
    QFETCH(int, board);
    TestApp t;
    waitForKeyboard(t);
    twoPlayers(t);
    TForm1* asking = board == 0 ? static_cast<TForm1*>(t.form1()) : t.form2();
    if (board == 1) {
        press(QStringLiteral("Return"));
        QTRY_COMPARE(t.form1()->game().throwsThisTurn(), 1);
        press(QStringLiteral("alt+c"));
        QTRY_VERIFY(keyboardOn(t.form2()));
    }

    QRect dialogPlace;
    bool dialogHadKeyboard = false;
    bool boardsTookInput = true;
    t.messages.onModal = [&](QDialog* dialog) {
        dialog->show();
        QTest::qWait(0);
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }))
            return int(QDialog::Rejected);
        dialogPlace = onScreen(dialog);
        dialogHadKeyboard = QTest::qWaitFor([dialog] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && dialog->isAncestorOf(focus) && QGuiApplication::focusWindow() == dialog->window()->windowHandle();
        });
        // A dialog inside the boards' window is modal only by this.
        boardsTookInput = !dialog->isWindow() && (t.form1()->isEnabled() || t.form2()->isEnabled());
        dialog->hide();
        return int(QDialog::Rejected);
    };
    press(QStringLiteral("alt+Return"));
    QTRY_VERIFY(dialogPlace.isValid());
    QVERIFY2(onScreen(asking).contains(dialogPlace.center()), "the dialog stands away from its board");
    if (!t.app->InputsDlg->isWindow())
        QVERIFY(QRect(QPoint(), asking->window()->size()).contains(t.app->InputsDlg->geometry()));
    QVERIFY(dialogHadKeyboard);
    QVERIFY(!boardsTookInput);
    // Closed, the keyboard is back on the board that asked.
    QTRY_VERIFY(keyboardOn(asking));
    QVERIFY(t.form1()->isEnabled() && t.form2()->isEnabled());
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
