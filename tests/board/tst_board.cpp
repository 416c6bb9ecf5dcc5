// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "board/TImage.h"
#include "computer/MainForm2.h"
#include "support/TestApp.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// Plays the boards through their real windows and checks what a player would see: dice, sheet
// fields, buttons, messages and focus. Tests plant faces in the roll table with setRoll or
// rollWith, press buttons or call the click handlers directly, then compare widget texts with the
// state behind game(). A category can be entered only after a roll, and an entry moves the game on
// to the next turn of the table. Questions go to a recorder in m_game, so their answers have to be
// queued before the call that asks. Each test starts with a fresh TestApp, and what it changes in
// rules() ends with it.
Q_DECLARE_METATYPE(Category)
Q_DECLARE_METATYPE(MessageService::Answer)

namespace {

// Reads the faces in slot order. die() counts from 1, while the slot argument of setRoll counts
// from 0, so a face planted in slot 0 comes back as die(1). The default of five leaves out the
// sixth die, which tests with six dice ask for by passing 6.
QList<int> faces(TForm1* board, int count = 5)
{
    QList<int> values;
    for (int slot = 1; slot <= count; ++slot)
        values << board->game().die(slot).face;
    return values;
}

// A bold caption is how the board marks a free lower category that the present roll would score
// in.
bool isBold(QPushButton* button)
{
    return button->font().bold();
}

} // namespace

// One board as a person plays it: dice and cup, the roll table, the
// categories, the score sheet and the end of a game.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and before every data row. One-player mode
    // keeps the computer from taking a turn between the steps of a test.
    void init()
    {
        m_game = std::make_unique<TestApp>();
        m_game->onePlayer();
    }
    // Qt Test runs this even when a failed check has left the test early. Releasing the game here
    // means the old one is gone before init builds the next; the assignment in init alone would
    // construct the new one first.
    void cleanup() { m_game.reset(); }

    void diceMoveBetweenCupAndTableOnlyAfterARoll();
    void setInPlayLeavesDiceInPlayWhereTheyAre();
    void bothBoardsShowTheMainWindowsFaces();
    void rollReadsTheTableAtTurnRollAndSlot();
    void keptDiePutBackTakesTheCurrentRollIndex();
    void firstRollOfATurnThrowsAllDiceInPlay();
    void replayGivesTheSameRolls();
    void emptyCupIsRefusedOnAPlayersBoard();
    void emptyCupInDemoThrowsNothing();
    void rollsPerTurnLimits();
    void sixDiceReadTheSixthColumn();
    void rollHighlightsScoringFreeCategories();
    void categoryScoresAllDiceInPlay();
    void enteringBeforeRollingIsRefused();
    void entryEndsTheTurn();
    void sumsAndBonus();
    void sumsOnlyAtTheEndWhenAsked();
    void thirteenthEntryEndsTheGame();
    void newGameButtonDrawsNewTable();
    void confirmEntry_data();
    void confirmEntry();
    void declinedProposalLeavesTheCategoryFree();
    void realConfirmationBox_data();
    void realConfirmationBox();
    void proposalBoxStandsBesideTheProposalButton();
    void twoBoardGameAnnouncesTheResult_data();
    void twoBoardGameAnnouncesTheResult();
    void twoPlayersPassTheFocus();
    void newGameForBothBoards();

private:
    // Owns the game with both windows. The raw form pointers the tests hold are borrowed from it.
    std::unique_ptr<TestApp> m_game;
};

// The same click on the cup is made before and after a roll. Before the roll it must leave die 1
// in the cup, after it the die must move to the table, and a click on the table picture brings it
// back. Index 0 of both picture arrays belongs to die 1.
void TestBoard::diceMoveBetweenCupAndTableOnlyAfterARoll()
{
    TForm1* b = m_game->form1();
    QTest::mouseClick(b->ImageBecher[0], Qt::LeftButton);
    QVERIFY(b->die(1).InCup());

    rollWith(b, {1, 2, 3, 4, 5});
    QTest::mouseClick(b->ImageBecher[0], Qt::LeftButton);
    QVERIFY(!b->die(1).InCup());
    QVERIFY(b->die(1).onTable());
    QTest::mouseClick(b->ImageGewuerfelt[0], Qt::LeftButton);
    QVERIFY(b->die(1).InCup());
    QVERIFY(!b->die(1).onTable());
}

