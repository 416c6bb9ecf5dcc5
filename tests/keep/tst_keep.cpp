// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "computer/DlgDemo.h"
#include "computer/MainForm2.h"
#include "keep/GameKeeper.h"
#include "keep/SavedGameJson.h"
#include "platform/FileTargets.h"
#include "platform/HilfsFkt.h"
#include "support/TestApp.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include <sys/stat.h>

namespace {

using Answer = MessageService::Answer;

QString keptFile()
{
    return GameKeeper::fileName();
}

std::optional<SavedGame> readKept()
{
    return savedGameFromJson(QJsonDocument::fromJson(readFile(keptFile())).object());
}

// What a player sees of a board, beyond the saved values themselves.
QStringList shown(TForm1* b)
{
    QStringList seen{diceLie(b), b->ButtonWuerfeln->text(), QString::number(b->ButtonWuerfeln->isEnabled()),
                     QString::number(b->ButtonBerechne->isEnabled()), QString::number(b->ProgressBar1->value()),
                     QString::number(b->ProgressBar1->maximum()), b->LabelEintrag->text(), b->windowTitle(),
                     QString::number(b->isVisible())};
    for (QLineEdit* sum : {b->EditSum1, b->EditBonus, b->EditSumLinks, b->EditSum2, b->EditSumGesamt})
        seen << sum->text();
    for (Category c : kAllCategories)
        seen << b->categoryButton(c)->text() + QString::number(b->categoryButton(c)->isEnabled())
                    + QString::number(b->categoryButton(c)->font().bold());
    for (int slot = 1; slot <= 6; ++slot)
        seen << QString::number(b->game().die(slot).face);
    return seen;
}

// One step of a person's play: a roll, keeping the most frequent face, and
// after the turn's last roll (or with every die kept) the first free category.
void personStep(TForm1* b, const TGameRules& rules)
{
    if (b->game().turnsPlayed() == 13)
        return;
    bool cupEmpty = b->game().throwsThisTurn() > 0;
    for (int slot = 1; slot <= rules.DiceCount; ++slot)
        cupEmpty = cupEmpty && !b->die(slot).InCup();
    if (b->game().throwsThisTurn() < rules.RollsPerTurn && !cupEmpty) {
        b->ButtonWuerfelnClick(b->ButtonWuerfeln);
        std::array<int, 7> count{};
        for (int slot = 1; slot <= rules.DiceCount; ++slot)
            ++count[std::size_t(b->game().die(slot).face)];
        const int face = int(std::max_element(count.begin(), count.end()) - count.begin());
        for (int slot = 1; slot <= rules.DiceCount; ++slot)
            if (b->game().die(slot).face == face && b->die(slot).InCup())
                b->ImageBecherClick(slot);
        return;
    }
    for (Category c : kAllCategories)
        if (b->isFree(c)) {
            b->categoryClick(c, b->categoryButton(c));
            return;
        }
}

// Plays the game on: the person's board step by step; the computer's board
// by its own timer, which each entry of the person starts.
void playSteps(TestApp& game, int steps)
{
    const TGameRules& rules = game.rules();
    TForm1* f1 = game.form1();
    TForm2* f2 = game.form2();
    for (int i = 0; i < steps; ++i) {
        if (rules.mode() == GameMode::TwoPlayers) {
            // The boards take turns: the one with fewer entries plays.
            TForm1* b = f2->game().turnsPlayed() < f1->game().turnsPlayed() ? f2 : f1;
            personStep(b, rules);
        } else {
            // The computer's turn ends before the person rolls again, so
            // both boards see the same moments in every run.
            if (rules.isPlayerAgainstComputer())
                QTRY_VERIFY_WITH_TIMEOUT(!f2->table().computerPacing(), 60000);
            personStep(f1, rules);
        }
    }
}

int playToTheEnd(TestApp& game)
{
    const bool second = game.rules().PlayerCount == 2;
    // Every turn ends within its rolls and an entry, on each board.
    for (int step = 0; game.form1()->game().turnsPlayed() < 13 || (second && game.form2()->game().turnsPlayed() < 13); ++step) {
        if (step > 2 * 13 * 12 || QTest::currentTestFailed())
            return -1;
        playSteps(game, 1);
    }
    if (game.rules().isPlayerAgainstComputer()
        && !QTest::qWaitFor([&game] { return !game.form2()->table().computerPacing(); }, 60000))
        return -1;
    return game.form1()->UpdateSums() + (second ? 1000 * game.form2()->UpdateSums() : 0);
}

// Two throws of a turn, the two fives of the first kept; after each step
// (the throw, the dice kept) the given wait.
void twoThrowsTwoKept(TForm1* b, const std::function<void()>& afterEachStep = [] {})
{
    rollWith(b, {2, 5, 5, 1, 6});
    afterEachStep();
    b->ImageBecherClick(2);
    b->ImageBecherClick(3);
    afterEachStep();
    rollWith(b, {4, 5, 5, 6, 6});
    afterEachStep();
    QCOMPARE(tableFaces(b), (QList<int>{5, 5}));
}

void setUp(TestApp& game, const TGameRules& rules)
{
    game.rules() = rules;
    for (TForm1* b : game.app->BoardList)
        b->applyRules(0);
    switch (rules.mode()) {
    case GameMode::OnePlayer: game.form1()->ToolButtonSpieler1Click(nullptr); break;
    case GameMode::AgainstComputer: game.form1()->ToolButtonSpielerComputerClick(nullptr); break;
    case GameMode::TwoPlayers: game.form1()->ToolButtonSpieler2Click(nullptr); break;
    case GameMode::Demo: break;
    }
    // Fast computer moves: the test waits for them, not for a person.
    game.form2()->table().setStepInterval(1);
    for (TForm1* b : game.app->BoardList)
        b->FileNew1Execute(nullptr);
}

// A game of these seats ('p' a person's, 'c' the computer's) in the mode,
// each seat a turn further than the one before and the one to play in its
// first throw: the computer's seat in its own turn, with the roll held.
SavedGame seatedGame(GameMode mode, const QString& kinds, int toPlay)
{
    SavedGame game;
    game.rules.setMode(mode);
    DiceRandom random(std::uint64_t(kinds.size() * 10 + toPlay));
    for (int s = 0; s < kinds.size(); ++s) {
        SavedBoard& b = game.boards.emplace_back();
        b.sheet.fill(SavedBoard::kFree);
        b.rollTable.draw(random);
        for (int turn = 0; turn < s; ++turn)
            b.sheet[std::size_t(turn)] = 0;
        b.turnsPlayed = s;
        b.dice[5].place = DiePlace::Out;
        b.name = "Platz " + std::to_string(s + 1);
        b.engine = s % 2;
        b.computer = kinds[s] == u'c';
    }
    game.boardToPlay = toPlay;
    SavedBoard& b = game.boards[std::size_t(toPlay)];
    b.rollsThisTurn = 1;
    for (int die = 0; die < 5; ++die)
        b.dice[std::size_t(die)].value = b.rollTable.at(b.turnsPlayed, 0, die);
    b.dice[0].place = DiePlace::Table;
    b.entryLabel = "Dreier: 9";
    b.proposalEnabled = !b.computer;
    b.computerTurn = b.computer;
    b.rollEnabled = !b.computer;
    b.targetTurns = b.computer ? b.turnsPlayed + 1 : 0;
    b.stepCounter = b.computer ? 2 : 0;
    return game;
}

// The game as the first format kept it: the windows' two boards, each with
// its player's name and engine, and no word of who plays it.
QByteArray firstFormat(const SavedGame& game)
{
    QJsonArray boards;
    for (const SavedBoard& b : game.boards) {
        QJsonArray sheet;
        for (int points : b.sheet)
            sheet.append(points);
        QJsonArray table;
        for (int turn = 0; turn < TRollTable::kTurns; ++turn) {
            QString digits;
            for (int roll = 0; roll < TRollTable::kRolls; ++roll)
                for (int die = 0; die < TRollTable::kDice; ++die)
                    digits += QString::number(b.rollTable.at(turn, roll, die));
            table.append(digits);
        }
        QJsonArray dice;
        for (const SavedDie& d : b.dice)
            dice.append(QJsonArray{d.value, QString(QChar("ctx"[int(d.place)]))});
        boards.append(QJsonObject{
            {"sheet", sheet}, {"rollTable", table}, {"turnsPlayed", b.turnsPlayed},
            {"rollsThisTurn", b.rollsThisTurn}, {"dice", dice}, {"name", QString::fromStdString(b.name)},
            {"engine", b.engine}, {"entryLabel", QString::fromStdString(b.entryLabel)}, {"sumsShown", b.sumsShown},
            {"rollEnabled", b.rollEnabled}, {"proposalEnabled", b.proposalEnabled}, {"computerTurn", b.computerTurn},
            {"targetTurns", b.targetTurns}, {"stepCounter", b.stepCounter},
        });
    }
    const TGameRules& r = game.rules;
    const QJsonObject rules{
        {"diceCount", r.DiceCount}, {"rollsPerTurn", r.RollsPerTurn}, {"bonusThreshold", r.BonusThreshold},
        {"bonusPoints", r.BonusPoints}, {"playerCount", r.PlayerCount}, {"computerPlays", r.ComputerPlays},
        {"scoreAfterEachMove", r.ScoreAfterEachMove}, {"fiveOfAKindIsFullHouse", r.QuintorIsFullHouse},
    };
    return QJsonDocument(QJsonObject{{"format", 1}, {"rules", rules}, {"boards", boards},
                                     {"boardToPlay", game.boardToPlay}})
        .toJson();
}

std::optional<SavedGame> read(const QByteArray& text, QString* why = nullptr)
{
    return savedGameFromJson(QJsonDocument::fromJson(text).object(), why);
}

} // namespace

