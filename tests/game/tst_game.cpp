// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// The game without its windows: whole games at every table the modes set,
// under every dice count; every decision the rules refuse; the computer's
// paced turn; the perfect player on rules the old query never covered.
#include "game/SeatGame.h"
#include "game/Strategy.h"
#include "game/Table.h"
#include "support/EnvGuard.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the table and the single seat's game through the same decisions a view would make, with
// fixed seeds so that a run can be repeated. The helpers build rules and seats and let a strategy
// play a person's turns, and the tests then compare sheets, refusals, signals and saved values.
// Most tests switch automatic play off, so that the computer moves when the test calls for it; the
// paced tests let the event loop run its steps instead. Tests of the perfect player must prepare
// the engine for their rules first, or its seat falls back to the simpler strategy.
TGameRules rulesOf(int dice, int rolls, GameMode mode = GameMode::OnePlayer)
{
    TGameRules rules;
    rules.DiceCount = dice;
    rules.RollsPerTurn = rolls;
    rules.setMode(mode);
    return rules;
}

// The mode decides how many seats there are and of which kind. Names count from one, because the
// size is read before the new seat is added. The engine index is the same for the whole table: 0
// here, 1 in the tests that seat the perfect player.
std::vector<SeatPlayer> playersFor(GameMode mode, int engine = 0)
{
    std::vector<SeatPlayer> players;
    for (SeatKind kind : seatKinds(mode))
        players.push_back({kind, QStringLiteral("Seat %1").arg(players.size() + 1), engine});
    return players;
}

// A person's turn as a view would carry it out: the strategy's moves turned
// into the table's decisions, die by die.
bool playPersonTurn(Table& table, int seat, const Strategy& strategy)
{
    // The count of finished turns goes up with an entry, so comparing with this value tells when
    // the turn has ended.
    const int turn = table.game(seat).turnsPlayed();
    // The guard ends the loop for a strategy that goes on choosing dice and makes no entry; the
    // longest turn in these tests has ten throws.
    for (int guard = 0; guard < 40 && table.game(seat).turnsPlayed() == turn; ++guard) {
        // A refused throw is fine once the turn has had one: no throws may be left or the cup may
        // be empty, and the strategy can still choose an entry. Without a first throw there is
        // nothing to decide on, so the turn has stalled.
        if (table.throwDice(seat) != Refusal::None && table.game(seat).throwsThisTurn() == 0)
            return false;
        const std::optional<Move> move = strategy.decide(table.game(seat));
        if (!move)
            return false;
        if (move->onTable)
            for (int slot = 1; slot <= table.rules().DiceCount; ++slot) {
                // The move lists the dice from index 0 while the table counts slots from 1, so
                // slot 3 is read from index 2.
                const bool wanted = (*move->onTable)[std::size_t(slot - 1)];
                const DiePlace place = table.game(seat).die(slot).place;
                // Only differences become decisions. Keeping a die that already lies on the table
                // is refused with NotInCup, and that would be taken for a stall here.
                if (wanted && place == DiePlace::Cup && table.keep(seat, slot) != Refusal::None)
                    return false;
                if (!wanted && place == DiePlace::Table && table.putBack(seat, slot) != Refusal::None)
                    return false;
            }
        if (move->fill && table.fill(seat, *move->fill) != Refusal::None)
            return false;
    }
    // This is false as well when the guard ran out, and when more than one turn was counted for
    // the seat.
    return table.game(seat).turnsPlayed() == turn + 1;
}

// Plays the table to its end; false when a seat stalled.
bool playToEnd(Table& table, const Strategy& personPlay)
{
    // The bound turns a seat that makes no progress into a failed test rather than an endless
    // loop. It leaves ample room: two seats with thirteen entries each need at most 26 passes.
    for (int guard = 0; guard < 200 && !table.isOver(); ++guard) {
        const int seat = table.seatToPlay();
        // One call plays on for as long as computer seats are next: it comes back after one turn
        // against a person, and ends a whole demo game.
        if (table.player(seat).kind == SeatKind::Computer)
            table.playComputerTurns();
        else if (!playPersonTurn(table, seat, personPlay))
            return false;
    }
    return table.isOver();
}

} // namespace