void TestBoard::setInPlayLeavesDiceInPlayWhereTheyAre()
{
    TForm1* b = m_game->form1();
    // A die that is out of play is in neither place; with five dice that is die 6.
    QVERIFY(!b->die(6).InCup() && !b->die(6).onTable());
    rollWith(b, {1, 2, 3, 4, 5});
    // The handler takes the die number counted from 1, unlike the picture arrays, so this lays die
    // 2 on the table.
    b->ImageBecherClick(2);
    // The new count is written first and applyRules then moves the dice. Die 6 joins in the cup,
    // while die 2, already in play, stays on the table.
    m_game->rules().DiceCount = 6;
    b->applyRules(0);
    QVERIFY(b->die(2).onTable());
    QVERIFY(b->die(6).InCup());
    // Going down to one die takes die 2 out of play although it was lying on the table, so both of
    // its flags must be off.
    m_game->rules().DiceCount = 1;
    b->applyRules(0);
    QVERIFY(!b->die(2).InCup() && !b->die(2).onTable());
}

void TestBoard::bothBoardsShowTheMainWindowsFaces()
{
    TForm1* b = m_game->form1();
    setDice(b, {4, 1, 1, 1, 1});
    // Equal cache keys mean shared picture data, which a lookalike copy would not give. The
    // pictures are indexed by face minus one, so Image[3] is the four.
    const qint64 four = b->Image[3]->picture().cacheKey();
    QCOMPARE(b->ImageBecher[0]->picture().cacheKey(), four);
    QCOMPARE(b->ImageGewuerfelt[0]->picture().cacheKey(), four);
    TForm2* f2 = m_game->form2();
    setDice(f2, {1, 1, 4, 1, 1});
    // Die 3 of the second board must show the first board's picture, not one of its own.
    QCOMPARE(f2->ImageBecher[2]->picture().cacheKey(), four);
    // A face outside 1..6 in the throws is stored, the picture stays.
    b->FileNew1Execute(nullptr);
    // Turn 0, roll 0, slot 0 is the first throw of die 1 in the new game. Its picture is still the
    // four from setDice, which is what the comparison below relies on.
    setRoll(b, 0, 0, 0, 9);
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(b->game().die(1).face, 9);
    QCOMPARE(b->ImageBecher[0]->picture().cacheKey(), four);
    QVERIFY(!b->Image[0]->picture().isNull());
}

