// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "core/HighscoreRecord.h"
#include "highscore/FormHighscore.h"
#include "platform/HilfsFkt.h"
#include "setup/DlgOptions.h"
#include "support/TestApp.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// What a menu shows: each item's caption and shortcut, "-" for a separator,
// hidden items left out.
QStringList menuItems(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible())
            continue;
        // The tab stays even without a shortcut, so such an item ends in a tab, as "&Beenden"
        // does. PortableText gives the same key names on every platform and in every language.
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + QLatin1Char('\t') + a->shortcut().toString(QKeySequence::PortableText));
    }
    return items;
}

// The tool bar from left to right: each button's name, "|" for a separator.
QStringList toolBarButtons(const QToolBar* bar)
{
    QStringList names;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible())
            continue;
        // Separators are sorted out first; for the other actions the bar is asked for the button
        // that shows them.
        names << (a->isSeparator() ? QStringLiteral("|") : bar->widgetForAction(a)->objectName());
    }
    return names;
}

// Returns all pressed modes as a list, so a comparison with a single name fails both when no
// button is down and when two are.
QStringList modesDown(const TForm1* board)
{
    QStringList down;
    for (const QAction* mode : board->ModeGroup->actions())
        if (mode->isChecked())
            down << mode->objectName();
    return down;
}

// Waits until the window is active before giving the field the focus, since key events and
// shortcuts depend on the active window. Without a field, the focus inside the window stays as it
// is.
void focus(QWidget* window, QWidget* field = nullptr)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    if (field)
        field->setFocus();
}

} // namespace

// Tests the commands as a user reaches them: by menu item, tool button, hint and key. Dialogs,
// questions and opened pages are recorded by the TestApp, so a test can see which one a command
// brought up and for which window.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // The mode is left as the program's start sets it, player against computer, because
    // oneModeButtonIsDown checks that. A test that needs another mode selects it itself.
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup() { m_game.reset(); }

    void menusAndToolBarAsDesigned();
    void oneModeButtonIsDown();
    void hintsGoToTheStatusLine_data();
    void hintsGoToTheStatusLine();
    void shortcutsOnTheMainBoard();
    void shortcutsOnTheSecondBoard();
    void clearingTheListAsksFirst_data();
    void clearingTheListAsksFirst();
    void helpAndInfo();
    void exitClosesTheGameAndSaves();

private:
    // Holds one game for one test or data row; cleanup releases it before the next is built.
    std::unique_ptr<TestApp> m_game;
};

// Whole lists are compared, so an item that is added, moved, renamed, hidden or given another key
// makes the test fail. Such a change to the window has to be repeated here.
void TestCommands::menusAndToolBarAsDesigned()
{
    TForm1* f1 = m_game->form1();
    const QList<QAction*> menus = f1->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("&Spiel"));
    QCOMPARE(menus[1]->text(), QStringLiteral("E&xtras"));
    QCOMPARE(menus[2]->text(), QStringLiteral("&Hilfe"));
    QCOMPARE(menuItems(f1->MenuSpiel),
             (QStringList{"&Neu\tCtrl+N", "Noch&mal\tCtrl+M", "-", "&Ein Spieler\tF7", "&Spieler gegen Computer\tF8",
                          "&Zwei Spieler\tF9", "&Demo\tF10", "-", "&Würfel ansagen\tF5", "Spielb&latt ansagen\tF6",
                          "S&tand ansagen\tF4", "-", "&Beenden\t"}));
    QCOMPARE(menuItems(f1->MenuExtras),
             (QStringList{"&Optionen...\tAlt+Enter", "-", "Highscore\tF11", "Highscore &löschen...\tCtrl+Del",
                          "&Statistik...\tF12", "-", "&Ratgeber\tCtrl+R", "&Zum Ratgeber\tF3"}));
    QCOMPARE(menuItems(f1->MenuHilfe), QStringList{"&Info...\t"});  // the help item is hidden
    // This walks the actions themselves and not the result of menuItems, so hidden items need an
    // icon as well.
    for (QAction* item : f1->MenuSpiel->actions() + f1->MenuExtras->actions() + f1->MenuHilfe->actions())
        QVERIFY(item->isSeparator() || !item->icon().isNull());

    QCOMPARE(toolBarButtons(f1->ToolBar1),
             (QStringList{"ToolButtonNeu", "ToolButtonNochmal", "ToolButton5", "|", "ToolButtonSpieler1",
                          "ToolButtonSpielerComputer", "ToolButtonSpieler2", "ToolButtonDemo", "|", "ToolButton4",
                          "ToolButton10", "ToolButtonStatistik", "|", "ToolButton7"}));
    QCOMPARE(f1->ToolBar1->height(), 30);
    QCOMPARE(f1->ToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Tool tips are the short hints.
    QCOMPARE(f1->findChild<QToolButton*>("ToolButtonNeu")->toolTip(), QStringLiteral("Neu"));
    QCOMPARE(f1->findChild<QToolButton*>("ToolButtonSpielerComputer")->toolTip(),
             QStringLiteral("Spieler - Computer"));
    QCOMPARE(f1->findChild<QToolButton*>("ToolButton4")->toolTip(), QStringLiteral("Optionen"));
    // The board sits below the tool bar, its sheet as designed.
    QCOMPARE(f1->BitBtn1->mapTo(f1, QPoint()).y() - f1->ToolBar1->mapTo(f1, QPoint()).y(), 86);
    QCOMPARE(f1->StatusBar->height(), 19);

    // The help page travels in the window: 25 lines, plain ASCII.
    const QStringList page = f1->HlpMemo->toPlainText().split('\n');
    QCOMPARE(page.size(), 25);
    QVERIFY(page.first().startsWith("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\""));
    // The field is a store for the help text, which helpAndInfo finds again in the page it opens;
    // it is not meant to be seen on the board.
    QVERIFY(f1->HlpMemo->isHidden());
}

