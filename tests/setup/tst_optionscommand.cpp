// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "platform/EngineLibrary.h"
#include "computer/MainForm2.h"
#include "core/ScoreSheet.h"
#include "setup/DlgOptions.h"
#include "support/EnvGuard.h"
#include "support/TestApp.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Person = std::function<void(TInputsDlg*)>;

// The person in the options dialog: changes what the function says, then
// confirms (or cancels). Any other modal dialog (the demo's) closes at once.
void answerOptions(TestApp& game, Person person, bool confirm = true)
{
    game.messages.onModal = [person, confirm](QDialog* dialog) {
        auto* options = qobject_cast<TInputsDlg*>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        if (person)
            person(options);
        return int(confirm ? QDialog::Accepted : QDialog::Rejected);
    };
}

QStringList sumTexts(const TForm1* board)
{
    return {board->EditSum1->text(), board->EditBonus->text(), board->EditSumLinks->text(),
            board->EditSum2->text(), board->EditSumLinks2->text(), board->EditSumGesamt->text()};
}

// A computer's turn in progress on Form2 in player against computer.
void startComputerTurn(TestApp& game)
{
    TForm2* f2 = game.form2();
    f2->TrackBar1->setValue(0);  // slow: the test acts between two steps
    f2->ButtonStartClick(f2->ButtonWuerfeln);
    QVERIFY(f2->table().computerPacing());
}

} // namespace

class TestOptionsCommand : public QObject {
    Q_OBJECT

private slots:
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup() { m_game.reset(); }

    void cancelLeavesNoTrace();
    void confirmWithoutChangeStopsTheComputerAndRunsTheMode();
    void diceEnterAndLeavePlayOnBothBoards();
    void captionsAndProgressFollowTheRules_data();
    void captionsAndProgressFollowTheRules();
    void sumsOnlyAtTheEndEmptiesEveryBoard();
    void rollLimitChangedMidTurn();
    void modeSwitches_data();
    void modeSwitches();
    void engineWithoutSelectionPassesThrough();
    void wholeGameUnderOtherRules_data();
    void wholeGameUnderOtherRules();

private:
    std::unique_ptr<TestApp> m_game;
};

void TestOptionsCommand::cancelLeavesNoTrace()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    rollWith(f1, {2, 2, 3, 4, 5});
    startComputerTurn(*m_game);
    const TGameRules before = m_game->rules();
    const QStringList captions = lowerCategoryCaptions(f1);

    // The person changes everything, then cancels.
    answerOptions(*m_game, [](TInputsDlg* d) {
        d->ComboBoxAnzWuerfel->setCurrentIndex(0);
        d->ComboBoxAnzWuerfeln->setCurrentIndex(9);
        d->RadioButtonDemo->setChecked(true);
        d->setAuswertungIndex(1);
        d->ComboBoxEngine->setCurrentIndex(1);
    }, false);
    f1->ActionOptions1Execute(f1->ActionOptions1);

    QCOMPARE(m_game->rules().DiceCount, before.DiceCount);
    QCOMPARE(m_game->rules().RollsPerTurn, before.RollsPerTurn);
    QCOMPARE(m_game->rules().PlayerCount, before.PlayerCount);
    QCOMPARE(m_game->rules().ComputerPlays, before.ComputerPlays);
    QCOMPARE(m_game->rules().ScoreAfterEachMove, before.ScoreAfterEachMove);
    QVERIFY(f2->table().computerPacing());
    QCOMPARE(lowerCategoryCaptions(f1), captions);
    QCOMPARE(diceLie(f1), QStringLiteral("ccccc-"));
    QCOMPARE(f1->ComboBoxComputername->currentIndex(), 0);
    QCOMPARE(f1->ProgressBar1->maximum(), 3);
    QVERIFY(f2->isVisible());
    QVERIFY(m_game->app->Form1->ActionSpielerComputer1->isChecked());
}

void TestOptionsCommand::confirmWithoutChangeStopsTheComputerAndRunsTheMode()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    setDice(f1, {6, 6, 6, 1, 1});
    f1->BitBtn6Click(f1->BitBtn6);  // 18, and the computer's turn starts
    QVERIFY(f2->table().computerPacing());
    f1->EditSumGesamt->clear();      // sums are written anew
    answerOptions(*m_game, {});
    f1->ActionOptions1Execute(f1->ActionOptions1);

    QVERIFY(!f2->table().computerPacing());
    QCOMPARE(f1->EditSumGesamt->text(), QStringLiteral("18"));
    QCOMPARE(f2->EditSumGesamt->text(), QStringLiteral("0"));
    // The mode ran again: the computer's board, ready for "&Start".
    QVERIFY(f2->isVisible());
    QCOMPARE(f2->ButtonWuerfeln->text(), QStringLiteral("&Start"));
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
    QVERIFY(f1->ActionSpielerComputer1->isChecked());
    // ...and the person starts the computer's turn again.
    f2->ButtonWuerfeln->click();
    QVERIFY(f2->table().computerPacing());
}