class TestKeep : public QObject {
    Q_OBJECT

private slots:
    void resumesExactlyWhereItStood_data();
    void resumesExactlyWhereItStood();
    void computersTurnGoesOn();
    void closeBoxKeepsTheGameAsItStood_data();
    void closeBoxKeepsTheGameAsItStood();
    void demoAndReplayOfAResumedGame();
    void nothingToKeep();
    void declinedGameIsRemoved();
    void throwsPastALoweredLimitAreResumed();
    void computersTurnCutShortByTheModeIsResumedPlayable();
    void seatsComeBackAsWritten_data();
    void seatsComeBackAsWritten();
    void firstFormatReadsAsBefore_data();
    void firstFormatReadsAsBefore();
    void firstFormatFileResumes();
    void everySeatOfALargerGameCounts();
    void damagedFilesAreMovedAside_data();
    void damagedFilesAreMovedAside();
    void secondCopyKeepsNothing();
    void failedSaveIsToldOnce();
    void lockInTheWayNeverHoldsTheWindow();
    void lockInTheWayIsToldOnceAndTriedAgain();
};

void TestKeep::resumesExactlyWhereItStood_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<bool>("sumsEachMove");
    QTest::addColumn<int>("steps");
    QTest::newRow("one player, mid-turn") << int(GameMode::OnePlayer) << 5 << 3 << true << 9;
    QTest::newRow("one die, one throw") << int(GameMode::OnePlayer) << 1 << 1 << true << 7;
    QTest::newRow("six dice, ten throws") << int(GameMode::OnePlayer) << 6 << 10 << true << 16;
    QTest::newRow("sums only at the end") << int(GameMode::OnePlayer) << 5 << 3 << false << 10;
    QTest::newRow("two players") << int(GameMode::TwoPlayers) << 5 << 3 << true << 13;
    QTest::newRow("against the computer") << int(GameMode::AgainstComputer) << 4 << 2 << true << 8;
}