void TestCommands::oneModeButtonIsDown()
{
    TForm1* f1 = m_game->form1();
    // The first activation chose player against computer, and pressed its button.
    QCOMPARE(modesDown(f1), QStringList{"ActionSpielerComputer1"});
    // Each step names the action to trigger, the button that must be down afterwards and the
    // player count it must leave. Two players and player against computer both set 2, so the count
    // alone could not tell them apart. The steps run in order on one window, each from the mode
    // the last one left.
    const struct {
        QAction* TForm1::*action;
        const char* down;
        int playerCount;
    } steps[] = {
        {&TForm1::ActionSpieler2, "ActionSpieler2", 2},
        {&TForm1::ActionSpieler1, "ActionSpieler1", 1},
        {&TForm1::ActionSpielerComputer1, "ActionSpielerComputer1", 2},
        {&TForm1::ActionSpielerComputer1, "ActionSpielerComputer1", 2},  // pressed again: stays down
        {&TForm1::ActionDemo1, "ActionSpieler1", 1},  // the demo's dialog closes: one player
    };
    // The action is reached through a pointer to member, which lets one loop serve all modes.
    for (const auto& step : steps) {
        (f1->*step.action)->trigger();
        QCOMPARE(modesDown(f1), QStringList{QString::fromLatin1(step.down)});
        QCOMPARE(m_game->rules().PlayerCount, step.playerCount);
    }
    // The demo was the last step, so its dialog must be the last call recorded.
    QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("FormDemo"));
    // Closing Form2 selects one player, and its button.
    f1->ActionSpieler2->trigger();
    m_game->form2()->close();
    QCOMPARE(modesDown(f1), QStringList{"ActionSpieler1"});
}

// The status line takes the longer hint, while the tool tip shows the short one: "Neues Spiel
// starten" against "Neu".
void TestCommands::hintsGoToTheStatusLine_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("status");
    QTest::newRow("tool button") << "ToolButton10" << "Bestenliste anzeigen";
    QTest::newRow("new-game button") << "ToolButtonNeu" << "Neues Spiel starten";
    QTest::newRow("mode button") << "ToolButtonDemo" << "Computer spielt alleine";
    QTest::newRow("category button") << "ButtonFullHouse" << "Full House, 25 Punkte";
    QTest::newRow("control without a hint") << "EditName" << "";
}

