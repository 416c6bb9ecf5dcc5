// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/Categories.h"
#include "core/GameRules.h"
#include "core/PiMalDaumen.h"
#include "core/RollTable.h"

#include <QTest>

#include <algorithm>

using Faces = QList<int>;
using Sheet = std::array<int, kCategoryCount>;  // points in sheet order, Free when empty

namespace {

// Negative because 0 is a real result here: a struck category holds 0 points and is filled, not
// empty.
constexpr int Free = -1;

Sheet freeSheet()
{
    // A plain std::array of int starts with indeterminate values, so the fill must come before any
    // read.
    Sheet s;
    s.fill(Free);
    return s;
}

// Filled upper fields hold their par of three dice, so that the par sum stays
// 63 unless a row sets a field itself; filled lower fields hold 0.
int parPoints(Category c)
{
    return isUpper(c) ? 3 * faceOf(c) : 0;
}

Sheet sheetWithFilled(std::initializer_list<Category> filled)
{
    Sheet s = freeSheet();
    for (Category c : filled)
        s[index(c)] = parPoints(c);
    return s;
}

// The complement of sheetWithFilled: the list names what stays empty. An empty list therefore
// gives a completely filled sheet, which the row "every category filled" relies on.
Sheet sheetWithFree(std::initializer_list<Category> free)
{
    Sheet s = freeSheet();
    for (Category c : kAllCategories)
        if (std::find(free.begin(), free.end(), c) == free.end())
            s[index(c)] = parPoints(c);
    return s;
}

// The sheet comes in by value, so the caller's copy stays as it was and a temporary such as
// freeSheet() can be passed.
Sheet withPoints(Sheet s, Category c, int points)
{
    s[index(c)] = points;
    return s;
}

// One call of the engine: the dice in play (their number is DiceCount), the
// sheet, the roll counters and the rules that the decision reads.
struct Setup {
    // The rows below use designated initializers, which must follow the declaration order. Moving
    // a member means reordering those rows; a new member needs a default so that existing rows can
    // leave it out.
    Faces dice;
    Sheet sheet = freeSheet();
    // Counts the rolls already made, the current one included: 3 of 3 means none is left.
    int rolls = 1;
    int rollsPerTurn = 3;
    int bonusThreshold = 63;
    bool quintorIsFullHouse = true;
    bool keptBefore = false;  // every die on the table from an earlier roll
};

PiMalDaumenView viewOf(const Setup& setup)
{
    PiMalDaumenView view;
    // Slots out of play keep a stale face that must never be counted.
    view.faces.fill(6);
    for (int i = 0; i < setup.dice.size(); ++i) {
        view.faces[i] = setup.dice[i];
        view.inCup[i] = !setup.keptBefore;
    }
    // The sentinel is translated here. Without this step a free category would reach the engine as
    // a filled one worth -1 points.
    for (int c = 0; c < kCategoryCount; ++c)
        view.sheet[c] = setup.sheet[c] == Free ? PiMalDaumenView::Field{}
                                               : PiMalDaumenView::Field{false, setup.sheet[c]};
    view.rollsThisTurn = setup.rolls;
    return view;
}

// DiceCount comes from the same list that viewOf copies, so the rules and the view cannot disagree
// about the number of dice. Rules not set here keep their defaults.
TGameRules rulesOf(const Setup& setup)
{
    TGameRules rules;
    rules.DiceCount = int(setup.dice.size());
    rules.RollsPerTurn = setup.rollsPerTurn;
    rules.BonusThreshold = setup.bonusThreshold;
    rules.QuintorIsFullHouse = setup.quintorIsFullHouse;
    return rules;
}

// The kept dice as their faces in die order, '.' for a die left in the cup;
// empty when the engine made no keep decision.
QString keepPattern(const PiMalDaumenMove& move, const PiMalDaumenView& view, int diceCount)
{
    QString pattern;
    // An absent decision gives "", while a decision to throw everything gives "....." for five
    // dice; the rows depend on that difference. Keeping dice 2 and 3 of 2 2 5 5 6 gives "..55.".
    if (move.onTable)
        for (int i = 0; i < diceCount; ++i)
            pattern += (*move.onTable)[i] ? QChar(u'0' + view.faces[i]) : QChar(u'.');
    return pattern;
}

QString entryLabel(const PiMalDaumenMove& move)
{
    // The null QString returned here compares equal to the empty string that a row expects when
    // nothing is entered.
    if (!move.entry)
        return {};
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    const std::string_view label = categoryLabel(*move.entry);
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

} // namespace

// Stands outside the anonymous namespace because the macro specializes a Qt template in the global
// one. The "setup" column and its QFETCH need it.
Q_DECLARE_METATYPE(Setup)

// "Pi mal Daumen" as a pure decision: which dice it keeps and which category
// it fills for a given board.
class TestPiMalDaumen : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then decision()
    // runs once for each row.
    void decision_data();
    void decision();
    void entriesOnlyFreeCategoriesAndOnlyWhenTheGateOpens();
};