void TestBoard::rollReadsTheTableAtTurnRollAndSlot()
{
    TForm1* b = m_game->form1();
    fillAllBut(b, {Category::Fives, Category::Sixes, Category::ThreeOfAKind, Category::FourOfAKind,
                   Category::FullHouse, Category::SmallStraight, Category::LargeStraight, Category::FiveOfAKind,
                   Category::Chance});  // the turn index is the number of filled categories
    // Nine of the thirteen categories were left free, so four are filled and the next roll must
    // read turn index 4.
    QCOMPARE(b->game().turnsPlayed(), 4);
    // Roll 0 gets slot + 1 and roll 1 gets 6 - slot, so the two rows differ in each slot: 1 2 3 4
    // 5 first, then 6 5 4 3 2. A mix-up of the turn, roll or slot index would show in the faces.
    // Slot 5 is filled too, though five dice do not read it.
    for (int slot = 0; slot < 6; ++slot) {
        setRoll(b, 4, 0, slot, slot + 1);
        setRoll(b, 4, 1, slot, 6 - slot);
    }
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(faces(b), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(b->game().throwsThisTurn(), 1);
    QCOMPARE(b->ProgressBar1->value(), 1);
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(faces(b), (QList<int>{6, 5, 4, 3, 2}));
}

void TestBoard::keptDiePutBackTakesTheCurrentRollIndex()
{
    TForm1* b = m_game->form1();
    // Giving each roll its own face makes the face tell which row of the table a die was read
    // from.
    for (int roll = 0; roll < 3; ++roll)
        for (int slot = 0; slot < 6; ++slot)
            setRoll(b, 0, roll, slot, roll + 1);  // roll r shows r + 1 everywhere
    rollWith(b, {1, 1, 1, 1, 1});
    b->ImageBecherClick(2);  // keep die 2 after roll 1
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    // Die 2 lay on the table during the second roll and keeps its 1, while the others show the 2
    // of that roll.
    QCOMPARE(faces(b), (QList<int>{2, 1, 2, 2, 2}));
    b->ImageGewuerfeltClick(2);  // back into the cup before roll 3
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    // Die 2 takes the 3 of the third roll. Had it continued with its own next value, it would show
    // the 2 it missed while lying on the table.
    QCOMPARE(faces(b), (QList<int>{3, 3, 3, 3, 3}));
}

void TestBoard::firstRollOfATurnThrowsAllDiceInPlay()
{
    TForm1* b = m_game->form1();
    rollWith(b, {6, 6, 6, 1, 2});
    b->ImageBecherClick(1);
    b->ImageBecherClick(2);
    // The entry closes the turn with dice 1 and 2 still on the table, so the next roll is the
    // first of a new turn.
    b->ButtonChanceClick(b->ButtonChance);
    QVERIFY(b->die(1).InCup());  // a person's entry puts the dice back
    placeDice(b, "tcccc");        // left on the table anyway
    rollWith(b, {2, 3, 4, 5, 6});
    // Die 1 shows the new 2 although it was on the table: on the first roll of a turn the position
    // of a die does not protect it.
    QCOMPARE(faces(b), (QList<int>{2, 3, 4, 5, 6}));
    QVERIFY(b->die(1).InCup());
}

void TestBoard::replayGivesTheSameRolls()
{
    TForm1* b = m_game->form1();
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    // These faces come from the drawn table, not from planted values, so the replay has to keep
    // that table to give them again.
    const QList<int> first = faces(b);
    b->ImageBecherClick(1);
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    b->Button3erPaschClick(b->Button3erPasch);

    // Replaying clears the sheet and the turn count but keeps the table. The second roll and the
    // entry before it make sure there is something to clear.
    b->ActionNochmal1Execute(nullptr);
    QCOMPARE(b->game().turnsPlayed(), 0);
    QVERIFY(b->Edit3erPasch->text().isEmpty());
    QVERIFY(b->Button3erPasch->isEnabled());
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(faces(b), first);
}

void TestBoard::emptyCupIsRefusedOnAPlayersBoard()
{
    TForm1* b = m_game->form1();
    rollWith(b, {1, 2, 3, 4, 5});
    // Laying all five dice on the table empties the cup.
    for (int slot = 1; slot <= 5; ++slot)
        b->ImageBecherClick(slot);
    // Old text is planted so that the check at the end proves the refused roll clears the label.
    b->LabelEintrag->setText("Eintrag bei Chance");
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(m_game->messages.messages(),
             QStringList{"Bitte die Würfel wählen (anklicken oder Taste 1 bis 6), mit denen gewürfelt werden soll."});
    // A refused roll does not use up a throw: the counter and the progress bar stay at 1.
    QCOMPARE(b->game().throwsThisTurn(), 1);
    QCOMPARE(b->ProgressBar1->value(), 1);
    QVERIFY(b->LabelEintrag->text().isEmpty());
}

void TestBoard::emptyCupInDemoThrowsNothing()
{
    // The computer that keeps every die fills a category: an empty cup is
    // never thrown, and nobody is asked to choose dice.
    TForm1* b = m_game->form1();
    m_game->rules().ComputerPlays = 1;  // demo: (1, 1)
    rollWith(b, {1, 2, 3, 4, 5});
    placeDice(b, "ttttt");
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    // The same click on an empty cup that brings up a message on a person's board stays silent
    // here, and neither the throw count nor the faces move.
    QVERIFY(m_game->messages.calls.isEmpty());
    QCOMPARE(b->game().throwsThisTurn(), 1);
    QCOMPARE(faces(b), (QList<int>{1, 2, 3, 4, 5}));
}

void TestBoard::rollsPerTurnLimits()
{
    TForm1* b = m_game->form1();
    // With one roll allowed, the button goes off after the first roll. The limit is also kept
    // inside the handler, which the direct call below shows by changing neither count nor faces.
    m_game->rules().RollsPerTurn = 1;
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QVERIFY(!b->ButtonWuerfeln->isEnabled());
    const QList<int> shown = faces(b);
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);  // only a direct call reaches this
    QCOMPARE(b->game().throwsThisTurn(), 1);
    QCOMPARE(faces(b), shown);

    // The entry ends turn 0, so the rolls that follow read turn index 1.
    b->ButtonChanceClick(b->ButtonChance);
    m_game->rules().RollsPerTurn = 10;
    // Roll index 9 is the tenth roll. The sixes planted there show that the last permitted roll
    // reads its own row.
    for (int slot = 0; slot < 6; ++slot)
        setRoll(b, 1, 9, slot, 6);
    // Rolls one to nine leave the button on, and the tenth switches it off. Nobody lays a die
    // aside, so all five take their faces from the tenth row.
    for (int roll = 1; roll <= 9; ++roll) {
        b->ButtonWuerfelnClick(b->ButtonWuerfeln);
        QVERIFY(b->ButtonWuerfeln->isEnabled());
    }
    b->ButtonWuerfelnClick(b->ButtonWuerfeln);
    QCOMPARE(faces(b), (QList<int>{6, 6, 6, 6, 6}));
    QVERIFY(!b->ButtonWuerfeln->isEnabled());
}