void TestOptionsCommand::diceEnterAndLeavePlayOnBothBoards()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    m_game->app->Form1->ToolButtonSpieler2Click(nullptr);
    const auto setDiceCount = [this, f1](int count) {
        answerOptions(*m_game, [count](TInputsDlg* d) { d->ComboBoxAnzWuerfel->setCurrentIndex(count - 1); });
        f1->ActionOptions1Execute(f1->ActionOptions1);
        QCOMPARE(m_game->rules().DiceCount, count);
    };

    setDiceCount(6);
    QCOMPARE(diceLie(f1), QStringLiteral("cccccc"));
    QCOMPARE(diceLie(f2), QStringLiteral("cccccc"));
    rollWith(f1, {1, 2, 3, 4, 5, 6});
    f1->ImageBecherClick(2);
    f1->ImageBecherClick(5);  // mid-turn: dice 2 and 5 kept
    QCOMPARE(diceLie(f1), QStringLiteral("ctcctc"));

    setDiceCount(3);
    QCOMPARE(diceLie(f1), QStringLiteral("ctc---"));
    QCOMPARE(diceLie(f2), QStringLiteral("ccc---"));

    setDiceCount(5);  // dice 4 and 5 come back into the cup, whatever the turn
    QCOMPARE(diceLie(f1), QStringLiteral("ctccc-"));
    QCOMPARE(diceLie(f2), QStringLiteral("ccccc-"));
    QCOMPARE(f1->game().throwsThisTurn(), 1);  // nothing is reset

    // The turn goes on under the new count: the next roll throws the cup.
    rollWith(f1, {6, 6, 6, 6, 6});
    QCOMPARE(f1->game().die(2).face, 2);
    QCOMPARE(f1->SumOfDice(), 6 + 2 + 6 + 6 + 6);
}

void TestOptionsCommand::captionsAndProgressFollowTheRules_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("one die, one roll") << 1 << 1
        << QStringList{"C&hance", "Ch&ance", "Chance &25", "Chance &30", "Chance &40", "Chance &50", "&Chance"};
    QTest::newRow("six dice, ten rolls") << 6 << 10
        << QStringList{"&Viererpasch", "&Fünferpasch", "&Full House", "&Kleine Straße", "&Große Straße",
                       "&Quintor", "&Chance"};
    QTest::newRow("five dice again") << 5 << 3
        << QStringList{"&Dreierpasch", "&Viererpasch", "&Full House", "&Kleine Straße", "&Große Straße",
                       "&Quintor", "&Chance"};
}

void TestOptionsCommand::captionsAndProgressFollowTheRules()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(QStringList, captions);
    TForm1* f1 = m_game->form1();
    answerOptions(*m_game, [dice, rolls](TInputsDlg* d) {
        d->ComboBoxAnzWuerfel->setCurrentIndex(5);  // through 6 first: every row is written
        d->ComboBoxAnzWuerfel->setCurrentIndex(dice - 1);
        d->ComboBoxAnzWuerfeln->setCurrentIndex(rolls - 1);
    });
    f1->ActionOptions1Execute(f1->ActionOptions1);
    for (TForm1* board : m_game->app->BoardList) {
        QCOMPARE(lowerCategoryCaptions(board), captions);
        QCOMPARE(board->ProgressBar1->maximum(), rolls);
    }
    // The roll limit holds from the next roll on.
    m_game->onePlayer();
    for (int roll = 0; roll < rolls + 1; ++roll)
        f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    QCOMPARE(f1->game().throwsThisTurn(), rolls);
    QCOMPARE(f1->ProgressBar1->value(), rolls);
    QVERIFY(!f1->ButtonWuerfeln->isEnabled());
}