void TestPiMalDaumen::decision_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("entry");
    // Values are streamed in the order of the addColumn calls above; a new column needs its value
    // at the matching place. The expected texts go through fromUtf8 because labels such as "Große
    // Straße" are not plain ASCII.
    auto row = [](const char* name, const Setup& setup, const char* keep, const char* entry) {
        QTest::newRow(name) << setup << QString::fromUtf8(keep) << QString::fromUtf8(entry);
    };
    using C = Category;
    const Faces lowStraight{1, 2, 3, 4, 6};
    const Faces twoPairs{2, 2, 5, 5, 6};
    // With every field free the projection is 63. One 1 is 2 points short of its par of 3, and two
    // 2s are 2 short of their par of 6, so either entry leads to 61. The bonus rows further down
    // turn on that number.
    const Faces twoTwos{1, 2, 2, 5, 6};  // 1er and 2er project equally
    const Sheet allUpperFilled =
        sheetWithFilled({C::Ones, C::Twos, C::Threes, C::Fours, C::Fives, C::Sixes});
    const Sheet noThreesOrKinds = sheetWithFilled({C::Threes, C::ThreeOfAKind, C::FourOfAKind, C::FiveOfAKind});
    // Only 1er and Chance free, 2er to 6er with one die each: par sum 23.
    Sheet oneDieEach = sheetWithFree({C::Ones, C::Chance});
    // Replaces the par values by one die each: 2 + 3 + 4 + 5 + 6 = 20, and the free 1er adds its
    // par of 3.
    for (Category c : {C::Twos, C::Threes, C::Fours, C::Fives, C::Sixes})
        oneDieEach[index(c)] = faceOf(c);

    // Keep decisions while rolls are left.
    row("22556 empty sheet: both fives kept, no entry", {.dice = twoPairs}, "..55.", "");
    row("roll 2 decides afresh: dice kept before go back to the cup",
        {.dice = twoPairs, .rolls = 2, .keptBefore = true}, "..55.", "");
    // Keeping every die ends the turn early, which is why this row expects both a keep pattern and
    // an entry although two rolls are left.
    row("12345: all kept and Große Straße entered at once", {.dice = {1, 2, 3, 4, 5}}, "12345", "Große Straße");
    row("44444: all kept and Quintor entered at once", {.dice = {4, 4, 4, 4, 4}}, "44444", "Quintor");
    row("Full House at roll 2: all kept and entered", {.dice = {3, 3, 5, 5, 3}, .rolls = 2}, "33553", "Full House");
    row("Full House filled: only the triple kept",
        {.dice = {3, 3, 5, 5, 3}, .sheet = sheetWithFilled({C::FullHouse})}, "33..3", "");
    row("five equal, 3er and the kinds filled, variant: all kept as Full House",
        {.dice = {3, 3, 3, 3, 3}, .sheet = noThreesOrKinds}, "33333", "Full House");
    // Differs from the row before in the variant flag alone. The Full House is gone, so the threes
    // have no free field to aim for.
    row("five equal, 3er and the kinds filled, no variant: all thrown for sixes",
        {.dice = {3, 3, 3, 3, 3}, .sheet = noThreesOrKinds, .quintorIsFullHouse = false}, ".....", "");
    row("run of four: first die of each value kept, the duplicate thrown", {.dice = {4, 3, 4, 5, 6}}, "43.56", "");
    row("Kleine Straße filled, Große Straße free: the run still pursued",
        {.dice = lowStraight, .sheet = sheetWithFilled({C::SmallStraight})}, "1234.", "");
    row("both straights filled: a full run dropped for the five",
        {.dice = {1, 2, 3, 4, 5}, .sheet = sheetWithFilled({C::SmallStraight, C::LargeStraight})}, "....5", "");
    row("equal upper counts: the higher value kept",
        {.dice = {4, 2, 1, 2, 4}, .sheet = sheetWithFilled({C::ThreeOfAKind, C::FourOfAKind, C::FiveOfAKind})}, "4...4",
        "");
    // Two sixes could count for a kind and two threes for the 3er. The tie goes to the upper field
    // although the sixes are the higher face.
    row("upper and kind counts equal: the upper value kept",
        {.dice = {6, 6, 3, 3, 1}, .sheet = sheetWithFilled({C::Sixes})}, "..33.", "");
    row("more dice of a filled face: the kind value kept",
        {.dice = {6, 6, 6, 3, 1}, .sheet = sheetWithFilled({C::Sixes})}, "666..", "");
    row("equal kind counts: the higher face kept",
        {.dice = {3, 6, 1, 3, 6}, .sheet = sheetWithFilled({C::Threes, C::Sixes})}, ".6..6", "");
    row("no upper field free but a kind field: the most frequent face kept, not the run",
        {.dice = twoPairs, .sheet = allUpperFilled}, "..55.", "");
    row("only 6er of the upper fields free, no six: every die thrown",
        {.dice = {1, 2, 3, 5, 5},
         .sheet = sheetWithFree({C::Sixes, C::FullHouse, C::SmallStraight, C::LargeStraight, C::Chance})},
        ".....", "");
    // The runs 1-2 and 5-6 are equally long, so the pair of sixes and the higher run both lose to
    // the lower run. The pattern follows die order, hence "21".
    row("no upper or kind field free: the lower of two runs kept, not the pair",
        {.dice = {6, 5, 2, 1, 6}, .sheet = sheetWithFree({C::SmallStraight, C::FullHouse, C::Chance})}, "..21.",
        "");
    row("only Full House to aim for: both pairs kept",
        {.dice = twoPairs, .sheet = sheetWithFree({C::FullHouse, C::Chance})}, "2255.", "");
    row("only Full House to aim for: the pair and the highest single kept",
        {.dice = {1, 3, 4, 6, 6}, .sheet = sheetWithFree({C::FullHouse, C::Chance})}, "..466", "");
    // With nothing but Chance left the sum is what counts, and a fresh die averages 3.5, so a four
    // is worth keeping and a three is not.
    row("Full House filled too: every die of four or more kept",
        {.dice = {3, 4, 1, 6, 5}, .sheet = sheetWithFree({C::Chance})}, ".4.65", "");
    row("four dice, kinds filled: an upper pair blocks a run of three",
        {.dice = {1, 2, 3, 3}, .sheet = sheetWithFilled({C::ThreeOfAKind, C::FourOfAKind, C::FiveOfAKind})}, "..33", "");
    row("four dice, 3er filled: a pair of a kind blocks a run of three",
        {.dice = {1, 2, 3, 3}, .sheet = sheetWithFilled({C::Threes})}, "..33", "");
    row("four dice: a run of three pursued", {.dice = {1, 2, 3, 5}}, "123.", "");
    // A single die meets the three kinds and both straights at once, so this row pins down which
    // of them wins. The die is kept, so the entry follows on the first roll.
    row("one die: kept at once, Quintor as the last rule that holds", {.dice = {4}}, "4", "Quintor");

    // Entries when no roll is left.
    row("33346 last roll: 3er, not Dreierpasch of the same face", {.dice = {3, 3, 3, 4, 6}, .rolls = 3}, "", "3er");
    // 3er, Dreierpasch and Viererpasch would each give 15 points here, so the row checks the
    // preference between equal scores.
    row("five equal at the last roll, Quintor filled, no variant: 3er, not Full House",
        {.dice = {3, 3, 3, 3, 3}, .sheet = sheetWithFilled({C::FiveOfAKind}), .rolls = 3, .quintorIsFullHouse = false}, "",
        "3er");
    row("66662 last roll: 6er, not Viererpasch of the same face", {.dice = {6, 6, 6, 6, 2}, .rolls = 3}, "", "6er");
    row("66662 with 6er filled: Viererpasch over Dreierpasch",
        {.dice = {6, 6, 6, 6, 2}, .sheet = sheetWithFilled({C::Sixes}), .rolls = 3}, "", "Viererpasch");
    // Either project entry leads to 61, below the threshold of 63, so the engine gives up Chance
    // instead.
    row("two twos would take the par below the bonus: Chance", {.dice = twoTwos, .rolls = 3}, "", "Chance");
    row("two twos with Chance filled: 2er",
        {.dice = twoTwos, .sheet = sheetWithFilled({C::Chance}), .rolls = 3}, "", "2er");
    // Par itself is 63 and misses 70 before anything is entered, so there is no bonus to protect
    // and Chance is spared.
    row("two twos with the bonus at 70, out of reach at par: 2er",
        {.dice = twoTwos, .rolls = 3, .bonusThreshold = 70}, "", "2er");
    row("two twos with the bonus at 60, still reached: 2er", {.dice = twoTwos, .rolls = 3, .bonusThreshold = 60},
        "", "2er");
    // The 30 points replace a par of 18 and lift the projection to 75; two twos lower it to 73,
    // still above 63.
    row("two twos with 30 in 6er, the bonus stays in reach: 2er",
        {.dice = twoTwos, .sheet = withPoints(freeSheet(), C::Sixes, 30), .rolls = 3}, "", "2er");
    // No die shows a 1. The projection of 23 is far from the bonus already, so the zero costs
    // nothing there and Chance stays free.
    row("par below the bonus: 1er for a zero before Chance",
        {.dice = {2, 3, 4, 5, 6}, .sheet = oneDieEach, .rolls = 3}, "", "1er");
    // A zero in 1er lowers the projection from 63 to 60, a zero in 6er would lower it to 45.
    row("1er for a zero as the best projection, before striking Quintor",
        {.dice = {2, 2, 3, 4, 5}, .sheet = sheetWithFree({C::Ones, C::Sixes, C::FiveOfAKind}), .rolls = 3}, "",
        "1er");
    row("6er never for a zero: Chance stays",
        {.dice = {1, 2, 3, 4, 4}, .sheet = sheetWithFree({C::Sixes, C::Chance}), .rolls = 3}, "", "Chance");
    row("6er never for a zero: Dreierpasch struck first",
        {.dice = {1, 2, 3, 4, 4}, .sheet = sheetWithFree({C::Sixes, C::ThreeOfAKind}), .rolls = 3}, "",
        "Dreierpasch");
    // These dice fulfil none of the four free categories, so whichever is entered gets 0 and only
    // the strike order decides.
    row("strike order: Große Straße before Full House, Kleine Straße, Dreierpasch",
        {.dice = {1, 1, 3, 3, 6},
         .sheet = sheetWithFree({C::ThreeOfAKind, C::FullHouse, C::SmallStraight, C::LargeStraight}),
         .rolls = 3},
        "", "Große Straße");
    row("every category filled: nothing entered", {.dice = twoPairs, .sheet = sheetWithFree({}), .rolls = 3}, "", "");
    row("RollsPerTurn 1: the first roll enters", {.dice = twoPairs, .rollsPerTurn = 1}, "", "Chance");
    // Three rolls made against two allowed: the test for a roll left must be "less than", since
    // "not equal" would wait for a roll that never comes.
    row("rolls cut below the rolls made: enters", {.dice = twoPairs, .rolls = 3, .rollsPerTurn = 2}, "", "Chance");
    // With six dice a Dreierpasch takes four equal faces. The 4er is filled so that it cannot win
    // first.
    row("six dice: four equal make a Dreierpasch",
        {.dice = {4, 4, 4, 4, 1, 2}, .sheet = sheetWithFilled({C::Fours}), .rolls = 3}, "", "Dreierpasch");
    row("six dice: three equal make none, Chance",
        {.dice = {4, 4, 4, 1, 2, 3}, .sheet = sheetWithFilled({C::Fours}), .rolls = 3}, "", "Chance");
    row("six dice: a run of five is a Kleine Straße", {.dice = {1, 2, 3, 4, 5, 5}, .rolls = 3}, "",
        "Kleine Straße");
    // The par stays at three dice per face even when three are in play: two 2s give 4 instead of
    // 6, so the projection falls to 61.
    row("three dice: two equal still miss the par of three, Chance",
        {.dice = {2, 2, 6}, .sheet = sheetWithFilled({C::ThreeOfAKind, C::FourOfAKind, C::FullHouse}), .rolls = 3},
        "", "Chance");
}

