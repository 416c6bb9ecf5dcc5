// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/Categories.h"
#include "core/Dice.h"
#include "core/GameRules.h"
#include "core/IniValue.h"
#include "core/RollTable.h"
#include "core/ScoreSheet.h"
#include "core/OptionLists.h"

#include <QTest>

using Faces = QList<int>;
using Sheet = std::array<int, 13>;
// Category and Sheet are column types of the data tables, and addColumn and QFETCH look them up
// through Qt's meta types. The alias also matters: spelled out, the comma in std::array<int, 13>
// would split the macro argument.
Q_DECLARE_METATYPE(Category)
Q_DECLARE_METATYPE(Sheet)

namespace {

// Returns a view that owns nothing, so the list must outlive it. The callers pass a local that
// lives until the test function ends.
std::span<const int> span(const Faces& faces)
{
    return {faces.constData(), size_t(faces.size())};
}

} // namespace

// The rules of the score sheet as pure functions: points, dice statistics,
// the roll table's drawing order and the sums.
class TestRules : public QObject {
    Q_OBJECT
private slots:
    void categoryPoints_data();
    void categoryPoints();
    void longestRun_data();
    void longestRun();
    // Has no _data partner, so it runs once.
    void rollTableDrawsTurnThenRollThenDie();
    void sums_data();
    void sums();
    void iniIntegers_data();
    void iniIntegers();
    void lowerCaptions_data();
    void lowerCaptions();
    void bonusThresholdIndex_data();
    void bonusThresholdIndex();
    void modeAndItsStoredPair_data();
    void modeAndItsStoredPair();
};