// Qt Test stores the row values through Qt's metatype system, so the enums used as columns are
// made known to it. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GameMode)
Q_DECLARE_METATYPE(Refusal)

class TestGame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeGamesInEveryModeAndDiceCount_data();
    void wholeGamesInEveryModeAndDiceCount();
    void refusedDecisionsChangeNothing_data();
    void refusedDecisionsChangeNothing();
    void rulesChangeMidGameKeepTheSheet();
    void theRunsRulesAreFollowedOnEveryRead();
    void rankingSharesTiedPlaces();
    void keptValuesRestoreTheTableExactly();
    void keptThrowsPastALoweredLimit();
    void computerTurnIsPacedStepByStep();
    void computerEndsATurnItCannotThrowIn_data();
    void computerEndsATurnItCannotThrowIn();
    void perfectPlayerPlaysEveryRuleSet_data();
    void perfectPlayerPlaysEveryRuleSet();
    void perfectPlayerBeatsRulesOfThumbOnTheSameThrows();
    void perfectPlayerFallsBackWithoutItsTable();

private:
    // Has to stay the first member: members are built in the order they are declared, and both
    // guards take their paths from this folder. They are destroyed in reverse, so the folder
    // outlives them.
    QTemporaryDir m_dir;
    const EnvGuard m_table{"QUINTOR_RESTGEWINN", QFile::encodeName(m_dir.filePath("restgewinn.bin"))};
    const EnvGuard m_home{"HOME", QFile::encodeName(m_dir.filePath("home"))};
    const PiMalDaumenStrategy m_pi;
    const PerfectStrategy m_perfect{&QuintorChoices};
};

void TestGame::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the other tests, so none of them works with
    // paths in a folder that could not be made.
    QVERIFY(m_dir.isValid());
}

void TestGame::wholeGamesInEveryModeAndDiceCount_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    const std::pair<GameMode, const char*> modes[] = {{GameMode::OnePlayer, "one player"},
                                                      {GameMode::AgainstComputer, "against the computer"},
                                                      {GameMode::TwoPlayers, "two players"},
                                                      {GameMode::Demo, "demo"}};
    // Four modes, six dice counts and three throw limits make 72 whole games, with the lowest and
    // highest dice counts the tests use among them.
    for (const auto& [mode, name] : modes)
        for (int dice = 1; dice <= 6; ++dice)
            for (int rolls : {1, 3, 10})
                QTest::addRow("%s, %d dice, %d throws", name, dice, rolls) << mode << dice << rolls;
}

void TestGame::wholeGamesInEveryModeAndDiceCount()
{
    QFETCH(GameMode, mode);
    QFETCH(int, dice);
    QFETCH(int, rolls);

    Table table(rulesOf(dice, rolls, mode));
    table.setStrategies(&m_pi, nullptr);
    // With automatic play off, a computer seat waits until playToEnd calls for its turn, so no
    // game depends on a timer.
    table.setAutoPlay(false);
    // Each pair of dice and throws gets its own seed: 5 dice with 3 throws add 53, 1 die with 10
    // throws adds 20. The modes share the seeds.
    DiceRandom random(20270104u + unsigned(dice * 10 + rolls));
    std::vector<int> order;
    // Both listeners are attached before the seats are filled, so a signal sent from the start of
    // the game on is counted.
    connect(&table, &Table::categoryFilled, &table, [&](int seat) { order.push_back(seat); });
    QSignalSpy over(&table, &Table::gameOver);
    table.seatPlayers(playersFor(mode), random);

    QVERIFY(playToEnd(table, m_pi));
    QCOMPARE(over.count(), 1);
    // One turn each, in seat order, thirteen rounds.
    const int seats = table.seatCount();
    QCOMPARE(int(order.size()), seats * kCategoryCount);
    // With two seats, entry 0 belongs to seat 0, entry 1 to seat 1 and entry 5 to seat 1 again. A
    // seat that played twice in a row would shift the rest.
    for (std::size_t i = 0; i < order.size(); ++i)
        QCOMPARE(order[i], int(i) % seats);

    std::vector<int> totals;
    for (int s = 0; s < seats; ++s) {
        const SeatGame& game = table.game(s);
        QVERIFY(game.isOver());
        for (Category c : kAllCategories)
            QVERIFY(!game.isFree(c));
        // Each entry is what that turn's dice gave: replaying the history on
        // a fresh game reaches the same sheet.
        SeatGame again(table.rules());
        // The fresh game starts from the same roll table, so the same decisions meet the same
        // faces.
        again.start(game.rollTable());
        for (const Decision& d : game.history()) {
            const Refusal r = d.kind == Decision::Kind::Throw   ? again.throwDice()
                : d.kind == Decision::Kind::Keep                ? again.keep(d.slot)
                : d.kind == Decision::Kind::PutBack             ? again.putBack(d.slot)
                                                                : again.fill(d.category);
            // The history has to hold accepted decisions and their full order; a missing keep or a
            // recorded refusal would make a later step fail here.
            QCOMPARE(r, Refusal::None);
            // The points are compared right at the entry, so a mismatch shows at the turn that
            // caused it and not just in the final sheet.
            if (d.kind == Decision::Kind::Fill)
                QCOMPARE(*again.entry(d.category), d.points);
        }
        QCOMPARE(again.sheet(), game.sheet());
        QVERIFY(game.sums().total >= 0);
        totals.push_back(game.sums().total);
    }

    // The replay throws the same dice, so the same strategy plays the same game.
    table.replay();
    QVERIFY(playToEnd(table, m_pi));
    for (int s = 0; s < seats; ++s)
        QCOMPARE(table.game(s).sums().total, totals[std::size_t(s)]);
}