void TestOptionsCommand::sumsOnlyAtTheEndEmptiesEveryBoard()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    m_game->onePlayer();
    // Form1 finished, Form2 mid-game: both lose their sums.
    fillAllBut(f1, {Category::Chance});
    setDice(f1, {6, 6, 6, 6, 6});
    f1->ButtonChanceClick(f1->ButtonChance);
    QCOMPARE(f1->game().turnsPlayed(), 13);
    QCOMPARE(f1->EditSumGesamt->text(), QStringLiteral("30"));
    setDice(f2, {5, 5, 5, 1, 1});
    f2->BitBtn5Click(f2->BitBtn5);
    QCOMPARE(f2->EditSum1->text(), QStringLiteral("15"));

    answerOptions(*m_game, [](TInputsDlg* d) { d->setAuswertungIndex(1); });
    f1->ActionOptions1Execute(f1->ActionOptions1);
    QVERIFY(!m_game->rules().ScoreAfterEachMove);
    for (TForm1* board : {f1, static_cast<TForm1*>(f2)})
        QCOMPARE(sumTexts(board), QStringList(6, QString()));
    QCOMPARE(f1->EditChance->text(), QStringLiteral("30"));  // filled categories keep their points

    // Back to "Nach jedem Zug": the sums come back at once, with the new bonus.
    answerOptions(*m_game, [](TInputsDlg* d) {
        d->setAuswertungIndex(0);
        d->ComboBoxBonusAb->setCurrentIndex(0);  // 21
        d->ComboBoxBonus->setCurrentIndex(8);    // 100
    });
    f1->ActionOptions1Execute(f1->ActionOptions1);
    QCOMPARE(sumTexts(f2), (QStringList{"15", "0", "15", "0", "15", "15"}));
    setDice(f2, {6, 6, 6, 1, 1});
    f2->BitBtn6Click(f2->BitBtn6);
    QCOMPARE(sumTexts(f2), (QStringList{"33", "100", "133", "0", "133", "133"}));
}

void TestOptionsCommand::rollLimitChangedMidTurn()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    const auto setRolls = [this, f1](int rolls) {
        answerOptions(*m_game, [rolls](TInputsDlg* d) { d->ComboBoxAnzWuerfeln->setCurrentIndex(rolls - 1); });
        f1->ActionOptions1Execute(f1->ActionOptions1);
    };
    for (int roll = 0; roll < 3; ++roll)
        f1->ButtonWuerfeln->click();
    QVERIFY(!f1->ButtonWuerfeln->isEnabled());

    setRolls(10);  // the turn may go on at once
    QVERIFY(f1->ButtonWuerfeln->isEnabled());
    f1->ButtonWuerfeln->click();
    QCOMPARE(f1->game().throwsThisTurn(), 4);
    QCOMPARE(f1->ProgressBar1->value(), 4);

    setRolls(2);  // already past the new limit: no roll button, an entry ends the turn
    QVERIFY(!f1->ButtonWuerfeln->isEnabled());
    QCOMPARE(f1->ProgressBar1->value(), 2);
    f1->ButtonChance->click();
    QCOMPARE(f1->game().turnsPlayed(), 1);
    QVERIFY(f1->ButtonWuerfeln->isEnabled());
}

void TestOptionsCommand::modeSwitches_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<int>("computerPlays");
    QTest::addColumn<bool>("secondShown");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("one player") << "RadioButtonEinSpieler" << 1 << 0 << false << "ActionSpieler1";
    QTest::newRow("two players") << "RadioButtonZweiSpieler" << 2 << 0 << true << "ActionSpieler2";
    QTest::newRow("against the computer") << "RadioButtonSpielerComputer" << 2 << 1 << true
                                          << "ActionSpielerComputer1";
    // The demo opens its dialog at once; when it closes, one player.
    QTest::newRow("demo") << "RadioButtonDemo" << 1 << 0 << false << "ActionSpieler1";
}

void TestOptionsCommand::modeSwitches()
{
    // Each switch comes in the middle of the computer's turn, and leaves
    // boards that can be played on.
    QFETCH(QString, radio);
    QFETCH(int, playerCount);
    QFETCH(int, computerPlays);
    QFETCH(bool, secondShown);
    QFETCH(QString, pressed);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    startComputerTurn(*m_game);
    QVERIFY(!f2->ButtonWuerfeln->isEnabled());

    answerOptions(*m_game, [radio](TInputsDlg* d) { d->findChild<QRadioButton*>(radio)->setChecked(true); });
    f1->ActionOptions1Execute(f1->ActionOptions1);
    QCOMPARE(m_game->rules().PlayerCount, playerCount);
    QCOMPARE(m_game->rules().ComputerPlays, computerPlays);
    QCOMPARE(f2->isVisible(), secondShown);
    QVERIFY(!f2->table().computerPacing());
    QVERIFY(f1->findChild<QAction*>(pressed)->isChecked());
    int down = 0;
    for (QAction* mode : f1->ModeGroup->actions())
        down += mode->isChecked();
    QCOMPARE(down, 1);
    if (radio == "RadioButtonDemo")
        QCOMPARE(m_game->messages.calls.last().text, QStringLiteral("FormDemo"));

    // Whoever plays Form2 now can roll there (or start the computer).
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    QCOMPARE(f1->game().throwsThisTurn(), 1);
}