// Read together, the rows show how the demands follow the number of dice: Dreierpasch needs two
// fewer equal faces than there are dice, Viererpasch one fewer, Quintor all of them. Kleine Straße
// needs a run one shorter than the number of dice, Große Straße a run of full length. With one or
// two dice some of these hold for every throw.
void TestRules::categoryPoints_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<bool>("variant");
    QTest::addColumn<Category>("category");
    QTest::addColumn<int>("points");

    const bool on = true;
    const bool off = false;
    // The values must be streamed in column order, dice first and points last.
    auto row = [](const char* name, Faces dice, bool variant, Category c, int points) {
        QTest::newRow(name) << dice << variant << c << points;
    };
    // Five dice.
    row("22255 Dreierpasch", {2, 2, 2, 5, 5}, on, Category::ThreeOfAKind, 16);
    // A Full House has a fixed value, whereas Dreierpasch, Viererpasch and Chance give the sum of
    // all dice, here 2 + 2 + 2 + 5 + 5 = 16.
    row("22255 Full House", {2, 2, 2, 5, 5}, on, Category::FullHouse, 25);
    row("22255 Viererpasch", {2, 2, 2, 5, 5}, on, Category::FourOfAKind, 0);
    row("22255 Chance", {2, 2, 2, 5, 5}, on, Category::Chance, 16);
    row("22255 2er", {2, 2, 2, 5, 5}, on, Category::Twos, 6);
    // An upper field adds up its own face alone: two fives make 10, and the twos do not count.
    row("22255 5er", {2, 2, 2, 5, 5}, on, Category::Fives, 10);
    row("22255 6er none shown", {2, 2, 2, 5, 5}, on, Category::Sixes, 0);
    row("33333 Quintor", {3, 3, 3, 3, 3}, on, Category::FiveOfAKind, 50);
    row("33333 Viererpasch", {3, 3, 3, 3, 3}, on, Category::FourOfAKind, 15);
    row("33333 Dreierpasch", {3, 3, 3, 3, 3}, on, Category::ThreeOfAKind, 15);
    row("33333 Full House with variant", {3, 3, 3, 3, 3}, on, Category::FullHouse, 25);
    // Same dice as the row before; five equal faces pass as a Full House through the variant and
    // not otherwise.
    row("33333 Full House without variant", {3, 3, 3, 3, 3}, off, Category::FullHouse, 0);
    row("12346 Kleine Straße", {1, 2, 3, 4, 6}, on, Category::SmallStraight, 30);
    row("12346 Große Straße", {1, 2, 3, 4, 6}, on, Category::LargeStraight, 0);
    row("23456 Kleine Straße", {2, 3, 4, 5, 6}, on, Category::SmallStraight, 30);
    // The dice are listed downwards on purpose: their order must not matter.
    row("23456 Große Straße", {6, 5, 4, 3, 2}, on, Category::LargeStraight, 40);
    row("12234 repeat keeps the stretch", {1, 2, 2, 3, 4}, on, Category::SmallStraight, 30);
    // The runs are 1-2-3 and 5-6. The longer one has three values, and five dice need four.
    row("12356 no Kleine Straße", {1, 2, 3, 5, 6}, on, Category::SmallStraight, 0);
    row("44441 Full House needs two values 3+2", {4, 4, 4, 4, 1}, on, Category::FullHouse, 0);
    // Six dice.
    row("6: 444422 no Full House", {4, 4, 4, 4, 2, 2}, on, Category::FullHouse, 0);
    // Six dice split 3 + 3. Four and two, as in the row before, do not qualify.
    row("6: 444222 Full House", {4, 4, 4, 2, 2, 2}, on, Category::FullHouse, 25);
    // The sum covers the other dice too: 4 * 4 + 1 + 2 = 19.
    row("6: 444412 Dreierpasch needs four", {4, 4, 4, 4, 1, 2}, on, Category::ThreeOfAKind, 19);
    row("6: 444123 no Dreierpasch", {4, 4, 4, 1, 2, 3}, on, Category::ThreeOfAKind, 0);
    row("6: 123456 Große Straße", {1, 2, 3, 4, 5, 6}, on, Category::LargeStraight, 40);
    row("6: 666666 Quintor", {6, 6, 6, 6, 6, 6}, off, Category::FiveOfAKind, 50);
    // Four dice.
    row("4: 1166 Full House", {1, 1, 6, 6}, on, Category::FullHouse, 25);
    // Four dice need just two equal faces, and the sum is 1 + 1 + 6 + 6 = 14.
    row("4: 1166 Dreierpasch", {1, 1, 6, 6}, on, Category::ThreeOfAKind, 14);
    row("4: 1234 Große Straße", {1, 2, 3, 4}, on, Category::LargeStraight, 40);
    row("4: 1166 Viererpasch needs three", {1, 1, 6, 6}, on, Category::FourOfAKind, 0);
    // Three dice.
    row("3: 225 Full House", {2, 2, 5}, on, Category::FullHouse, 25);
    row("3: 222 Full House only with variant", {2, 2, 2}, off, Category::FullHouse, 0);
    row("3: 135 Viererpasch needs a pair", {1, 3, 5}, on, Category::FourOfAKind, 0);
    // Three dice less two leaves one, so three different faces already score their sum, 9.
    row("3: 135 Dreierpasch any throw", {1, 3, 5}, on, Category::ThreeOfAKind, 9);
    row("3: 136 Kleine Straße needs two in a row", {1, 3, 6}, on, Category::SmallStraight, 0);
    // Two dice.
    row("2: 35 Full House", {3, 5}, on, Category::FullHouse, 25);
    row("2: 35 Große Straße", {3, 5}, on, Category::LargeStraight, 0);
    // Two neighbours are a run of full length for two dice; 3 and 5 in the row before leave a gap.
    row("2: 34 Große Straße", {3, 4}, on, Category::LargeStraight, 40);
    row("2: 33 Quintor", {3, 3}, on, Category::FiveOfAKind, 50);
    row("2: 33 Full House with variant", {3, 3}, on, Category::FullHouse, 25);
    row("2: 33 Full House without variant", {3, 3}, off, Category::FullHouse, 0);
    // One die.
    row("1: 4 Dreierpasch", {4}, on, Category::ThreeOfAKind, 4);
    row("1: 4 Viererpasch", {4}, on, Category::FourOfAKind, 4);
    row("1: 4 Kleine Straße", {4}, on, Category::SmallStraight, 30);
    row("1: 4 Große Straße", {4}, on, Category::LargeStraight, 40);
    row("1: 4 Quintor", {4}, on, Category::FiveOfAKind, 50);
    row("1: 4 Chance", {4}, on, Category::Chance, 4);
    row("1: 4 Full House with variant", {4}, on, Category::FullHouse, 25);
    // One die counts as all dice equal, so its Full House depends on the variant as 33333 does.
    row("1: 4 Full House without variant", {4}, off, Category::FullHouse, 0);
}

void TestRules::categoryPoints()
{
    QFETCH(Faces, dice);
    QFETCH(bool, variant);
    QFETCH(Category, category);
    QFETCH(int, points);
    // The leading :: is needed because the test method has the same name and would hide the free
    // function.
    QCOMPARE(::categoryPoints(category, DiceCounts(span(dice)), variant), points);
    // The bold highlight of a roll uses the same condition as the points.
    if (!isUpper(category) && category != Category::Chance)
        QCOMPARE(categoryScores(category, DiceCounts(span(dice)), variant), points > 0);
}