void TestGame::refusedDecisionsChangeNothing_data()
{
    QTest::addColumn<QString>("setup");     // decisions taken before: t throw, k<slot>, f fill Chance
    QTest::addColumn<QString>("decision");  // t, k<slot>, p<slot>, f<category index>, o (the other seat)
    QTest::addColumn<Refusal>("refusal");

    QTest::newRow("keep before the turn's throw") << "" << "k1" << Refusal::NotThrown;
    QTest::newRow("fill before the turn's throw") << "" << "f12" << Refusal::NotThrown;
    // A throw leaves the dice in the cup until they are kept, so die 2 is not on the table yet.
    QTest::newRow("put back a die in the cup") << "t" << "p2" << Refusal::NotOnTable;
    QTest::newRow("keep a kept die") << "t k2" << "k2" << Refusal::NotInCup;
    // The game has five dice. Slot 6 exists but is out of play, slot 7 does not exist at all, and
    // both get the same refusal.
    QTest::newRow("keep the out-of-play sixth die") << "t" << "k6" << Refusal::NoSuchDie;
    QTest::newRow("keep a die that does not exist") << "t" << "k7" << Refusal::NoSuchDie;
    QTest::newRow("throw past the turn's throws") << "t t t" << "t" << Refusal::NoThrowLeft;
    // Two throws are still left here, so the refusal comes from the empty cup and not from the
    // limit.
    QTest::newRow("throw with every die kept") << "t k1 k2 k3 k4 k5" << "t" << Refusal::CupEmpty;
    // The lone f fills Chance, which is also index 12. The second t is needed because the entry
    // ended the turn; without it the answer would be NotThrown.
    QTest::newRow("fill a filled category") << "t f t" << "f12" << Refusal::CategoryFilled;
    QTest::newRow("a person's throw on the computer's seat") << "" << "o" << Refusal::NotYourTurn;
}