void TestBoard::sixDiceReadTheSixthColumn()
{
    TForm1* b = m_game->form1();
    m_game->rules().DiceCount = 6;
    // The rule alone does not bring the sixth die into play; applyRules puts it in the cup, from
    // where rollWith can throw it.
    b->applyRules(0);
    rollWith(b, {1, 1, 1, 1, 1, 4});
    QCOMPARE(faces(b, 6), (QList<int>{1, 1, 1, 1, 1, 4}));
    // Five ones and the four of the sixth die make 9. Without the sixth die the sum would be 5.
    QCOMPARE(b->SumOfDice(), 9);
    b->ButtonChanceClick(b->ButtonChance);
    QCOMPARE(b->EditChance->text(), QStringLiteral("9"));
}

void TestBoard::rollHighlightsScoringFreeCategories()
{
    TForm1* b = m_game->form1();
    // Three twos and two fives score as three of a kind, full house and chance. Four of a kind and
    // the small straight would give nothing and stay plain.
    rollWith(b, {2, 2, 2, 5, 5});
    QVERIFY(isBold(b->Button3erPasch));
    QVERIFY(isBold(b->ButtonFullHouse));
    QVERIFY(isBold(b->ButtonChance));
    QVERIFY(!isBold(b->Button4erPasch));
    QVERIFY(!isBold(b->ButtonKleineStr));
    QVERIFY(!isBold(b->BitBtn2));  // upper buttons are never bold

    b->ButtonFullHouseClick(b->ButtonFullHouse);
    // The entry ends the turn, so the marks of the old roll must go from all categories, not just
    // from the one that was filled.
    for (Category c : kAllCategories)
        QVERIFY(!isBold(b->categoryButton(c)));
    // This is a full house again, so a plain button can only be due to the field being filled
    // already.
    rollWith(b, {3, 3, 3, 6, 6});
    QVERIFY(!isBold(b->ButtonFullHouse));  // filled: never bold
    QVERIFY(isBold(b->Button3erPasch));
}

void TestBoard::categoryScoresAllDiceInPlay()
{
    TForm1* b = m_game->form1();
    rollWith(b, {6, 6, 1, 2, 6});
    b->ImageBecherClick(1);
    b->ImageBecherClick(2);  // two sixes kept, the rest in the cup
    b->BitBtn6Click(b->BitBtn6);
    // The score counts 6 + 6 on the table and the 6 still in the cup. Counting one place alone
    // would give 12 or 6.
    QCOMPARE(b->Edit6->text(), QStringLiteral("18"));
    QVERIFY(!b->BitBtn6->isEnabled());
    QVERIFY(m_game->messages.calls.isEmpty());  // a person's click asks nothing
    QVERIFY(b->LabelEintrag->text().isEmpty());
}

// With no throw made this turn, an entry is turned down with a message, and the category, its
// button and the turn count stay as they were.
void TestBoard::enteringBeforeRollingIsRefused()
{
    TForm1* b = m_game->form1();
    b->ButtonChanceClick(b->ButtonChance);
    QCOMPARE(m_game->messages.messages(), QStringList{"Bitte würfeln!"});
    QVERIFY(b->EditChance->text().isEmpty());
    QVERIFY(b->ButtonChance->isEnabled());
    QCOMPARE(b->game().turnsPlayed(), 0);
}