void TestRules::longestRun_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");
    QTest::newRow("stretch 4 to 6 beats 1 to 2") << Faces{1, 2, 4, 5, 6} << 3 << 4;
    // The tie is visible in the start value alone, since both stretches have length 2. That is why
    // the tests compare start as well as length.
    QTest::newRow("equal stretches: the lower wins") << Faces{1, 2, 5, 6} << 2 << 1;
    QTest::newRow("one value") << Faces{3, 3, 3} << 1 << 3;
    QTest::newRow("all six") << Faces{6, 5, 4, 3, 2, 1} << 6 << 1;
    QTest::newRow("duplicates count once") << Faces{2, 3, 3, 4, 4} << 3 << 2;
}

void TestRules::longestRun()
{
    QFETCH(Faces, dice);
    QFETCH(int, length);
    QFETCH(int, start);
    const DiceCounts counts(span(dice));
    QCOMPARE(counts.LongestRun(), length);
    QCOMPARE(counts.LongestRunStart(), start);
}

void TestRules::rollTableDrawsTurnThenRollThenDie()
{
    // Replaying the sequence value by value must give the table in the order
    // turn, roll, die: that order is what makes a replayed game equal.
    DiceRandom random(42);
    TRollTable table;
    table.draw(random);
    // Needs its own generator with the same seed: the first one has already moved on by a whole
    // table.
    DiceRandom replay(42);
    for (int turn = 0; turn < TRollTable::kTurns; ++turn)
        for (int roll = 0; roll < TRollTable::kRolls; ++roll)
            for (int die = 0; die < TRollTable::kDice; ++die) {
                // One value must be taken for each cell. Skipping a call would shift every later
                // comparison.
                const int face = replay.nextFace();
                QVERIFY(face >= 1 && face <= 6);
                if (table.at(turn, roll, die) != face)
                    QFAIL(qPrintable(QStringLiteral("turn %1 roll %2 die %3").arg(turn).arg(roll).arg(die)));
            }
    // A different seed must give a different table; a draw that ignored its generator's state
    // would fail here.
    DiceRandom other(43);
    TRollTable second;
    second.draw(other);
    QVERIFY(!(second == table));
}

void TestRules::sums_data()
{
    QTest::addColumn<Sheet>("points");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("total");
    // 3 + 8 + 12 + 16 + 20 = 59, so the total stays without the 35.
    QTest::newRow("59 misses the bonus") << Sheet{3, 8, 12, 16, 20, 0, 0, 0, 0, 0, 0, 0, 0} << 59 << 0 << 59;
    QTest::newRow("65 gets it") << Sheet{3, 8, 12, 16, 20, 6, 0, 0, 0, 0, 0, 0, 0} << 65 << 35 << 100;
    // Exactly 63 must earn the bonus: 20 + 25 + 18 = 63 and 63 + 35 = 98.
    QTest::newRow("63 with fields free") << Sheet{0, 0, 0, 20, 25, 18, 0, 0, 0, 0, 0, 0, 0} << 63 << 35 << 98;
    QTest::newRow("lower counts only below") << Sheet{0, 0, 0, 0, 0, 0, 20, 24, 25, 30, 40, 50, 22} << 0 << 0 << 211;
}

void TestRules::sums()
{
    QFETCH(Sheet, points);
    QFETCH(int, upper);
    QFETCH(int, bonus);
    QFETCH(int, total);
    // The expected bonuses hold for the default rules; a different default threshold could change
    // the upper three rows.
    const SheetSums s = computeSums(points, TGameRules());
    QCOMPARE(s.upper, upper);
    QCOMPARE(s.bonus, bonus);
    // The left column includes the bonus, so the lower sum is what remains of the total: 100 - 65
    // - 35 = 0 in the second row.
    QCOMPARE(s.left, upper + bonus);
    QCOMPARE(s.total, total);
    QCOMPARE(s.lower, total - s.left);
}

// 99 is the fallback passed by the test, and no valid row has that value, so a fallback cannot be
// mistaken for a parsed number.
void TestRules::iniIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "1" << 1;
    QTest::newRow("negative") << "-1" << -1;
    // 1 * 16 + 10 = 26.
    QTest::newRow("hex lower") << "0x1a" << 26;
    QTest::newRow("hex upper X") << "0X10" << 16;
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("letters") << "eins" << 99;
    QTest::newRow("empty") << "" << 99;
    // The leading 1 must not be taken by itself: text that is a number only in part counts as no
    // number.
    QTest::newRow("trailing garbage") << "1e3" << 99;
    QTest::newRow("bare 0x") << "0x" << 99;
    // Does not fit into a 32-bit int, and must give the fallback, not a wrapped or clipped value.
    QTest::newRow("too large") << "99999999999" << 99;
    QTest::newRow("double sign") << "--1" << 99;
}