void TestKeep::resumesExactlyWhereItStood()
{
    QFETCH(int, mode);
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(bool, sumsEachMove);
    QFETCH(int, steps);
    TGameRules rules;
    rules.setMode(GameMode(mode));
    rules.DiceCount = dice;
    rules.RollsPerTurn = rolls;
    rules.ScoreAfterEachMove = sumsEachMove;

    // A game played up to here and closed with the close box ...
    TestApp game;
    setUp(game, rules);
    std::vector<TRollTable> tables;
    for (TForm1* b : game.app->BoardList)
        tables.push_back(b->game().rollTable());
    playSteps(game, steps);
    if (rules.isPlayerAgainstComputer())
        QTRY_VERIFY(!game.form2()->table().computerPacing());
    const SavedGame before = game.app->keeper->capture();
    const QStringList seen1 = shown(game.form1());
    const QStringList seen2 = shown(game.form2());
    game.messages.clear();
    game.restart();

    // ... comes back the same, after a question, in a new run.
    QCOMPARE(game.messages.confirmations(), QStringList{"Das letzte Spiel ist noch nicht beendet. Fortsetzen?"});
    const SavedGame after = game.app->keeper->capture();
    QCOMPARE(after.rules.mode(), rules.mode());
    QCOMPARE(after.rules.DiceCount, dice);
    QCOMPARE(after.rules.RollsPerTurn, rolls);
    QCOMPARE(after.rules.ScoreAfterEachMove, sumsEachMove);
    QVERIFY(after.boards[0] == before.boards[0]);
    QVERIFY(after.boards[1] == before.boards[1]);
    QCOMPARE(shown(game.form1()), seen1);
    QCOMPARE(shown(game.form2()), seen2);

    // Played to the end, it gives what the game would have given unbroken.
    game.form2()->table().setStepInterval(1);
    const int resumed = playToTheEnd(game);
    TestApp unbroken;
    setUp(unbroken, rules);
    for (std::size_t i = 0; i < tables.size(); ++i)
        unbroken.app->table->setRolls(int(i), tables[i]);
    QCOMPARE(playToTheEnd(unbroken), resumed);
    // The finished game is in the list, not kept.
    QTRY_VERIFY(!QFile::exists(keptFile()));
}

void TestKeep::computersTurnGoesOn()
{
    TestApp game;
    TGameRules rules;
    rules.setMode(GameMode::AgainstComputer);
    setUp(game, rules);
    TForm2* f2 = game.form2();
    // A first roll that no engine fills at once, and a person's first turn
    // that takes all three rolls.
    int slot = 0;
    for (int face : {1, 2, 4, 6, 6})
        setRoll(f2, 0, 0, slot++, face);
    for (int roll = 0; roll < 3; ++roll)
        for (int die = 0; die < 6; ++die)
            setRoll(game.form1(), 0, roll, die, die + 1);
    f2->table().setStepInterval(60000);  // one step at a time, by hand
    playSteps(game, 4);              // three rolls and the entry: the computer's turn begins
    QVERIFY(f2->table().computerPacing());
    while (f2->game().throwsThisTurn() == 0)
        f2->table().computerStep();     // its first roll
    f2->table().computerStep();         // then its engine keeps dice
    QCOMPARE(f2->game().throwsThisTurn(), 1);
    QCOMPARE(tableFaces(f2), (QList<int>{6, 6}));
    const SavedBoard before = game.app->keeper->capture().boards[1];
    QVERIFY(before.computerTurn);
    game.restart();

    f2 = game.form2();
    QVERIFY(f2->table().computerPacing());  // it goes on by itself
    QVERIFY(game.app->keeper->capture().boards[1] == before);
    f2->table().setStepInterval(1);
    QTRY_VERIFY_WITH_TIMEOUT(!f2->table().computerPacing(), 30000);
    QCOMPARE(f2->game().turnsPlayed(), 1);
}