void TestBoard::entryEndsTheTurn()
{
    TForm1* b = m_game->form1();
    rollWith(b, {1, 2, 3, 4, 6});
    // The second roll brings the throw count to 2, so the zero checked after the entry is a real
    // reset.
    rollWith(b, {1, 2, 3, 4, 6});
    b->ImageBecherClick(3);
    b->ButtonQuintorClick(b->ButtonQuintor);
    // The dice are not five alike, so the field gets a written 0. An empty text would mean that
    // the category is still free.
    QCOMPARE(b->EditQuintor->text(), QStringLiteral("0"));  // a zero is an entry like any other
    QCOMPARE(b->game().throwsThisTurn(), 0);
    QCOMPARE(b->ProgressBar1->value(), 0);
    QCOMPARE(b->game().turnsPlayed(), 1);
    QVERIFY(b->ButtonWuerfeln->isEnabled());
    QVERIFY(!b->ButtonBerechne->isEnabled());
    QVERIFY(b->die(3).InCup());
    b->ButtonChanceClick(b->ButtonChance);  // right after an entry: nothing rolled yet
    QCOMPARE(m_game->messages.messages(), QStringList{"Bitte würfeln!"});
}

void TestBoard::sumsAndBonus()
{
    TForm1* b = m_game->form1();
    // Each row names a category and the dice thrown for it. The scores are 3, 8, 12, 16 and 20,
    // which make 59, four short of the 63 needed for the bonus.
    const QList<std::pair<Category, QList<int>>> entries = {
        {Category::Ones, {1, 1, 1, 2, 3}}, {Category::Twos, {2, 2, 2, 2, 1}},
        {Category::Threes, {3, 3, 3, 3, 1}}, {Category::Fours, {4, 4, 4, 4, 1}},
        {Category::Fives, {5, 5, 5, 5, 1}},
    };
    for (const auto& [category, dice] : entries) {
        int slot = 0;
        // The number of finished turns is the table's turn index, so it is read anew for each
        // entry, before the roll.
        for (int face : dice)
            setRoll(b, b->game().turnsPlayed(), 0, slot++, face);
        b->ButtonWuerfelnClick(b->ButtonWuerfeln);
        b->categoryClick(category, b->categoryButton(category));
    }
    QCOMPARE(b->EditSum1->text(), QStringLiteral("59"));
    QCOMPARE(b->EditBonus->text(), QStringLiteral("0"));
    QCOMPARE(b->EditSumLinks->text(), QStringLiteral("59"));
    QCOMPARE(b->EditSumLinks2->text(), QStringLiteral("59"));
    // The single six lifts 59 to 65. That passes 63, so 35 is added and the left total becomes
    // 100.
    rollWith(b, {6, 1, 1, 2, 3});
    b->BitBtn6Click(b->BitBtn6);
    QCOMPARE(b->EditSum1->text(), QStringLiteral("65"));
    QCOMPARE(b->EditBonus->text(), QStringLiteral("35"));
    QCOMPARE(b->EditSumLinks->text(), QStringLiteral("100"));
    QCOMPARE(b->EditSumLinks2->text(), QStringLiteral("100"));
    QCOMPARE(b->EditSum2->text(), QStringLiteral("0"));
    QCOMPARE(b->EditSumGesamt->text(), QStringLiteral("100"));

    // The bonus comes as soon as 63 is reached, with upper fields still free.
    m_game->messages.answers.push_back(MessageService::Answer::No);  // a new game, not the kept one
    // The answer has to be queued before the restart, because the question about the kept game
    // comes up while the game starts.
    m_game->restart();
    m_game->onePlayer();  // no computer's turn between the entries
    // The restart calls for a fresh pointer to the board; the earlier one belongs to the run
    // before it.
    b = m_game->form1();
    // Three entries are enough: 30 + 25 + 12 = 67. Ones, twos and threes stay empty, so the bonus
    // cannot depend on a full upper half.
    for (auto [category, dice] : {std::pair{Category::Sixes, QList<int>{6, 6, 6, 6, 6}},
                                  std::pair{Category::Fives, QList<int>{5, 5, 5, 5, 5}},
                                  std::pair{Category::Fours, QList<int>{4, 4, 4, 1, 1}}}) {
        int slot = 0;
        for (int face : dice)
            setRoll(b, b->game().turnsPlayed(), 0, slot++, face);
        b->ButtonWuerfelnClick(b->ButtonWuerfeln);
        b->categoryClick(category, b->categoryButton(category));
    }
    QCOMPARE(b->EditSum1->text(), QStringLiteral("67"));
    QCOMPARE(b->EditBonus->text(), QStringLiteral("35"));
    QVERIFY(b->Edit1->text().isEmpty());
}