void TestGame::refusedDecisionsChangeNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, decision);
    QFETCH(Refusal, refusal);

    Table table(rulesOf(5, 3, GameMode::AgainstComputer));
    DiceRandom random(7);
    table.setStrategies(&m_pi);
    table.setAutoPlay(false);
    table.seatPlayers(playersFor(GameMode::AgainstComputer), random);
    auto take = [&](const QString& step, int seat) {
        // A step of one letter gives 0 here, which is also a valid category index. That is why the
        // case for f looks at the length of the step.
        const int arg = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 't': return table.throwDice(seat);
        case 'k': return table.keep(seat, arg);
        case 'p': return table.putBack(seat, arg);
        case 'f': return step.size() == 1 ? table.fill(seat, Category::Chance)
                                          : table.fill(seat, kAllCategories[std::size_t(arg)]);
        case 'o': return table.throwDice(1 - seat);
        }
        return Refusal::None;
    };
    int seat = 0;
    for (const QString& step : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The setup has to succeed step by step, or the refusal tested below could come from a
        // different state than the row describes.
        QCOMPARE(take(step, seat), Refusal::None);
        // After a fill the computer plays a turn, and the person goes on.
        if (step == QLatin1String("f")) {
            QCOMPARE(table.seatToPlay(), 1);
            table.playComputerTurns();
            QCOMPARE(table.game(1).turnsPlayed(), 1);
        }
    }
    // This has to be a copy. A reference would follow the table's own game, and the comparison
    // below would compare it with itself.
    const SeatGame before = table.game(seat);
    // The spy starts after the setup, so it counts just the signals of the refused decision, of
    // which there must be none.
    QSignalSpy changed(&table, &Table::seatChanged);
    QCOMPARE(take(decision, seat), refusal);
    QVERIFY(table.game(seat) == before);
    QCOMPARE(changed.count(), 0);
}

void TestGame::rulesChangeMidGameKeepTheSheet()
{
    Table table(rulesOf(5, 3));
    DiceRandom random(11);
    table.seatPlayers(playersFor(GameMode::OnePlayer), random);
    // One finished turn puts an entry on the sheet; the throw and the keep after it leave a second
    // turn half played, so the change of rules meets both.
    QVERIFY(playPersonTurn(table, 0, m_pi));
    QCOMPARE(table.throwDice(0), Refusal::None);
    QCOMPARE(table.keep(0, 2), Refusal::None);
    const auto sheet = table.game(0).sheet();

    table.setRules(rulesOf(6, 10));
    // The reference stays in use after the second setRules, so the table has to change the seat's
    // game in place and not replace it with another object.
    const SeatGame& game = table.game(0);
    QCOMPARE(game.sheet(), sheet);
    QCOMPARE(game.throwsThisTurn(), 1);
    QCOMPARE(game.die(6).place, DiePlace::Cup);  // a die entering play comes into the cup
    QCOMPARE(game.die(2).place, DiePlace::Table);
    // The throw already made still counts against the new limit: 10 - 1 = 9.
    QCOMPARE(game.throwsLeft(), 9);

    table.setRules(rulesOf(1, 1));
    // Going down to one die takes die 2 out of play although it was lying on the table.
    QCOMPARE(game.die(2).place, DiePlace::Out);
    QCOMPARE(game.die(6).place, DiePlace::Out);
    // One throw was made and one is now allowed, so the turn can do nothing more than make an
    // entry.
    QCOMPARE(table.throwDice(0), Refusal::NoThrowLeft);
    QCOMPARE(table.keep(0, 2), Refusal::NoSuchDie);
    // The first turn may have used Chance. It filled a single category, so ThreeOfAKind is free in
    // that case.
    const Category chance = game.isFree(Category::Chance) ? Category::Chance : Category::ThreeOfAKind;
    QCOMPARE(table.fill(0, chance), Refusal::None);
    QCOMPARE(*game.entry(chance), game.die(1).face);  // with one die every lower category is a Chance
}

void TestGame::theRunsRulesAreFollowedOnEveryRead()
{
    // The options and the tests change the run's rules in place: no seat
    // plays by an old copy, whichever way it is reached next.
    TGameRules run = rulesOf(5, 3);
    Table table(run);
    // The table gets the address of these rules, so they have to outlive it; being declared first,
    // they are destroyed last.
    table.followRules(&run);
    DiceRandom random(8);
    table.seatPlayers(playersFor(GameMode::OnePlayer), random);
    QCOMPARE(table.throwDice(0), Refusal::None);
    // Nothing tells the table about this change. One throw has been made, so with the limit at 1
    // the next read must already find none left.
    run.RollsPerTurn = 1;
    QCOMPARE(table.whyNotThrow(0), Refusal::NoThrowLeft);
    run.DiceCount = 6;
    QCOMPARE(table.game(0).die(6).place, DiePlace::Cup);
    QCOMPARE(table.rules().DiceCount, 6);
    SavedGame saved;
    // Saving is a way of reading the rules too, and must not write the three throws the table was
    // built with.
    table.saveInto(saved);
    QCOMPARE(saved.rules.RollsPerTurn, 1);
}