void TestKeep::closeBoxKeepsTheGameAsItStood_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("computersTurn");  // closed while the computer plays its turn
    QTest::newRow("one player") << int(GameMode::OnePlayer) << false;
    QTest::newRow("against the computer") << int(GameMode::AgainstComputer) << false;
    QTest::newRow("against the computer, in its turn") << int(GameMode::AgainstComputer) << true;
    QTest::newRow("two players") << int(GameMode::TwoPlayers) << false;
    QTest::newRow("demo") << int(GameMode::Demo) << false;
}

// Closing the main board closes the second board, which puts the game back
// to one player: that step of the closing itself was kept, and the next
// start brought back the person's board alone.
void TestKeep::closeBoxKeepsTheGameAsItStood()
{
    QFETCH(int, mode);
    QFETCH(bool, computersTurn);
    TGameRules rules;
    rules.setMode(GameMode(mode));
    TestApp game;
    setUp(game, rules);
    TForm1* f1 = game.form1();
    TForm2* f2 = game.form2();
    QWindow* mainWindow = f1->windowHandle();
    QVERIFY(mainWindow);
    SavedGame before;
    // One turn each, then two throws with two dice kept; closed with the
    // close box, through the window system, as the player closes it.
    const auto playAndClose = [&] {
        if (rules.mode() == GameMode::Demo) {
            // The demo's computer plays Form1's seat: a turn, then a turn
            // with two throws, one step at a time.
            f1->table().setStepInterval(60000);
            f1->table().askComputerTurn(f1->seat());
            for (int step = 0; step < 200 && (f1->game().turnsPlayed() == 0 || f1->game().throwsThisTurn() < 2); ++step)
                f1->table().computerStep();
            QCOMPARE(f1->game().throwsThisTurn(), 2);
            QTest::qWait(10);  // the steps' own saves
            before = game.app->keeper->capture();
            mainWindow->close();
            return;
        }
        rollWith(f1, {1, 1, 1, 4, 6});
        f1->categoryClick(Category::Ones, f1->categoryButton(Category::Ones));
        if (rules.mode() == GameMode::TwoPlayers) {
            rollWith(f2, {2, 2, 3, 5, 6});
            f2->categoryClick(Category::Twos, f2->categoryButton(Category::Twos));
        }
        if (rules.isPlayerAgainstComputer()) {
            QTRY_VERIFY_WITH_TIMEOUT(!f2->table().computerPacing(), 30000);
            QCOMPARE(f2->game().turnsPlayed(), 1);
        }
        if (computersTurn) {
            // The second turn's computer begins, one step at a time.
            f2->table().setStepInterval(60000);
            rollWith(f1, {3, 3, 3, 3, 3});
            f1->categoryClick(Category::Threes, f1->categoryButton(Category::Threes));
            QVERIFY(f2->table().computerPacing());
            while (f2->game().throwsThisTurn() == 0)
                f2->table().computerStep();
        } else {
            twoThrowsTwoKept(f1);
        }
        QTest::qWait(10);  // the steps' own saves
        before = game.app->keeper->capture();
        mainWindow->close();
    };
    if (rules.mode() == GameMode::Demo) {
        // The demo plays the main board while its dialog is open.
        game.messages.onModal = [&](QDialog*) {
            playAndClose();
            return 0;
        };
        f1->ToolButtonDemoClick(nullptr);
    } else {
        playAndClose();
    }
    QVERIFY(!f1->isVisible());
    QCOMPARE(before.rules.mode(), rules.mode());
    QCOMPARE(before.boards[1].computerTurn, computersTurn);
    // The quitting application saves once more (aboutToQuit).
    QTest::qWait(10);
    game.app->keeper->saveNow();
    game.stop();

    std::optional<SavedGame> resumed;
    game.messages.onModal = [&](QDialog*) {
        resumed = game.app->keeper->capture();  // as the demo sees it
        return 0;
    };
    game.start();
    QCOMPARE(game.messages.confirmations(), QStringList{"Das letzte Spiel ist noch nicht beendet. Fortsetzen?"});
    if (rules.mode() != GameMode::Demo)
        resumed = game.app->keeper->capture();
    QVERIFY(resumed);
    QCOMPARE(resumed->rules.mode(), rules.mode());
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(resumed->boards[i].sheet, before.boards[i].sheet);
        QCOMPARE(resumed->boards[i].dice, before.boards[i].dice);
        QCOMPARE(resumed->boards[i].rollsThisTurn, before.boards[i].rollsThisTurn);
        QVERIFY(resumed->boards[i] == before.boards[i]);
    }
    QCOMPARE(game.form2()->isVisible(), rules.PlayerCount == 2);
    QCOMPARE(game.form2()->table().computerPacing(), computersTurn);  // its turn goes on
}