void TestBoard::sumsOnlyAtTheEndWhenAsked()
{
    TForm1* b = m_game->form1();
    m_game->rules().ScoreAfterEachMove = false;
    // Twelve entries leave Chance as the last free category. The sums must stay empty, not show 0,
    // until it is filled.
    for (int turn = 0; turn < 12; ++turn) {
        rollWith(b, {5, 5, 5, 5, 5});
        b->categoryClick(kAllCategories[turn], b->categoryButton(kAllCategories[turn]));
        QVERIFY(b->EditSumGesamt->text().isEmpty());
        QVERIFY(b->EditSum1->text().isEmpty());
    }
    rollWith(b, {5, 5, 5, 5, 5});
    b->ButtonChanceClick(b->ButtonChance);
    // 25 in 5er, 25 + 25 + 25 + 0 + 0 + 50 + 25 below; no bonus.
    QCOMPARE(b->EditSum1->text(), QStringLiteral("25"));
    // The total is 200. Five alike count as three of a kind, four of a kind and full house, at 25
    // each, while both straights give 0.
    QCOMPARE(b->EditSumGesamt->text(), QString::number(25 + 25 + 25 + 25 + 0 + 0 + 50 + 25));
}

void TestBoard::thirteenthEntryEndsTheGame()
{
    TForm1* b = m_game->form1();
    fillAllBut(b, {Category::Chance});
    rollWith(b, {1, 2, 3, 4, 5});
    b->ImageBecherClick(1);
    b->ButtonChanceClick(b->ButtonChance);
    QCOMPARE(b->game().turnsPlayed(), 13);
    QCOMPARE(b->ButtonWuerfeln->text(), QStringLiteral("&Neu"));
    QVERIFY(b->ButtonWuerfeln->isEnabled());
    // 1 + 2 + 3 + 4 + 5 = 15 is the whole total, since fillAllBut adds no points of its own.
    QCOMPARE(b->EditSumGesamt->text(), QStringLiteral("15"));
    // Die 1 was on the table at the entry, so the last turn puts the dice back like any other.
    QVERIFY(b->die(1).InCup());
    QVERIFY(m_game->messages.messages().isEmpty());  // one board: no result message
}

void TestBoard::newGameButtonDrawsNewTable()
{
    TForm1* b = m_game->form1();
    fillAllBut(b, {Category::Chance});
    rollWith(b, {1, 2, 3, 4, 5});
    b->ButtonChanceClick(b->ButtonChance);
    // Holds the finished game's table, because the click below replaces the one on the board.
    const TRollTable before = b->game().rollTable();
    // After the last entry the roll button serves as the button for a new game, and this click
    // also gives it back its old caption.
    QTest::mouseClick(b->ButtonWuerfeln, Qt::LeftButton);  // "&Neu"
    QCOMPARE(b->game().turnsPlayed(), 0);
    QCOMPARE(b->ButtonWuerfeln->text(), QStringLiteral("&Würfeln"));
    QVERIFY(b->EditChance->text().isEmpty());
    QVERIFY(b->ButtonChance->isEnabled());
    QVERIFY(!(b->game().rollTable() == before));
    QCOMPARE(b->game().throwsThisTurn(), 0);  // the click started the game, it did not roll
}

// The column asks is true where a person plays the board. With two boards and a computer, Form2 is
// the computer's; with one board and a computer, the demo, Form1 is. A proposal to a person needs
// consent, while the computer's own move does not.
void TestBoard::confirmEntry_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("computer");
    QTest::addColumn<bool>("onForm2");
    QTest::addColumn<bool>("asks");
    QTest::newRow("one player") << 1 << 0 << false << true;
    QTest::newRow("player vs computer, Form1") << 2 << 1 << false << true;
    QTest::newRow("player vs computer, Form2") << 2 << 1 << true << false;
    QTest::newRow("two players, Form1") << 2 << 0 << false << true;
    QTest::newRow("two players, Form2") << 2 << 0 << true << true;
    QTest::newRow("demo, Form1") << 1 << 1 << false << false;
}