void TestRules::iniIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(parseIniInt(text.toStdString(), 99), value);
}

void TestRules::lowerCaptions_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<QStringList>("captions");
    // The & marks the access key. With one die the captions match the points tested above: the
    // first two categories give the face itself, the next four their fixed 25, 30, 40 and 50.
    const QStringList one = {"C&hance", "Ch&ance", "Chance &25", "Chance &30", "Chance &40", "Chance &50", "&Chance"};
    // The first two names move up by one because with six dice these categories need four and five
    // equal faces.
    const QStringList six = {"&Viererpasch", "&Fünferpasch", "&Full House", "&Kleine Straße",
                             "&Große Straße", "&Quintor", "&Chance"};
    QTest::newRow("1 die") << 1 << one;
    QTest::newRow("2 dice") << 2 << QStringList{"C&hance", "Ch&ance", "Chance &25", "Chance &30",
                                                "&Große Straße", "&Quintor", "&Chance"};
    // With three dice the first category takes any throw and the second a pair, hence "Chance" and
    // "Pasch".
    QTest::newRow("3 dice") << 3 << QStringList{"C&hance", "&Pasch", "&Full House", "&Kleine Straße",
                                                "&Große Straße", "&Quintor", "&Chance"};
    QTest::newRow("6 dice") << 6 << six;
    QTest::newRow("0 clamps to 1") << 0 << one;
    QTest::newRow("7 clamps to 6") << 7 << six;
}

void TestRules::lowerCaptions()
{
    QFETCH(int, dice);
    QFETCH(QStringList, captions);
    // Copied into a list so that one comparison covers the number of captions, their order and
    // their text.
    QStringList actual;
    for (std::string_view caption : ::lowerCaptions(dice))
        actual << QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    QCOMPARE(actual, captions);
}

void TestRules::bonusThresholdIndex_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << 21 << 0;
    QTest::newRow("default 63") << 63 << 6;
    QTest::newRow("last is 104") << 104 << 10;
    QTest::newRow("105 is not listed") << 105 << -1;
    // A value between two entries gives -1 and is not moved to the nearest one.
    QTest::newRow("between entries") << 60 << -1;
}

void TestRules::bonusThresholdIndex()
{
    QFETCH(int, threshold);
    QFETCH(int, position);
    QCOMPARE(::bonusThresholdIndex(threshold), position);
    // Checks the way back from position to threshold. The guard matters: -1 cast to size_t would
    // be a huge index.
    if (position >= 0)
        QCOMPARE(BonusThresholds[size_t(position)], threshold);
}

void TestRules::modeAndItsStoredPair_data()
{
    // The mode travels as int, so GameMode needs no meta type declaration.
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<int>("computerPlays");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stored");  // the pair is what the mode stores
    QTest::newRow("one player") << 1 << 0 << int(GameMode::OnePlayer) << true;
    QTest::newRow("against the computer") << 2 << 1 << int(GameMode::AgainstComputer) << true;
    QTest::newRow("two players") << 2 << 0 << int(GameMode::TwoPlayers) << true;
    QTest::newRow("demo") << 1 << 1 << int(GameMode::Demo) << true;
    // Equal numbers are the demo, whatever they are.
    QTest::newRow("2 and 2") << 2 << 2 << int(GameMode::Demo) << false;
    // Reads as one player, but that mode is stored as 1 and 0, so the pair does not survive the
    // round trip.
    QTest::newRow("0 and 1") << 0 << 1 << int(GameMode::OnePlayer) << false;
}

void TestRules::modeAndItsStoredPair()
{
    QFETCH(int, playerCount);
    QFETCH(int, computerPlays);
    QFETCH(int, mode);
    QFETCH(bool, stored);
    TGameRules rules;
    rules.PlayerCount = playerCount;
    rules.ComputerPlays = computerPlays;
    QCOMPARE(int(rules.mode()), mode);
    // A fresh object, so the pair compared below cannot come from the fields set by hand above.
    TGameRules again;
    again.setMode(rules.mode());
    QCOMPARE(again.mode(), rules.mode());
    // Compared with the flag in both directions: a pair marked false must come back changed. 2 and
    // 2 reads as the demo and returns as 1 and 1.
    QCOMPARE(again.PlayerCount == playerCount && again.ComputerPlays == computerPlays, stored);
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