void TestKeep::demoAndReplayOfAResumedGame()
{
    // A game the demo was playing comes back in the demo, where it stood.
    TestApp game;
    TForm1* f1 = game.form1();
    rollWith(f1, {2, 2, 3, 4, 6});
    rollWith(f1, {1, 2, 3, 4, 5});
    SavedGame saved = game.app->keeper->capture();
    saved.rules.setMode(GameMode::Demo);
    int turnsSeenByTheDemo = -1;
    int rollsSeenByTheDemo = -1;
    game.messages.onModal = [&](QDialog*) {
        turnsSeenByTheDemo = f1->game().turnsPlayed();
        rollsSeenByTheDemo = f1->game().throwsThisTurn();
        return 0;
    };
    f1->FileNew1Execute(nullptr);
    game.app->keeper->restore(saved);
    QCOMPARE(game.messages.calls.last().text, game.app->FormDemo->objectName());
    QCOMPARE(turnsSeenByTheDemo, saved.boards[0].turnsPlayed);
    QCOMPARE(rollsSeenByTheDemo, 2);

    // "Nochmal" replays the resumed game's throws from the first.
    f1->ActionNochmal1Execute(nullptr);
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    for (int slot = 1; slot <= 5; ++slot)
        QCOMPARE(f1->game().die(slot).face, saved.boards[0].rollTable.at(0, 0, slot - 1));
}

void TestKeep::nothingToKeep()
{
    // Without a step of play there is nothing to offer; "Neu" and a finished
    // game take the kept game away.
    TestApp game;
    game.restart();
    QVERIFY(game.messages.confirmations().isEmpty());
    game.form1()->ButtonWuerfelnClick(game.form1()->ButtonWuerfeln);
    QTRY_VERIFY(QFile::exists(keptFile()));
    game.form1()->FileNewAlleExecute(nullptr);
    QTRY_VERIFY(!QFile::exists(keptFile()));
    game.restart();
    QVERIFY(game.messages.confirmations().isEmpty());
}

void TestKeep::declinedGameIsRemoved()
{
    TestApp game;
    game.form1()->ButtonWuerfelnClick(game.form1()->ButtonWuerfeln);
    game.messages.answers.push_back(Answer::No);
    game.restart();
    QCOMPARE(game.messages.confirmations().size(), 1);
    QCOMPARE(game.form1()->game().throwsThisTurn(), 0);
    QCOMPARE(game.rules().mode(), GameMode::AgainstComputer);  // the start as ever
    QTRY_VERIFY(!QFile::exists(keptFile()));  // removed by the writer's thread
}

// The options may lower the throws of a turn below those already thrown: the
// game was put aside as damaged.
void TestKeep::throwsPastALoweredLimitAreResumed()
{
    TestApp game;
    game.onePlayer();
    TForm1* f1 = game.form1();
    for (int roll = 0; roll < 3; ++roll)
        rollWith(f1, {1, 2, 3, 4, 6});
    game.rules().RollsPerTurn = 2;  // as the options apply it
    f1->applyRules(f1->ComboBoxComputername->currentIndex());
    QVERIFY(!f1->ButtonWuerfeln->isEnabled());
    const SavedBoard before = game.app->keeper->capture().boards[0];
    game.restart();

    QVERIFY(game.messages.messages().isEmpty());
    f1 = game.form1();
    QCOMPARE(game.rules().RollsPerTurn, 2);
    QVERIFY(game.app->keeper->capture().boards[0] == before);
    QVERIFY(!f1->ButtonWuerfeln->isEnabled());
    QVERIFY(f1->ButtonBerechne->isEnabled());
    f1->BitBtn6Click(f1->BitBtn6);
    QCOMPARE(f1->game().turnsPlayed(), 1);
    QVERIFY(f1->ButtonWuerfeln->isEnabled());
}

// Two players chosen while the computer's turn went on: kept before its
// timer gave the board back, the resumed second board could not be rolled.
void TestKeep::computersTurnCutShortByTheModeIsResumedPlayable()
{
    TestApp game;
    TGameRules rules;
    rules.setMode(GameMode::AgainstComputer);
    setUp(game, rules);
    TForm1* f1 = game.form1();
    TForm2* f2 = game.form2();
    f2->table().setStepInterval(60000);  // its turn stands still
    rollWith(f1, {1, 1, 1, 4, 6});
    f1->BitBtn1Click(f1->BitBtn1);
    QVERIFY(f2->table().computerPacing());
    QVERIFY(!f2->ButtonWuerfeln->isEnabled());
    f1->ToolButtonSpieler2Click(nullptr);
    const SavedGame before = game.app->keeper->capture();
    QVERIFY(!before.boards[1].computerTurn);  // the mode ended the computer's turn at once
    game.restart();

    QVERIFY(game.messages.messages().isEmpty());
    f2 = game.form2();
    QCOMPARE(game.rules().mode(), GameMode::TwoPlayers);
    QVERIFY(f2->isVisible());
    QVERIFY(!f2->table().computerPacing());
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
    rollWith(f2, {2, 2, 3, 5, 6});
    QCOMPARE(f2->game().throwsThisTurn(), before.boards[1].rollsThisTurn + 1);
}

void TestKeep::seatsComeBackAsWritten_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("toPlay");
    QTest::newRow("one person") << int(GameMode::OnePlayer) << "p" << 0;
    QTest::newRow("the demo's computer alone") << int(GameMode::Demo) << "c" << 0;
    QTest::newRow("against the computer, in its turn") << int(GameMode::AgainstComputer) << "pc" << 1;
    QTest::newRow("two persons, the second to play") << int(GameMode::TwoPlayers) << "pp" << 1;
    QTest::newRow("six seats, a computer's to play") << int(GameMode::AgainstComputer) << "pccppc" << 2;
    QTest::newRow("six seats, the last a person's") << int(GameMode::TwoPlayers) << "ppcpcp" << 5;
}