void TestPiMalDaumen::decision()
{
    QFETCH(Setup, setup);
    QFETCH(QString, keep);
    QFETCH(QString, entry);
    const PiMalDaumenView view = viewOf(setup);
    const PiMalDaumenMove move = decidePiMalDaumen(view, rulesOf(setup));
    // Passing the number of dice in play keeps the stale slots out of the pattern. QCOMPARE leaves
    // the function on failure, so a wrong pattern hides a wrong entry in the same row.
    QCOMPARE(keepPattern(move, view, int(setup.dice.size())), keep);
    QCOMPARE(entryLabel(move), entry);
}

void TestPiMalDaumen::entriesOnlyFreeCategoriesAndOnlyWhenTheGateOpens()
{
    // Whatever the sheet, the engine must never ask for a filled category,
    // must enter once no roll is left or all dice are kept, and must not
    // enter while a roll is left for the dice in the cup.
    DiceRandom random(7);
    // The generator has a fixed seed, so a failing call number can be reproduced. Adding or
    // removing a nextFace() call in the loop changes all later boards.
    for (int call = 0; call < 20000; ++call) {
        Setup setup;
        // The remainder maps a 6 to one die and a 5 to six dice, so the count covers 1 to 6.
        const int diceCount = 1 + random.nextFace() % 6;
        for (int i = 0; i < diceCount; ++i)
            setup.dice.append(random.nextFace());
        // Faces 1 to 3 leave the field free; otherwise a second face gives 0, 5, 10, 15, 20 or 25.
        // The points need not be possible for their category.
        for (int& field : setup.sheet)
            field = random.nextFace() <= 3 ? Free : random.nextFace() * 5 - 5;
        setup.rollsPerTurn = random.nextFace() % 4 + 1;
        // Ranges from 1 to rollsPerTurn + 1, so boards with more rolls made than allowed occur as
        // well.
        setup.rolls = random.nextFace() % (setup.rollsPerTurn + 1) + 1;
        setup.keptBefore = random.nextFace() == 6;
        const PiMalDaumenView view = viewOf(setup);
        const PiMalDaumenMove move = decidePiMalDaumen(view, rulesOf(setup));

        const QByteArray where = QByteArray("call ") + QByteArray::number(call);
        const bool rollLeft = setup.rolls < setup.rollsPerTurn;
        QVERIFY2(move.onTable.has_value() == rollLeft, where);
        // Looks at the dice in play alone; the slots behind them say nothing about the turn.
        // Without a keep decision the result is false.
        const bool allKept = move.onTable
            && std::all_of(move.onTable->begin(), move.onTable->begin() + diceCount, [](bool b) { return b; });
        const bool anyFree = std::any_of(setup.sheet.begin(), setup.sheet.end(), [](int f) { return f == Free; });
        // An equality, not an implication: a missing entry fails just as an entry made too early
        // does. On a full sheet no entry is expected.
        QVERIFY2(move.entry.has_value() == ((!rollLeft || allKept) && anyFree), where);
        if (move.entry)
            QVERIFY2(setup.sheet[index(*move.entry)] == Free, where);
    }
}

QTEST_GUILESS_MAIN(TestPiMalDaumen)
#include "tst_pimaldaumen.moc"