void TestCommands::hintsGoToTheStatusLine()
{
    QFETCH(QString, widget);
    QFETCH(QString, status);
    TForm1* f1 = m_game->form1();
    // Text is put in beforehand so that the row without a hint proves the line is cleared, not
    // just left empty.
    f1->StatusBar->showMessage("vorher");
    QEvent enter(QEvent::Enter);
    // The event is sent straight to the widget, so the test does not depend on where the mouse
    // pointer is.
    QApplication::sendEvent(f1->findChild<QWidget*>(widget), &enter);
    QCOMPARE(f1->StatusBar->currentMessage(), status);
}

void TestCommands::shortcutsOnTheMainBoard()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    // The name field has the focus because a text field has uses of its own for some of these
    // keys; the window's commands must still win.
    focus(f1, f1->EditName);

    // F11 shows the list, which Enter, Escape and Space close (its own test).
    QTest::keyClick(f1->EditName, Qt::Key_F11);
    QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("HighForm"));
    // Alt+Enter opens the options, also from the name field.
    QTest::keyClick(f1->EditName, Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("InputsDlg"));
    const QString name = f1->EditName->text();
    // Enter on the number pad is a different key from Return and carries its own modifier. It must
    // open the options too, which makes the third recorded call after the list and the first
    // options dialog.
    QTest::keyClick(f1->EditName, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    QCOMPARE(m_game->messages.calls.size(), 3);
    QCOMPARE(f1->EditName->text(), name);
    QCOMPARE(f1->game().throwsThisTurn(), 0);  // Alt+Enter never rolls

    // Ctrl+M replays, Ctrl+N starts anew: both take the name field's keys.
    rollWith(f1, {1, 2, 3, 4, 5});
    // The index order is turn, roll, slot. rollWith has planted a 1 here, and the replay must keep
    // it while the throw count goes back to 0.
    const int first = f1->game().rollTable().at(0, 0, 0);
    f1->EditName->setFocus();
    QTest::keyClick(f1->EditName, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(f1->game().throwsThisTurn(), 0);
    QCOMPARE(f1->game().rollTable().at(0, 0, 0), first);
    // In a plain text field Ctrl+Del deletes to the end of the word. Here the name must stay whole
    // and the question about the list must come up.
    QTest::keyClick(f1->EditName, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_game->messages.confirmations().size(), 1);  // the list, not a word of the name
    QCOMPARE(f1->EditName->text(), name);
}

void TestCommands::shortcutsOnTheSecondBoard()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ActionSpieler2->trigger();
    // Form2 shows neither menu nor tool bar, so its keys have to work without a visible item
    // behind them.
    QVERIFY(f2->menuBar()->isHidden());
    QVERIFY(f2->ToolBar1->isHidden());
    // The two boards get different engines, so the options dialog reveals which board it was
    // opened for.
    f2->ComboBoxComputername->setCurrentIndex(1);
    f1->ComboBoxComputername->setCurrentIndex(0);
    rollWith(f1, {1, 1, 1, 1, 1});
    rollWith(f2, {2, 2, 2, 2, 2});
    focus(f2, f2->EditName);

    // Form2's own keys act on Form2.
    QTest::keyClick(f2->EditName, Qt::Key_M, Qt::ControlModifier);
    // Only the board that received Ctrl+M is replayed: its count falls to 0 while Form1 keeps its
    // throw.
    QCOMPARE(f2->game().throwsThisTurn(), 0);
    QCOMPARE(f1->game().throwsThisTurn(), 1);
    // A combo box reports -1 when nothing is selected, so -2 can only mean that the options dialog
    // never came up.
    int engineShown = -2;
    // Looks into the dialog in place of a user and then rejects it, so nothing is changed. The
    // cast gives null for other dialogs, such as the list opened by F11, and leaves the noted
    // value alone.
    m_game->messages.onModal = [&engineShown](QDialog* dialog) {
        if (auto* options = qobject_cast<TInputsDlg*>(dialog))
            engineShown = options->ComboBoxEngine->currentIndex();
        return int(QDialog::Rejected);
    };
    QTest::keyClick(f2->EditName, Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(engineShown, 1);  // Form2's engine
    QTest::keyClick(f2->EditName, Qt::Key_F11);
    QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("HighForm"));
    QTest::keyClick(f2->EditName, Qt::Key_F1);
    QCOMPARE(m_game->shell.targets.size(), 1);

    // Form1 answers Ctrl+N and Ctrl+Del from Form2: a new game for both.
    rollWith(f2, {2, 2, 2, 2, 2});
    f2->EditName->setFocus();
    QTest::keyClick(f2->EditName, Qt::Key_N, Qt::ControlModifier);
    // Both boards had a throw, and the key pressed on Form2 reset both.
    QCOMPARE(f1->game().throwsThisTurn(), 0);
    QCOMPARE(f2->game().throwsThisTurn(), 0);
    // With No as the answer the list is kept; what matters is that the question was asked, and by
    // Form1.
    m_game->messages.defaultAnswer = MessageService::Answer::No;
    QTest::keyClick(f2->EditName, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_game->messages.confirmations().size(), 1);
    QCOMPARE(m_game->messages.calls.last().parent, static_cast<QWidget*>(f1));
}