void TestGame::rankingSharesTiedPlaces()
{
    // Totals go from high to low, and equal ones share a place and stay in seat order. Both seats
    // with 241 are second, so the two with 200 are fourth and the last is sixth: as many places
    // are skipped as seats shared one.
    const std::vector<Standing> standings = rank({200, 241, 241, 150, 200, 300});
    const std::vector<std::pair<int, int>> expected = {{5, 1}, {1, 2}, {2, 2}, {0, 4}, {4, 4}, {3, 6}};
    QCOMPARE(int(standings.size()), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(standings[i].seat, expected[i].first);
        QCOMPARE(standings[i].place, expected[i].second);
    }
}

void TestGame::keptValuesRestoreTheTableExactly()
{
    Table table(rulesOf(5, 3, GameMode::AgainstComputer));
    table.setStrategies(&m_pi, nullptr);
    table.setAutoPlay(false);
    DiceRandom random(99);
    table.seatPlayers(playersFor(GameMode::AgainstComputer), random);
    for (int turn = 0; turn < 4; ++turn) {
        QVERIFY(playPersonTurn(table, 0, m_pi));
        table.playComputerTurns();
    }
    // The game is saved in the middle of a turn, with one throw made and one die on the table, so
    // the restored table must bring back more than the filled sheets.
    QCOMPARE(table.throwDice(0), Refusal::None);
    QCOMPARE(table.keep(0, 3), Refusal::None);

    SavedGame saved;
    table.saveInto(saved);
    // This table has default rules and no seats, so the seats, their kinds and the turn checked
    // below have to come from the saved game. Strategies and automatic play are set by hand.
    Table again(TGameRules{});
    again.setStrategies(&m_pi, nullptr);
    again.setAutoPlay(false);
    again.restore(saved);
    QCOMPARE(again.seatCount(), 2);
    QCOMPARE(again.player(1).kind, SeatKind::Computer);
    QCOMPARE(again.seatToPlay(), 0);
    for (int s = 0; s < 2; ++s) {
        SavedBoard a;
        SavedBoard b;
        table.game(s).saveInto(a);
        again.game(s).saveInto(b);
        QVERIFY(a == b);
    }
    // Both go on alike to the end.
    QVERIFY(playToEnd(table, m_pi));
    // Reaching the same sheets takes the same throws from here on, so the dice still to come have
    // to be part of what was saved.
    QVERIFY(playToEnd(again, m_pi));
    for (int s = 0; s < 2; ++s)
        QCOMPARE(again.game(s).sheet(), table.game(s).sheet());
}

void TestGame::keptThrowsPastALoweredLimit()
{
    // Three throws made, then the options allow one: play reaches it, so a
    // kept game holds it and the turn still ends with an entry.
    SeatGame game(rulesOf(5, 3));
    DiceRandom random(4);
    TRollTable rolls;
    rolls.draw(random);
    game.start(rolls);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(game.throwDice(), Refusal::None);
    // The game now has three throws made under a limit of one, a state that throwing alone cannot
    // reach.
    game.setRules(rulesOf(5, 1));
    SavedBoard board;
    game.saveInto(board);
    // Restoring must not cut the three throws down to the limit of one, or the board saved again
    // would differ from the first.
    SeatGame again = SeatGame::restored(rulesOf(5, 1), board);
    SavedBoard back;
    again.saveInto(back);
    QVERIFY(back == board);
    QCOMPARE(again.throwsThisTurn(), 3);
    QCOMPARE(again.throwDice(), Refusal::NoThrowLeft);
    QCOMPARE(again.fill(Category::Chance), Refusal::None);
}