void TestBoard::confirmEntry()
{
    QFETCH(int, players);
    QFETCH(int, computer);
    QFETCH(bool, onForm2);
    QFETCH(bool, asks);
    m_game->rules().PlayerCount = players;
    m_game->rules().ComputerPlays = computer;
    TForm1* b = onForm2 ? static_cast<TForm1*>(m_game->form2()) : m_game->form1();

    // A click never asks, whatever the mode.
    QVERIFY(!b->ConfirmEntry(b->ButtonChance, "Chance"));
    QVERIFY(m_game->messages.calls.isEmpty());
    QVERIFY(b->LabelEintrag->text().isEmpty());

    // An engine's request: the computer's own move, or a proposal to a person.
    m_game->messages.answers = {MessageService::Answer::Yes, MessageService::Answer::No,
                                MessageService::Answer::Closed};
    const bool stopped = b->ConfirmEntry(nullptr, "Große Straße");
    QVERIFY(!stopped);
    // The asking boards use up the three queued answers in order: Yes, No, Closed. On the
    // computer's boards nothing is asked, so the answers stay queued and the label announces the
    // entry.
    if (asks) {
        QCOMPARE(m_game->messages.confirmations(),
                 QStringList{"Vorschlag: Eintrag bei Große Straße\r\nVorschlag annehmen ?"});
        QVERIFY(b->LabelEintrag->text().isEmpty());
        QVERIFY(b->ConfirmEntry(nullptr, "Chance"));    // No stops the entry
        QVERIFY(!b->ConfirmEntry(nullptr, "Chance"));   // any other way lets it go on
    } else {
        QVERIFY(m_game->messages.calls.isEmpty());
        QCOMPARE(b->LabelEintrag->text(), QStringLiteral("Eintrag bei Große Straße"));
    }
}

void TestBoard::declinedProposalLeavesTheCategoryFree()
{
    TForm1* b = m_game->form1();
    rollWith(b, {3, 3, 3, 3, 3});
    m_game->messages.answers = {MessageService::Answer::No, MessageService::Answer::Yes};
    // The null sender makes this a proposal. The queued No leaves the field empty and the throw
    // count at 1, so the same roll can still be entered by the second call, which gets Yes and
    // scores 50.
    b->ButtonQuintorClick(nullptr);
    QVERIFY(b->EditQuintor->text().isEmpty());
    QCOMPARE(b->game().throwsThisTurn(), 1);
    b->ButtonQuintorClick(nullptr);
    QCOMPARE(b->EditQuintor->text(), QStringLiteral("50"));
}

void TestBoard::realConfirmationBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<MessageService::Answer>("answer");
    QTest::newRow("Yes") << "yes" << MessageService::Answer::Yes;
    QTest::newRow("No") << "no" << MessageService::Answer::No;
    // Closing the box has an answer of its own, because ConfirmEntry treats it differently from
    // No.
    QTest::newRow("close box") << "close" << MessageService::Answer::Closed;
}