void TestCommands::clearingTheListAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the list and the file") << false;
    QTest::newRow("Yes clears both") << true;
}

void TestCommands::clearingTheListAsksFirst()
{
    QFETCH(bool, yes);
    TForm1* f1 = m_game->form1();
    THighForm* list = m_game->app->HighForm;
    // Accepts any dialog that entering the result may bring up, so the test does not wait for a
    // user.
    m_game->messages.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    list->offerResult(150, QStringLiteral("Anna"), false);
    // The file is compared byte by byte, so it is read only after the pending writes are done;
    // otherwise an older state could be taken for the result.
    QVERIFY(list->waitForWrites());
    const QString file = list->HighscoreFileName;
    const QByteArray before = readFile(file);
    QVERIFY(!before.isEmpty());

    // The answer must be in the queue before the action is triggered, as the question is asked
    // during the trigger.
    m_game->messages.answers = {yes ? MessageService::Answer::Yes : MessageService::Answer::No};
    f1->HighscoreLoeschen1->trigger();
    QCOMPARE(m_game->messages.confirmations(),
             QStringList{"Sollen alle Einträge aus dem Highscore unwiederbringlich gelöscht werden?"});
    // No keeps the 150 points in the first place, and Yes leaves an entry with 0. The file has to
    // follow the list: changed after Yes, the same bytes after No.
    QCOMPARE(list->Entries[0].Points(), yes ? 0 : 150);
    QVERIFY(list->waitForWrites());
    if (yes)
        QVERIFY(readFile(file) != before);
    else
        QCOMPARE(readFile(file), before);
}

void TestCommands::helpAndInfo()
{
    TForm1* f1 = m_game->form1();
    f1->ActionHelpAbout1->trigger();
    QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("AboutBox"));

    // F1 works although no help item or button is visible.
    QVERIFY(!f1->Hilfe2->isVisible());
    QVERIFY(!f1->ToolButton8->isVisible());
    focus(f1);
    QTest::keyClick(f1, Qt::Key_F1);
    QCOMPARE(m_game->shell.targets.size(), 1);
    const QString page = m_game->shell.targets.first().toLocalFile();
    QVERIFY(page.endsWith(".htm"));
    // The opened page must begin with the same line as the text stored in the window, which shows
    // where the page comes from.
    QCOMPARE(readFile(page).split('\n').first(), f1->HlpMemo->toPlainText().split('\n').first().toLatin1());
    // No browser: the message with its code, and the game goes on.
    m_game->shell.code = 31;
    // The code set above makes the opening fail. The message must name the page and that code, and
    // the window must stay open.
    QTest::keyClick(f1, Qt::Key_F1);
    QCOMPARE(m_game->messages.messages(), QStringList{"Fehler beim Aufruf von " + page + ": 31"});
    QVERIFY(f1->isVisible());
}

void TestCommands::exitClosesTheGameAndSaves()
{
    TForm1* f1 = m_game->form1();
    f1->EditName->setText(QStringLiteral("Berta"));
    f1->ActionFileExit1->trigger();
    // Leaving through the main window also takes Form2 off the screen.
    QVERIFY(!f1->isVisible());
    QVERIFY(!m_game->form2()->isVisible());
    // The game object still exists at this point, so the name must have been saved on leaving and
    // not when cleanup destroys the game.
    QVERIFY(readFile(SettingsFileName()).contains("Spieler1=Berta"));
}

// Gives this group of tests a main() of its own, so it builds as a program separate from the board
// tests.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