void TestKeep::seatsComeBackAsWritten()
{
    QFETCH(int, mode);
    QFETCH(QString, kinds);
    QFETCH(int, toPlay);
    const SavedGame game = seatedGame(GameMode(mode), kinds, toPlay);
    QCOMPARE(implausibility(game), std::string());
    const QByteArray text = QJsonDocument(toJson(game)).toJson();

    const QJsonObject json = QJsonDocument::fromJson(text).object();
    QCOMPARE(json["format"].toInt(), 2);
    QCOMPARE(json["seatToPlay"].toInt(), toPlay);
    const QJsonArray seats = json["seats"].toArray();
    QCOMPARE(seats.size(), kinds.size());
    for (int s = 0; s < kinds.size(); ++s) {
        const QJsonObject player = seats[s]["player"].toObject();
        QCOMPARE(player["kind"].toString(), QString(kinds[s] == u'c' ? "computer" : "person"));
        QCOMPARE(player["name"].toString(), QStringLiteral("Platz %1").arg(s + 1));
        QCOMPARE(player["engine"].toInt(), s % 2);
    }

    QString why;
    const std::optional<SavedGame> back = read(text, &why);
    QVERIFY2(back, qPrintable(why));
    QVERIFY(*back == game);
}

void TestKeep::firstFormatReadsAsBefore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kinds");  // who plays the two boards, as the mode gives it
    QTest::addColumn<bool>("cutShort");  // the second board's computer's turn ended by a change of mode
    QTest::newRow("one player") << int(GameMode::OnePlayer) << "pp" << false;
    QTest::newRow("against the computer") << int(GameMode::AgainstComputer) << "pc" << false;
    QTest::newRow("two players") << int(GameMode::TwoPlayers) << "pp" << false;
    QTest::newRow("demo") << int(GameMode::Demo) << "cp" << false;
    QTest::newRow("two players, the computer's turn cut short") << int(GameMode::TwoPlayers) << "pp" << true;
    QTest::newRow("one player, the computer's turn cut short") << int(GameMode::OnePlayer) << "pp" << true;
}

void TestKeep::firstFormatReadsAsBefore()
{
    QFETCH(int, mode);
    QFETCH(QString, kinds);
    QFETCH(bool, cutShort);
    SavedGame game = seatedGame(GameMode(mode), kinds, kinds == "pc" || cutShort ? 1 : 0);
    if (cutShort) {
        SavedBoard& second = game.boards[1];
        second.computerTurn = true;
        second.rollEnabled = false;
        second.proposalEnabled = false;
        second.targetTurns = 2;
        second.stepCounter = 3;
    }
    QString why;
    const std::optional<SavedGame> back = read(firstFormat(game), &why);
    QVERIFY2(back, qPrintable(why));
    QCOMPARE(back->boards.size(), std::size_t(2));
    for (std::size_t b = 0; b < 2; ++b) {
        QCOMPARE(back->boards[b].computer, kinds[b] == u'c');
        QCOMPARE(back->boards[b].name, game.boards[b].name);
        QCOMPARE(back->boards[b].engine, game.boards[b].engine);
        QCOMPARE(back->boards[b].computerTurn, game.boards[b].computerTurn);
        QCOMPARE(back->boards[b].dice, game.boards[b].dice);
    }
    QVERIFY(*back == game);
    // Written again, it is a game of the new format that reads the same.
    QVERIFY(read(QJsonDocument(toJson(*back)).toJson()) == back);
}