void TestBoard::realConfirmationBox()
{
    // The game's own service, answered the way a person would.
    QFETCH(QString, how);
    QFETCH(MessageService::Answer, answer);
    QtMessageService service;
    QPoint shownAt;
    QTimer answerer;
    // confirm() blocks in the box's own event loop, so the reply has to come from a timer started
    // beforehand. Ticks before the box appears find no modal box and simply wait for the next one.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The timer stops before the box is answered, so no later tick can act on it, and the
        // position is read while the box is still open.
        answerer.stop();
        shownAt = box->pos();
        if (how == "close")
            box->close();
        else
            box->button(how == "yes" ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    answerer.start(10);
    const auto given = service.confirm(m_game->form1(), "Vorschlag: Eintrag bei Chance\r\nVorschlag annehmen ?",
                                       QPoint(120, 140));
    QCOMPARE(given, answer);
    QCOMPARE(shownAt, QPoint(120, 140));
}

void TestBoard::proposalBoxStandsBesideTheProposalButton()
{
    TForm1* b = m_game->form1();
    b->move(200, 150);
    // Lets the move take effect before the window's position is used in the calculation.
    QCoreApplication::processEvents();
    b->ConfirmEntry(nullptr, "Chance");
    // The box goes 80 pixels left of and 32 below the button's corner. With the frame at (200,
    // 150) and the button at (300, 400) in the window, that gives (420, 582).
    const QPoint expected =
        b->frameGeometry().topLeft() + b->ButtonBerechne->mapTo(b, QPoint(0, 0)) + QPoint(-80, 32);
    // value(0) yields an empty call if nothing was asked, so the test then fails in the comparison
    // instead of reading past the end.
    QCOMPARE(m_game->messages.calls.value(0).topLeft, std::optional<QPoint>(expected));
    QCOMPARE(m_game->messages.calls.value(0).parent, static_cast<QWidget*>(b));
}

// The rows cover the wording for a lead of one point, a larger lead and a tie. The winner is named
// first in the middle sentence, but the totals keep the order of the boards.
void TestBoard::twoBoardGameAnnouncesTheResult_data()
{
    QTest::addColumn<int>("chance1");
    QTest::addColumn<int>("chance2");
    QTest::addColumn<QString>("text");
    QTest::newRow("Form1 by one") << 26 << 25
                                  << "Das Spiel ist aus.\r\nAnna hat einen Punkt mehr als Bert.\r\n"
                                     "Anna: 26 Punkte, Bert: 25 Punkte.";
    QTest::newRow("Form2 by two") << 25 << 27
                                  << "Das Spiel ist aus.\r\nBert hat 2 Punkte mehr als Anna.\r\n"
                                     "Anna: 25 Punkte, Bert: 27 Punkte.";
    QTest::newRow("tie") << 28 << 28
                         << "Das Spiel ist aus.\r\nBeide haben gleich viele Punkte.\r\nAnna: 28 Punkte, Bert: 28 Punkte.";
}

void TestBoard::twoBoardGameAnnouncesTheResult()
{
    QFETCH(int, chance1);
    QFETCH(int, chance2);
    QFETCH(QString, text);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpieler2Click(nullptr);
    f1->EditName->setText("Anna");
    f2->EditName->setText("Bert");

    // Plays a board's last turn so that it ends on the wanted total. Four sixes make 24 and the
    // fifth die adds the rest, so 26 needs a 2. The total therefore has to lie between 25 and 30.
    auto lastTurn = [](TForm1* board, int chance) {
        fillAllBut(board, {Category::Chance});
        rollWith(board, {6, 6, 6, 6, chance - 24});  // the sheet's only points
        board->ButtonChanceClick(board->ButtonChance);
    };
    lastTurn(f1, chance1);
    QVERIFY(m_game->messages.messages().isEmpty());  // Form2 has not finished yet
    // The message waits for the second board, since only then are both totals final.
    lastTurn(f2, chance2);
    QCOMPARE(m_game->messages.messages(), QStringList{text});
}

void TestBoard::twoPlayersPassTheFocus()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpieler2Click(nullptr);
    f1->activateWindow();
    // Windows become active through the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    // An entry hands the turn to the other player by activating the other window.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f2));
    rollWith(f2, {1, 2, 3, 4, 5});
    f2->ButtonChanceClick(f2->ButtonChance);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    // The window's own roll button has the focus again, as the entry left it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ButtonWuerfeln));
    // Space presses whatever has the focus, so a count of 1 proves that the player can roll at
    // once without the mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f1->game().throwsThisTurn(), 1);
}

void TestBoard::newGameForBothBoards()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    // Both boards get an entry first, so that the zeros checked below show a reset.
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    rollWith(f2, {1, 2, 3, 4, 5});
    f2->ButtonChanceClick(f2->ButtonChance);
    const TRollTable before2 = f2->game().rollTable();

    f1->FileNewAlleExecute(nullptr);  // one player: Form2 stays hidden but starts afresh
    QVERIFY(!f2->isVisible());
    QCOMPARE(f1->game().turnsPlayed(), 0);
    QCOMPARE(f2->game().turnsPlayed(), 0);
    QVERIFY(f2->EditChance->text().isEmpty());
    QVERIFY(!(f2->game().rollTable() == before2));
    QVERIFY(m_game->messages.calls.isEmpty());  // nothing asks before discarding

    // The same command with two players also brings Form2 onto the screen.
    m_game->rules().PlayerCount = 2;
    f1->FileNewAlleExecute(nullptr);
    QVERIFY(f2->isVisible());
}

// Supplies main() with a QApplication and runs the private slots as tests. The moc file included
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