void TestOptionsCommand::engineWithoutSelectionPassesThrough()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ComboBoxComputername->setCurrentIndex(-1);
    int shown = 0;
    m_game->messages.onModal = [&shown](QDialog* dialog) {
        shown = static_cast<TInputsDlg*>(dialog)->ComboBoxEngine->currentIndex();
        return int(QDialog::Accepted);
    };
    f1->ActionOptions1Execute(f1->ActionOptions1);
    QCOMPARE(shown, -1);
    QCOMPARE(f1->ComboBoxComputername->currentIndex(), -1);
    QCOMPARE(f2->ComboBoxComputername->currentIndex(), -1);
    QVERIFY(f2->isVisible());  // and the game goes on
}

void TestOptionsCommand::wholeGameUnderOtherRules_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<int>("thresholdItem");
    QTest::addColumn<int>("bonusItem");
    QTest::addColumn<bool>("fullHouse");
    QTest::newRow("Pi mal Daumen, 6 dice, 10 rolls") << 0 << 6 << 10 << 10 << 8 << false;
    QTest::newRow("Pi mal Daumen, 1 die, 1 roll") << 0 << 1 << 1 << 0 << 0 << true;
    QTest::newRow("expected value, 6 dice, 10 rolls") << 1 << 6 << 10 << 6 << 5 << true;
    QTest::newRow("expected value, 5 dice, 10 rolls, bonus 100 at 21") << 1 << 5 << 10 << 0 << 8 << false;
}

void TestOptionsCommand::wholeGameUnderOtherRules()
{
    QFETCH(int, engine);
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(int, thresholdItem);
    QFETCH(int, bonusItem);
    QFETCH(bool, fullHouse);
    const EnvGuard table("QUINTOR_RESTGEWINN", m_game->home.filePath("restgewinn.bin").toLocal8Bit());
    m_game->app->engine->path = QString::fromUtf8(QUINTOR_DLL);
    TForm1* f1 = m_game->form1();
    answerOptions(*m_game, [=](TInputsDlg* d) {
        d->ComboBoxEngine->setCurrentIndex(engine);
        d->ComboBoxAnzWuerfel->setCurrentIndex(dice - 1);
        d->ComboBoxAnzWuerfeln->setCurrentIndex(rolls - 1);
        d->ComboBoxBonusAb->setCurrentIndex(thresholdItem);
        d->ComboBoxBonus->setCurrentIndex(bonusItem);
        d->CheckBoxQuintorIstFullHouse->setChecked(fullHouse);
        d->RadioButtonEinSpieler->setChecked(true);
    });
    f1->ActionOptions1Execute(f1->ActionOptions1);
    const TGameRules rules = m_game->rules();
    QCOMPARE(rules.DiceCount, dice);

    // The computer plays Form1 as in the demo: rolls and proposals, no questions.
    m_game->rules().ComputerPlays = 1;
    m_game->rules().PlayerCount = 1;
    m_game->messages.clear();
    for (int step = 0; f1->game().turnsPlayed() < 13 && step < 2000; ++step) {
        if (f1->ButtonWuerfeln->isEnabled())
            f1->ButtonWuerfelnClick(nullptr);
        QVERIFY(f1->game().throwsThisTurn() <= rolls);
        f1->ButtonBerechneClick(nullptr);
    }
    QCOMPARE(f1->game().turnsPlayed(), 13);

    const QStringList messages = m_game->messages.messages();
    if (engine == 1) {
        // The library played under these rules itself, whatever the dice:
        // its table was built on the first request, and nobody stepped in.
        QCOMPARE(messages, QStringList{"Datei Restgewinn erfolgreich erzeugt."});
        QCOMPARE(f1->ComboBoxComputername->currentIndex(), 1);
        QVERIFY(!f1->expectedValueEngineFailed());
    } else {
        QVERIFY(messages.isEmpty());
    }
    // The sheet adds up under the new threshold and bonus.
    int upper = 0;
    int lower = 0;
    for (Category c : kAllCategories) {
        QVERIFY(!f1->isFree(c));
        (isUpper(c) ? upper : lower) += TextToInt(f1->categoryField(c)->text());
    }
    const int bonus = upper >= rules.BonusThreshold ? rules.BonusPoints : 0;
    QCOMPARE(TextToInt(f1->EditBonus->text()), bonus);
    QCOMPARE(TextToInt(f1->EditSumGesamt->text()), upper + bonus + lower);
    if (dice == 1)  // one die: every category is a chance of one die, or its fixed points
        QVERIFY(TextToInt(f1->EditSumGesamt->text()) <= 6 * 7 + 25 + 30 + 40 + 50 + 21);
}

QTEST_MAIN(TestOptionsCommand)
#include "tst_optionscommand.moc"