// A file the earlier program wrote comes back in the game as it stood.
void TestKeep::firstFormatFileResumes()
{
    TestApp game;
    TForm1* f1 = game.form1();
    QCOMPARE(game.rules().mode(), GameMode::AgainstComputer);
    game.form2()->table().setStepInterval(1);
    rollWith(f1, {1, 1, 1, 4, 6});
    f1->categoryClick(Category::Ones, f1->categoryButton(Category::Ones));
    QTRY_VERIFY_WITH_TIMEOUT(!game.form2()->table().computerPacing(), 30000);
    twoThrowsTwoKept(f1);
    const SavedGame before = game.app->keeper->capture();
    f1->close();
    game.stop();
    QFile file(keptFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(firstFormat(before));
    file.close();

    game.messages.clear();
    game.start();
    QCOMPARE(game.messages.confirmations(), QStringList{"Das letzte Spiel ist noch nicht beendet. Fortsetzen?"});
    const SavedGame after = game.app->keeper->capture();
    QCOMPARE(after.rules, before.rules);
    QCOMPARE(after.boards.size(), std::size_t(2));
    QVERIFY(after.boards[0] == before.boards[0]);
    QVERIFY(after.boards[1] == before.boards[1]);
    // Kept on in the new format.
    game.form1()->ImageGewuerfeltClick(2);
    QTRY_COMPARE(QJsonDocument::fromJson(readFile(keptFile())).object().value("format").toInt(), 2);
    QVERIFY(readKept());
}

// The windows' second board waits hidden while one plays; in a game of more
// seats every seat plays, and one unfinished is a game to keep.
void TestKeep::everySeatOfALargerGameCounts()
{
    SavedGame game = seatedGame(GameMode::OnePlayer, "ppp", 0);
    for (std::size_t s = 0; s < 2; ++s) {
        SavedBoard& b = game.boards[s];
        b.sheet.fill(0);
        b.turnsPlayed = 13;
        b.rollsThisTurn = 0;
        b.dice = game.boards[2].dice;
        b.proposalEnabled = false;
    }
    QCOMPARE(implausibility(game), std::string());
    QVERIFY(worthKeeping(game));
    // The main board finished, the hidden second not.
    game.boards[1] = game.boards[2];
    game.boards.pop_back();
    QVERIFY(!worthKeeping(game));
}

void TestKeep::damagedFilesAreMovedAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");  // as the log gives it, where the test looks
    for (const char* kind : {"cut short", "not JSON", "impossible points", "turns and sheet disagree", "roll table",
                             "directory", "fifo"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString();
    QTest::newRow("a newer format") << "format 3" << "format 3";
    QTest::newRow("no seat") << "no seat" << "seats";
    QTest::newRow("seven seats") << "seven seats" << "seats";
    QTest::newRow("the seat to play past the last") << "seat to play" << "seat to play";
    QTest::newRow("a person's seat in a computer's turn") << "person's computer turn"
                                                           << "a computer's turn on a person's seat";
    QTest::newRow("a kind of player unknown") << "unknown kind" << "seat 2: player: kind";
    QTest::newRow("the computer's seat a person's") << "person against the computer"
                                                     << "a seat's player against the mode";
    const QString held = "the roll button held while the turn has throws left";
    QTest::newRow("turn 2 before its throw, roll and proposal held") << "turn 2, roll held" << held;
    QTest::newRow("a proposal before the turn's first throw")
        << "proposal before a throw" << "a proposal before the turn's first roll";
    QTest::newRow("the computer's board held, not in its turn") << "computer held" << held;
}

void TestKeep::damagedFilesAreMovedAside()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestApp game;
    game.form1()->ButtonWuerfelnClick(game.form1()->ButtonWuerfeln);
    game.form1()->BitBtn1Click(game.form1()->BitBtn1);
    QTRY_VERIFY(QFile::exists(keptFile()));
    game.form1()->close();
    game.stop();

    const QString path = keptFile();
    const QByteArray good = readFile(path);
    QJsonObject json = QJsonDocument::fromJson(good).object();
    QJsonArray seats = json["seats"].toArray();
    QVERIFY(seats.size() == 2);
    QJsonObject first = seats[0].toObject();
    QJsonObject second = seats[1].toObject();
    QByteArray bad;
    if (kind == "cut short")
        bad = good.left(good.size() / 2);
    else if (kind == "not JSON")
        bad = "\xff\xfe spielstand";
    else if (kind == "format 3")
        json["format"] = 3;
    else if (kind == "seat to play")
        json["seatToPlay"] = 2;
    else if (kind == "person's computer turn")
        first["computerTurn"] = true;
    else if (kind == "unknown kind" || kind == "person against the computer")
        second["player"] = QJsonObject{{"kind", kind == "unknown kind" ? "robot" : "person"},
                                       {"name", ""},
                                       {"engine", 0}};
    else if (kind == "impossible points")
        first["sheet"] = QJsonArray{99, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    else if (kind == "turns and sheet disagree")
        first["turnsPlayed"] = 5;
    else if (kind == "roll table")
        first["rollTable"] = QJsonArray{"7"};
    // Buttons that leave the resumed board stuck, or offer what its game
    // does not allow.
    if (kind == "turn 2, roll held") {
        QJsonArray sheet = first["sheet"].toArray();
        sheet[1] = 0;
        first["sheet"] = sheet;
        first["turnsPlayed"] = 2;
        first["rollsThisTurn"] = 0;
        first["rollEnabled"] = false;
        first["proposalEnabled"] = false;
    } else if (kind == "proposal before a throw") {
        first["proposalEnabled"] = true;
    } else if (kind == "computer held") {
        // At the start of a turn of its own that nothing will begin.
        QJsonArray dice;
        for (const QJsonValue& die : second["dice"].toArray()) {
            const QString place = die.toArray()[1].toString();
            dice.append(QJsonArray{die.toArray()[0], place == "t" ? "c" : place});
        }
        second["dice"] = dice;
        second["rollsThisTurn"] = 0;
        second["proposalEnabled"] = false;
        second["rollEnabled"] = false;
        second["computerTurn"] = false;
    }
    QFile::remove(path);
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    } else {
        seats[0] = first;
        seats[1] = second;
        if (kind == "no seat")
            seats = {};
        else if (kind == "seven seats")
            seats = {first, second, second, second, second, second, second};
        json["seats"] = seats;
        if (bad.isEmpty())
            bad = QJsonDocument(json).toJson();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bad);
    }

    game.messages.clear();
    if (!reason.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable("spielstand: " + reason));
    game.start();
    // One message, no question, a fresh game; the file is kept aside.
    QVERIFY(game.messages.confirmations().isEmpty());
    QCOMPARE(game.messages.messages(),
             QStringList{"Der gespeicherte Spielstand ist beschädigt und wird nicht fortgesetzt; er liegt jetzt unter "
                         + path + ".defekt."});
    QCOMPARE(game.form1()->game().turnsPlayed(), 0);
    QVERIFY(QFileInfo::exists(path + ".defekt"));
    if (!bad.isEmpty())
        QCOMPARE(readFile(path + ".defekt"), bad);  // aside as it was
    QVERIFY(!QFileInfo::exists(path));
    // The new game is kept again.
    game.form1()->ButtonWuerfelnClick(game.form1()->ButtonWuerfeln);
    QTRY_VERIFY(readKept());
}