void TestGame::computerTurnIsPacedStepByStep()
{
    Table table(rulesOf(5, 3, GameMode::AgainstComputer));
    table.setStrategies(&m_pi, nullptr);
    // Even with no delay the later steps wait for the event loop. The checks directly after the
    // person's turn therefore see just the first step.
    table.setStepInterval(0);
    DiceRandom random(5);
    table.seatPlayers(playersFor(GameMode::AgainstComputer), random);
    QStringList steps;
    connect(&table, &Table::diceThrown, &table, [&](int seat) { steps << QStringLiteral("throw %1").arg(seat); });
    connect(&table, &Table::moveDecided, &table, [&](int seat) { steps << QStringLiteral("decide %1").arg(seat); });
    connect(&table, &Table::turnPassed, &table, [&](int seat) { steps << QStringLiteral("turn %1").arg(seat); });

    QVERIFY(playPersonTurn(table, 0, m_pi));
    // The computer's turn begins inside the person's entry with its first
    // step; the rest runs on the timer.
    QCOMPARE(table.seatToPlay(), 1);
    QVERIFY(table.computerPlaying());
    QCOMPARE(table.game(1).throwsThisTurn(), 1);
    QCOMPARE(table.game(1).turnsPlayed(), 0);
    // The person waits for it.
    QCOMPARE(table.throwDice(0), Refusal::NotYourTurn);
    // This runs the event loop until the timer steps have brought the turn back; a plain
    // comparison would look before they ran.
    QTRY_COMPARE(table.seatToPlay(), 0);
    QCOMPARE(table.game(1).turnsPlayed(), 1);
    // Throws and choices alternate, and the turn comes back to the person.
    const int first = int(steps.indexOf(QStringLiteral("turn 1")));
    QVERIFY(first >= 0);
    QCOMPARE(steps.at(first + 1), QStringLiteral("throw 1"));
    QCOMPARE(steps.at(first + 2), QStringLiteral("decide 1"));
    QCOMPARE(steps.last(), QStringLiteral("turn 0"));
    // Counted from the pass to seat 1, odd distances are throws and even ones are choices: 1
    // throw, 2 choice, 3 throw. The last element is the pass back and is left out.
    for (int i = first + 1; i < steps.size() - 1; ++i)
        QCOMPARE(steps.at(i).startsWith(QLatin1String("throw")), (i - first) % 2 == 1);
    // Out of turn, the person's seat refuses; the computer's refuses a person.
    QVERIFY(!table.computerPlaying());
    QCOMPARE(table.throwDice(1), Refusal::NotYourTurn);
}

void TestGame::computerEndsATurnItCannotThrowIn_data()
{
    QTest::addColumn<int>("thrown");   // throws made before the computer takes the seat
    QTest::addColumn<int>("limit");    // the throws a turn has then
    QTest::addColumn<QString>("lie");  // where the dice lie: c cup, t table
    QTest::newRow("its throws used up") << 3 << 3 << "ccccc";
    // Two throws are made and one is allowed, so a check for exactly the limit would miss this
    // case.
    QTest::newRow("the limit lowered below its throws") << 2 << 1 << "ctccc";
    // Two throws are left, but with no die in the cup the computer has to make an entry without
    // throwing.
    QTest::newRow("every die kept") << 1 << 3 << "ttttt";
}

void TestGame::computerEndsATurnItCannotThrowIn()
{
    QFETCH(int, thrown);
    QFETCH(int, limit);
    QFETCH(QString, lie);
    TGameRules run = rulesOf(5, 3, GameMode::AgainstComputer);
    Table table(run);
    table.followRules(&run);
    table.setStrategies(&m_pi);
    table.setAutoPlay(false);
    table.setStepInterval(0);
    DiceRandom random(12);
    table.seatPlayers(playersFor(GameMode::AgainstComputer), random);
    SavedBoard state;
    // The computer's own board is taken out, changed and put back, so everything but the throws
    // and the places of the dice stays valid.
    table.game(1).saveInto(state);
    state.rollsThisTurn = thrown;
    for (int i = 0; i < 5; ++i)
        state.dice[std::size_t(i)].place = lie.at(i) == QLatin1Char('t') ? DiePlace::Table : DiePlace::Cup;
    table.setGame(1, SeatGame::restored(run, state));
    // The limit drops after the seat has been set, through the rules the table follows, so the
    // computer has to read it when its turn begins.
    run.RollsPerTurn = limit;

    table.askComputerTurn(1);
    // A computer that kept waiting for a throw it cannot make would run into the timeout. The turn
    // count below shows that it did play, since a turn that never began would pass this line too.
    QTRY_VERIFY_WITH_TIMEOUT(!table.computerPlaying(), 2000);
    QCOMPARE(table.game(1).turnsPlayed(), 1);
    QCOMPARE(table.throwDice(0), Refusal::None);  // the person plays on
}