void TestKeep::secondCopyKeepsNothing()
{
    TestApp game(TestApp::NotStarted{});
    qputenv("AppData", game.home.path().toLocal8Bit());
    resetPathCaches();
    // Another copy of the game runs on this data folder and holds its game.
    QVERIFY(QDir().mkpath(DataDir()));
    QLockFile other(keptFile() + ".inuse");
    QVERIFY(other.tryLock(0));
    QFile file(keptFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"the other copy's\": 1}");
    file.close();

    game.start();
    QVERIFY(!game.app->keeper->keeping());
    QVERIFY(game.messages.calls.isEmpty());  // no question, no box
    QVERIFY(game.form1()->StatusBar->currentMessage().contains("nicht gesichert"));
    game.form1()->ButtonWuerfelnClick(game.form1()->ButtonWuerfeln);
    game.form1()->close();
    QCOMPARE(readFile(keptFile()), QByteArray("{\"the other copy's\": 1}"));
}

void TestKeep::failedSaveIsToldOnce()
{
    TestApp game;
    TForm1* f1 = game.form1();
    {
        FullDisk full;
        // Each step's write tried while the disk is full.
        f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
        game.app->keeper->saveNow();
        f1->ImageBecherClick(1);
        game.app->keeper->saveNow();
    }
    QCOMPARE(game.messages.messages(), QStringList{"Das laufende Spiel konnte nicht gesichert werden: " + keptFile()});
    // The game goes on and is kept at the next step.
    f1->ImageGewuerfeltClick(1);
    QTRY_VERIFY(readKept());
}

namespace {

// The game as the kept file holds it, without the advisor's part.
QByteArray keptGame(const SavedGame& game)
{
    return QJsonDocument(toJson(game)).toJson(QJsonDocument::Compact);
}

// What the kept file on disk holds, as keptGame gives it.
QByteArray keptOnDisk()
{
    const std::optional<SavedGame> game = readKept();
    return game ? keptGame(*game) : QByteArray();
}

} // namespace

// A folder where the kept game's lock belongs, while it lives, and saves
// that wait this long for the lock.
class FolderAsLock {
public:
    explicit FolderAsLock(std::chrono::milliseconds wait) : m_usual(saveLockTimeout())
    {
        QDir().mkdir(path());
        setSaveLockTimeout(wait);
    }
    ~FolderAsLock() { setSaveLockTimeout(m_usual); }
    FolderAsLock(const FolderAsLock&) = delete;
    FolderAsLock& operator=(const FolderAsLock&) = delete;

    static QString path() { return keptFile() + ".lock"; }
    [[nodiscard]] bool laid() const { return QFileInfo(path()).isDir(); }
    bool remove() const { return QDir().rmdir(path()); }

private:
    std::chrono::milliseconds m_usual;
};

// A folder in the lock's place: every burst of play froze the window while
// the save waited for the lock. With a wait longer than the test may take,
// the steps go on and the newest of them reaches the file once it is free.
void TestKeep::lockInTheWayNeverHoldsTheWindow()
{
    TestApp game;
    const FolderAsLock lock(std::chrono::minutes(10));
    QVERIFY(lock.laid());
    twoThrowsTwoKept(game.form1(), [] { QCoreApplication::processEvents(); });  // each step's save begins
    QVERIFY(!QFileInfo::exists(keptFile()));  // every write still waits for the lock
    QVERIFY(game.messages.calls.isEmpty());
    const QByteArray last = keptGame(game.app->keeper->capture());

    QVERIFY(lock.remove());
    QTRY_COMPARE_WITH_TIMEOUT(keptOnDisk(), last, 30000);
    QVERIFY(game.messages.calls.isEmpty());
}

// A lock that cannot be had is told once; the game is kept when it is free
// again, without a step of play to wait for.
void TestKeep::lockInTheWayIsToldOnceAndTriedAgain()
{
    TestApp game;
    const FolderAsLock lock(std::chrono::milliseconds(50));
    QVERIFY(lock.laid());
    // Each step's write tried and failed before the next.
    twoThrowsTwoKept(game.form1(), [&game] { game.app->keeper->saveNow(); });
    QCOMPARE(game.messages.messages(),
             QStringList{"Das laufende Spiel konnte nicht gesichert werden: " + keptFile()});
    QVERIFY(!QFileInfo::exists(keptFile()));
    const QByteArray last = keptGame(game.app->keeper->capture());

    QVERIFY(lock.remove());
    QTRY_COMPARE_WITH_TIMEOUT(keptOnDisk(), last, 30000);
    QCOMPARE(game.messages.messages().size(), 1);
}

QTEST_MAIN(TestKeep)
#include "tst_keep.moc"