void TestGame::perfectPlayerPlaysEveryRuleSet_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::newRow("1 die, 1 throw") << 1 << 1;
    QTest::newRow("3 dice, 10 throws") << 3 << 10;
    QTest::newRow("6 dice, 10 throws") << 6 << 10;
}

void TestGame::perfectPlayerPlaysEveryRuleSet()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    const TGameRules rules = rulesOf(dice, rolls, GameMode::Demo);
    const QuintorRules engine = engineRules(rules);
    // The preparation has to come before the game: without it the strategy has no answer, and the
    // seat falls back.
    QCOMPARE(QuintorPrepare(&engine, nullptr, nullptr, nullptr), QUINTOR_OK);

    Table table(rules);
    // The second argument finds the strategy for a seat's engine. The seats are made with engine 1
    // below, and both strategies are members, so they outlive the table.
    table.setStrategies(&m_pi, [this](int) { return &m_perfect; });
    table.setAutoPlay(false);
    DiceRandom random(3);
    table.seatPlayers(playersFor(GameMode::Demo, 1), random);
    QVERIFY(playToEnd(table, m_pi));
    // A fallback would finish the game as well, so reaching the end does not prove that the
    // perfect player made the moves.
    QVERIFY(!table.fellBack(0));
}

void TestGame::perfectPlayerBeatsRulesOfThumbOnTheSameThrows()
{
    const TGameRules rules = rulesOf(5, 3, GameMode::Demo);
    const QuintorRules engine = engineRules(rules);
    QCOMPARE(QuintorPrepare(&engine, nullptr, nullptr, nullptr), QUINTOR_OK);
    // Paired on the same throws, 300 games: the means are 246 and 226 with a
    // spread of the difference near 35, so the margin of 10 lies past five
    // standard errors.
    double difference = 0;
    constexpr int kGames = 300;
    DiceRandom random(20270104u);
    for (int g = 0; g < kGames; ++g) {
        TRollTable rolls;
        // The throws are drawn once per game, outside the inner loop, so both strategies meet the
        // same dice and the luck they share drops out of the difference.
        rolls.draw(random);
        int totals[2] = {};
        for (int engineIndex : {0, 1}) {
            SeatGame game(rules);
            game.start(rolls);
            // The cast gives both branches one common type, so the reference binds to the member
            // itself, whichever is chosen.
            const Strategy& strategy = engineIndex == 0 ? static_cast<const Strategy&>(m_pi) : m_perfect;
            while (!game.isOver()) {
                // The throw must succeed on each pass, so a strategy may neither keep all the dice
                // without making an entry nor ask for more throws than the turn has.
                QCOMPARE(game.throwDice(), Refusal::None);
                const std::optional<Move> move = strategy.decide(game);
                QVERIFY(move);
                QCOMPARE(applyMove(game, *move), Refusal::None);
            }
            totals[engineIndex] = game.sums().total;
        }
        difference += totals[1] - totals[0];
    }
    // With 300 games the standard error is 35 / sqrt(300), about 2. The expected difference is 246
    // - 226 = 20, which lies 10 above the limit.
    QVERIFY2(difference / kGames > 10, qPrintable(QString::number(difference / kGames)));
}

void TestGame::perfectPlayerFallsBackWithoutItsTable()
{
    // A rule set nobody prepared: the engine cannot answer, and Pi mal
    // Daumen plays the seat's game to its end.
    TGameRules rules = rulesOf(4, 2, GameMode::Demo);
    // The rules must differ from those prepared by the other tests, which use 1, 3, 5 and 6 dice;
    // a table left over from one of them could otherwise answer.
    rules.BonusThreshold = 41;
    Table table(rules);
    table.setStrategies(&m_pi, [this](int) { return &m_perfect; });
    table.setAutoPlay(false);
    DiceRandom random(1);
    table.seatPlayers(playersFor(GameMode::Demo, 1), random);
    // Both demo seats belong to the computer, so this one call has to play the whole game even
    // though the engine gives no moves.
    table.playComputerTurns();
    QVERIFY(table.isOver());
    QVERIFY(table.fellBack(0));
}

// The application object made here has no window system but does have the event loop, which the
// timer steps of the paced turns need.
QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
