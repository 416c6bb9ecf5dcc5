// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "QuintorAdvisor.h"

#include "Advisor.h"
#include "Solver.h"
#include "TableFile.h"
#include "ThreadBudget.h"
#include "support/EnvGuard.h"
#include "support/OnCpus.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quintor::engine;

namespace {

using SheetArray = std::array<int32_t, 13>;
using DiceList = std::vector<int32_t>;

constexpr QuintorRules kStart{5, 3, 63, 35, 1};

SheetArray emptySheet()
{
    SheetArray sheet;
    sheet.fill(-1);
    return sheet;
}

// Valid points everywhere except the free categories.
SheetArray sheetWithFree(std::initializer_list<int> free)
{
    SheetArray sheet{3, 6, 9, 12, 15, 18, 20, 0, 25, 30, 0, 0, 22};
    for (int c : free)
        sheet[c] = -1;
    return sheet;
}

struct Progress {
    std::vector<double> fractions;
    int32_t cancel = 0;
    bool cancelOnFirst = false;
};

void onProgress(void* user, double fraction)
{
    auto* p = static_cast<Progress*>(user);
    p->fractions.push_back(fraction);
    if (p->cancelOnFirst)
        p->cancel = 1;
}

enum RuleFileFault { CutShort, WrongChecksum, FolderInItsPlace, FifoInItsPlace, ReadOnlyFolder, DiskFull };

QString ruleFile(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name));
}

} // namespace

Q_DECLARE_METATYPE(SheetArray)
Q_DECLARE_METATYPE(QuintorRules)
Q_DECLARE_METATYPE(DiceList)

class TestAdvisorApi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bestAgreesWithAdvisor_data();
    void bestAgreesWithAdvisor();
    void oneDieOneRollStartValue();
    void turnValue_data();
    void turnValue();
    void keepingAllIsFillingNow_data();
    void keepingAllIsFillingNow();
    void sixDiceListEveryDistinctKeep_data();
    void sixDiceListEveryDistinctKeep();
    void hostileInputs_data();
    void hostileInputs();
    void notPreparedRules();
    void cancelBeforeTheCall();
    void cancelDuringTheBuild();
    void secondPrepareReadsTheFile();
    void twoBuildsOfOneRuleSetAtOnce();
    void faultyRuleFileIsBuiltAgain_data();
    void faultyRuleFileIsBuiltAgain();
    void threadsFollowTheAffinityMask();

private:
    QTemporaryDir m_dir;
    // The rule files go beside the game's table file; nothing reaches a real home.
    const EnvGuard m_table{kTableFileVariable, QFile::encodeName(m_dir.filePath("restgewinn.bin"))};
    const EnvGuard m_home{"HOME", QFile::encodeName(m_dir.filePath("home"))};
    const EnvGuard m_cache{"XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath("cache"))};
};

void TestAdvisorApi::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestAdvisorApi::bestAgreesWithAdvisor_data()
{
    QTest::addColumn<SheetArray>("sheet");
    QTest::addColumn<int>("rollsLeft");
    QTest::addColumn<DiceList>("dice");

    QTest::newRow("first roll, pair of sixes") << emptySheet() << 2 << DiceList{6, 6, 2, 3, 1};
    QTest::newRow("second roll, small straight") << emptySheet() << 1 << DiceList{1, 2, 3, 4, 6};
    QTest::newRow("last roll, full house") << emptySheet() << 0 << DiceList{2, 2, 5, 5, 5};
    QTest::newRow("late game, fives open")
        << sheetWithFree({Fives, Chance}) << 1 << DiceList{5, 5, 1, 2, 6};
    QTest::newRow("late game, last roll")
        << sheetWithFree({Ones, FiveOfAKind, LargeStraight}) << 0 << DiceList{1, 1, 3, 4, 6};
    // The upper section is full at 63: the bonus already counts in the total.
    QTest::newRow("bonus reached")
        << sheetWithFree({SmallStraight, Chance}) << 2 << DiceList{2, 3, 4, 6, 6};
}

void TestAdvisorApi::bestAgreesWithAdvisor()
{
    QFETCH(SheetArray, sheet);
    QFETCH(int, rollsLeft);
    QFETCH(DiceList, dice);

    QCOMPARE(QuintorPrepare(&kStart, nullptr, nullptr, nullptr), QUINTOR_OK);
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> out{};
    double position = -1.0;
    const int32_t n = QuintorChoices(&kStart, sheet.data(), rollsLeft, dice.data(),
                                     static_cast<int32_t>(dice.size()), out.data(), QUINTOR_MAX_CHOICES, &position);
    QVERIFY(n > 0);
    QCOMPARE(position, out[0].expected_total);
    for (int32_t i = 1; i < n; ++i)
        QVERIFY(out[i].expected_total <= out[i - 1].expected_total);

    // The old advisor, on the table the prepare left in its file.
    const TableRead read = readTableFile(
        ruleFile(m_dir, "restgewinn-d5-r3-t63-b35-f1.bin").toStdString(), Rules{});
    QCOMPARE(read.missing, 0);
    unsigned filled = 0;
    int upper = 0;
    int total = 0;
    for (int c = 0; c < 13; ++c) {
        if (sheet[c] < 0)
            continue;
        filled |= 1u << c;
        total += sheet[c];
        upper += c < kUpperCategories ? sheet[c] : 0;
    }
    FaceCounts counts{};
    for (int d : dice)
        ++counts[d - 1];
    const Advice advice = advise(*read.table, filled, upper, counts, rollsLeft);
    const double done = total + (upper >= 63 ? 35 : 0);
    QCOMPARE(out[0].expected_total, done + advice.expected);
    if (rollsLeft == 0) {
        QCOMPARE(out[0].kind, QUINTOR_CHOICE_FILL);
        QCOMPARE(out[0].category + 1, advice.answer);
    } else {
        QCOMPARE(out[0].kind, QUINTOR_CHOICE_KEEP);
        FaceCounts kept{};
        for (int i = 0; i < out[0].keep_count; ++i)
            ++kept[out[0].keep[i] - 1];
        QCOMPARE(keepAnswer(kept), advice.answer);
    }
}

void TestAdvisorApi::oneDieOneRollStartValue()
{
    const QuintorRules rules{1, 1, 63, 35, 1};
    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    // Before the only roll nothing is chosen: the start value is the mean over the faces.
    const SheetArray sheet = emptySheet();
    double sum = 0.0;
    for (int32_t face = 1; face <= 6; ++face) {
        QuintorChoice out[QUINTOR_MAX_CHOICES];
        double position = 0.0;
        QCOMPARE(QuintorChoices(&rules, sheet.data(), 0, &face, 1, out, QUINTOR_MAX_CHOICES, &position), 13);
        sum += position;
    }
    QVERIFY(qAbs(sum / 6.0 + 0.0 - 178.190102) < 5e-7);
    double turn = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, sheet.data(), &turn), QUINTOR_OK);
    QVERIFY(qAbs(turn - sum / 6.0) < 1e-9);
}

void TestAdvisorApi::turnValue_data()
{
    QTest::addColumn<SheetArray>("sheet");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("code");

    QTest::newRow("empty sheet: the start value") << emptySheet() << 245.904728 << QUINTOR_OK;
    // 63 in the upper section: the bonus counts once the sheet is full.
    QTest::newRow("full sheet: its total") << sheetWithFree({}) << 160.0 + 35.0 << QUINTOR_OK;
    QTest::newRow("impossible points") << SheetArray{7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}
                                       << 0.0 << QUINTOR_ERROR_SHEET;
}

void TestAdvisorApi::turnValue()
{
    QFETCH(SheetArray, sheet);
    QFETCH(double, expected);
    QFETCH(int, code);

    QCOMPARE(QuintorPrepare(&kStart, nullptr, nullptr, nullptr), QUINTOR_OK);
    double value = -1.0;
    QCOMPARE(QuintorTurnValue(&kStart, sheet.data(), &value), code);
    if (code == QUINTOR_OK)
        QVERIFY2(qAbs(value - expected) < 5e-7, qPrintable(QString::number(value, 'f', 6)));
    else
        QCOMPARE(value, -1.0);
    QCOMPARE(QuintorTurnValue(&kStart, sheet.data(), nullptr), QUINTOR_ERROR_ARGUMENT);
}

void TestAdvisorApi::keepingAllIsFillingNow_data()
{
    QTest::addColumn<QuintorRules>("rules");
    QTest::addColumn<SheetArray>("sheet");
    QTest::addColumn<int>("rollsLeft");
    QTest::addColumn<DiceList>("dice");

    // Keeping 1 2 3 4 for one more throw is worth more than any entry now.
    QTest::newRow("first roll, straight begun") << kStart << emptySheet() << 2 << DiceList{1, 1, 2, 3, 4};
    QTest::newRow("first roll, five equal") << kStart << emptySheet() << 2 << DiceList{5, 5, 5, 5, 5};
    QTest::newRow("late game, second roll") << kStart << sheetWithFree({Twos, Chance}) << 1 << DiceList{2, 2, 6, 6, 1};
    QTest::newRow("six dice, two throws left")
        << QuintorRules{6, 3, 63, 35, 0} << emptySheet() << 2 << DiceList{6, 6, 6, 1, 2, 3};
}

// The game rolls no empty cup: keeping every die ends the turn, and the choice
// is worth exactly the best entry of the same dice.
void TestAdvisorApi::keepingAllIsFillingNow()
{
    QFETCH(QuintorRules, rules);
    QFETCH(SheetArray, sheet);
    QFETCH(int, rollsLeft);
    QFETCH(DiceList, dice);

    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    const auto count = static_cast<int32_t>(dice.size());
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> fills{};
    double bestFill = 0.0;
    QVERIFY(QuintorChoices(&rules, sheet.data(), 0, dice.data(), count, fills.data(), QUINTOR_MAX_CHOICES, &bestFill)
            > 0);
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> keeps{};
    double best = 0.0;
    const int32_t n =
        QuintorChoices(&rules, sheet.data(), rollsLeft, dice.data(), count, keeps.data(), QUINTOR_MAX_CHOICES, &best);
    const auto all = std::find_if(keeps.begin(), keeps.begin() + n,
                                  [count](const QuintorChoice& c) { return c.keep_count == count; });
    QVERIFY(all != keeps.begin() + n);
    QVERIFY(all->expected_total == bestFill);  // to the bit
    QVERIFY(best >= bestFill);

    // What the advisor in the library answers the game agrees.
    unsigned filled = 0;
    int upper = 0;
    for (int c = 0; c < 13; ++c) {
        if (sheet[c] >= 0) {
            filled |= 1u << c;
            upper += c < kUpperCategories ? sheet[c] : 0;
        }
    }
    if (rules.dice_count == 5 && rules.rolls_per_turn == 3) {
        FaceCounts counts{};
        for (int d : dice)
            ++counts[d - 1];
        const TableRead read = readTableFile(ruleFile(m_dir, "restgewinn-d5-r3-t63-b35-f1.bin").toStdString(), Rules{});
        QCOMPARE(read.missing, 0);
        const Advice advice = advise(*read.table, filled, upper, counts, rollsLeft);
        const bool keepsAll = advice.answer == keepAnswer(counts);
        QCOMPARE(keepsAll, best == bestFill && all == keeps.begin());
    }
}

void TestAdvisorApi::sixDiceListEveryDistinctKeep_data()
{
    QTest::addColumn<DiceList>("dice");
    QTest::addColumn<int>("keeps");  // product of (count of a face + 1)

    QTest::newRow("all different") << DiceList{1, 2, 3, 4, 5, 6} << 64;
    QTest::newRow("all equal") << DiceList{4, 4, 4, 4, 4, 4} << 7;
    QTest::newRow("three pairs") << DiceList{1, 1, 2, 2, 3, 3} << 27;
    QTest::newRow("two triples") << DiceList{6, 5, 6, 5, 6, 5} << 16;
    QTest::newRow("five and one") << DiceList{2, 2, 2, 2, 2, 6} << 12;
}

void TestAdvisorApi::sixDiceListEveryDistinctKeep()
{
    QFETCH(DiceList, dice);
    QFETCH(int, keeps);

    const QuintorRules rules{6, 2, 84, 50, 1};
    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    const SheetArray sheet = emptySheet();
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> out{};
    double position = 0.0;
    QCOMPARE(QuintorChoices(&rules, sheet.data(), 1, dice.data(), 6, out.data(), QUINTOR_MAX_CHOICES, &position),
             keeps);
    FaceCounts have{};
    for (int d : dice)
        ++have[d - 1];
    QSet<QByteArray> seen;
    for (int i = 0; i < keeps; ++i) {
        const QuintorChoice& c = out[i];
        QCOMPARE(c.kind, QUINTOR_CHOICE_KEEP);
        QCOMPARE(c.category, -1);
        FaceCounts kept{};
        QByteArray key;
        for (int j = 0; j < 6; ++j) {
            if (j < c.keep_count) {
                QVERIFY(c.keep[j] >= 1 && c.keep[j] <= 6);
                QVERIFY(j == 0 || c.keep[j - 1] <= c.keep[j]);
                ++kept[c.keep[j] - 1];
                key += char('0' + c.keep[j]);
            } else {
                QCOMPARE(c.keep[j], 0);
            }
        }
        for (int f = 0; f < 6; ++f)
            QVERIFY(kept[f] <= have[f]);
        seen.insert(key);
    }
    QCOMPARE(seen.size(), keeps);
    // A capacity one short gets no partial list.
    QCOMPARE(QuintorChoices(&rules, sheet.data(), 1, dice.data(), 6, out.data(), keeps - 1, &position),
             QUINTOR_ERROR_CAPACITY);
}

void TestAdvisorApi::hostileInputs_data()
{
    QTest::addColumn<QuintorRules>("rules");
    QTest::addColumn<SheetArray>("sheet");
    QTest::addColumn<int>("rollsLeft");
    QTest::addColumn<DiceList>("dice");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("error");

    const DiceList good{1, 2, 3, 4, 5};
    const SheetArray empty = emptySheet();
    auto with = [](int category, int value) {
        SheetArray s = emptySheet();
        s[category] = value;
        return s;
    };
    QTest::newRow("dice count 0") << QuintorRules{0, 3, 63, 35, 1} << empty << 1 << good << 64 << QUINTOR_ERROR_RULES;
    QTest::newRow("seven dice") << QuintorRules{7, 3, 63, 35, 1} << empty << 1 << good << 64 << QUINTOR_ERROR_RULES;
    QTest::newRow("eleven rolls") << QuintorRules{5, 11, 63, 35, 1} << empty << 1 << good << 64 << QUINTOR_ERROR_RULES;
    QTest::newRow("negative bonus") << QuintorRules{5, 3, 63, -1, 1} << empty << 1 << good << 64 << QUINTOR_ERROR_RULES;
    QTest::newRow("threshold 0") << QuintorRules{5, 3, 0, 35, 1} << empty << 1 << good << 64 << QUINTOR_ERROR_RULES;
    QTest::newRow("sixes 7") << kStart << with(Sixes, 7) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("ones 6 with five dice") << kStart << with(Ones, 6) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("full house 24") << kStart << with(FullHouse, 24) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("chance 4") << kStart << with(Chance, 4) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("huge points") << kStart << with(Chance, 1 << 30) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("minus two") << kStart << with(Ones, -2) << 1 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("sheet full") << kStart << sheetWithFree({}) << 0 << good << 64 << QUINTOR_ERROR_SHEET;
    QTest::newRow("rolls left -1") << kStart << empty << -1 << good << 64 << QUINTOR_ERROR_ROLLS;
    QTest::newRow("rolls left 3") << kStart << empty << 3 << good << 64 << QUINTOR_ERROR_ROLLS;
    QTest::newRow("face 0") << kStart << empty << 1 << DiceList{0, 2, 3, 4, 5} << 64 << QUINTOR_ERROR_DICE;
    QTest::newRow("face 7") << kStart << empty << 1 << DiceList{1, 2, 3, 4, 7} << 64 << QUINTOR_ERROR_DICE;
    QTest::newRow("four dice") << kStart << empty << 1 << DiceList{1, 2, 3, 4} << 64 << QUINTOR_ERROR_DICE;
    QTest::newRow("six dice") << kStart << empty << 1 << DiceList{1, 2, 3, 4, 5, 6} << 64 << QUINTOR_ERROR_DICE;
    QTest::newRow("negative capacity") << kStart << empty << 1 << good << -1 << QUINTOR_ERROR_ARGUMENT;
    QTest::newRow("capacity 0") << kStart << empty << 0 << good << 0 << QUINTOR_ERROR_CAPACITY;
}

void TestAdvisorApi::hostileInputs()
{
    QFETCH(QuintorRules, rules);
    QFETCH(SheetArray, sheet);
    QFETCH(int, rollsLeft);
    QFETCH(DiceList, dice);
    QFETCH(int, capacity);
    QFETCH(int, error);

    QCOMPARE(QuintorPrepare(&kStart, nullptr, nullptr, nullptr), QUINTOR_OK);
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> out{};
    const QuintorChoice untouched = out[0];
    double position = -7.0;
    QCOMPARE(QuintorChoices(&rules, sheet.data(), rollsLeft, dice.data(), static_cast<int32_t>(dice.size()),
                            capacity == 0 ? nullptr : out.data(), capacity, &position),
             error);
    QCOMPARE(position, -7.0);
    QCOMPARE(out[0].kind, untouched.kind);
    QCOMPARE(out[0].expected_total, untouched.expected_total);

    // The null pointers, on the same rules.
    const int32_t d[5] = {1, 2, 3, 4, 5};
    const SheetArray s = emptySheet();
    QCOMPARE(QuintorChoices(nullptr, s.data(), 1, d, 5, out.data(), 64, &position), QUINTOR_ERROR_ARGUMENT);
    QCOMPARE(QuintorChoices(&kStart, nullptr, 1, d, 5, out.data(), 64, &position), QUINTOR_ERROR_ARGUMENT);
    QCOMPARE(QuintorChoices(&kStart, s.data(), 1, nullptr, 5, out.data(), 64, &position), QUINTOR_ERROR_ARGUMENT);
    QCOMPARE(QuintorChoices(&kStart, s.data(), 1, d, 5, nullptr, 64, &position), QUINTOR_ERROR_ARGUMENT);
    QCOMPARE(QuintorPrepare(nullptr, nullptr, nullptr, nullptr), QUINTOR_ERROR_ARGUMENT);
    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr),
             error == QUINTOR_ERROR_RULES ? QUINTOR_ERROR_RULES : QUINTOR_OK);
}

void TestAdvisorApi::notPreparedRules()
{
    const SheetArray sheet = emptySheet();
    const int32_t dice[5] = {1, 2, 3, 4, 5};
    QuintorChoice out[QUINTOR_MAX_CHOICES];
    const QuintorRules one{1, 1, 63, 35, 1};
    QCOMPARE(QuintorPrepare(&one, nullptr, nullptr, nullptr), QUINTOR_OK);
    // Other rules than the prepared ones, even in one number only.
    QCOMPARE(QuintorChoices(&kStart, sheet.data(), 1, dice, 5, out, QUINTOR_MAX_CHOICES, nullptr),
             QUINTOR_ERROR_NOT_PREPARED);
    const QuintorRules otherBonus{1, 1, 63, 36, 1};
    QCOMPARE(QuintorChoices(&otherBonus, sheet.data(), 0, dice, 1, out, QUINTOR_MAX_CHOICES, nullptr),
             QUINTOR_ERROR_NOT_PREPARED);
    double value = 0.0;
    QCOMPARE(QuintorTurnValue(&otherBonus, sheet.data(), &value), QUINTOR_ERROR_NOT_PREPARED);
    QCOMPARE(QuintorChoices(&one, sheet.data(), 0, dice, 1, out, QUINTOR_MAX_CHOICES, nullptr), 13);
}

void TestAdvisorApi::cancelBeforeTheCall()
{
    const QuintorRules rules{2, 2, 20, 10, 0};
    const int32_t cancel = 1;
    Progress progress;
    QCOMPARE(QuintorPrepare(&rules, onProgress, &progress, &cancel), QUINTOR_ERROR_CANCELLED);
    QVERIFY(progress.fractions.empty());
    QVERIFY(!QFile::exists(ruleFile(m_dir, "restgewinn-d2-r2-t20-b10-f0.bin")));
    const SheetArray sheet = emptySheet();
    const int32_t dice[2] = {1, 2};
    QuintorChoice out[QUINTOR_MAX_CHOICES];
    QCOMPARE(QuintorChoices(&rules, sheet.data(), 1, dice, 2, out, QUINTOR_MAX_CHOICES, nullptr),
             QUINTOR_ERROR_NOT_PREPARED);
}

void TestAdvisorApi::cancelDuringTheBuild()
{
    const QuintorRules rules{3, 2, 40, 20, 1};
    Progress progress;
    progress.cancelOnFirst = true;
    QCOMPARE(QuintorPrepare(&rules, onProgress, &progress, &progress.cancel), QUINTOR_ERROR_CANCELLED);
    QCOMPARE(progress.fractions.size(), std::size_t{1});
    QVERIFY(progress.fractions[0] > 0.0 && progress.fractions[0] < 1.0);
    QVERIFY(!QFile::exists(ruleFile(m_dir, "restgewinn-d3-r2-t40-b20-f1.bin")));

    // Without the flag the same build runs to its end, its fractions rising to 1.
    Progress full;
    QCOMPARE(QuintorPrepare(&rules, onProgress, &full, &full.cancel), QUINTOR_OK);
    QVERIFY(!full.fractions.empty());
    for (std::size_t i = 1; i < full.fractions.size(); ++i)
        QVERIFY(full.fractions[i] > full.fractions[i - 1]);
    QCOMPARE(full.fractions.back(), 1.0);
}

void TestAdvisorApi::secondPrepareReadsTheFile()
{
    const QuintorRules rules{4, 3, 50, 30, 0};
    const QString path = ruleFile(m_dir, "restgewinn-d4-r3-t50-b30-f0.bin");
    QFile::remove(path);
    Progress first;
    QCOMPARE(QuintorPrepare(&rules, onProgress, &first, nullptr), QUINTOR_OK);
    QVERIFY(!first.fractions.empty());
    QVERIFY(QFile::exists(path));

    const SheetArray sheet = sheetWithFree({Fours, Chance, ThreeOfAKind});
    const int32_t dice[4] = {4, 4, 1, 6};
    QuintorChoice before[QUINTOR_MAX_CHOICES];
    double valueBefore = 0.0;
    const int32_t n = QuintorChoices(&rules, sheet.data(), 2, dice, 4, before, QUINTOR_MAX_CHOICES, &valueBefore);
    QVERIFY(n > 0);

    // Other rules push these out of memory; the next prepare reads the file, no build.
    const QuintorRules other{1, 1, 63, 35, 1};
    QCOMPARE(QuintorPrepare(&other, nullptr, nullptr, nullptr), QUINTOR_OK);
    Progress second;
    QCOMPARE(QuintorPrepare(&rules, onProgress, &second, nullptr), QUINTOR_OK);
    QVERIFY(second.fractions.empty());
    QuintorChoice after[QUINTOR_MAX_CHOICES];
    double valueAfter = 0.0;
    QCOMPARE(QuintorChoices(&rules, sheet.data(), 2, dice, 4, after, QUINTOR_MAX_CHOICES, &valueAfter), n);
    QCOMPARE(valueAfter, valueBefore);
    for (int32_t i = 0; i < n; ++i)
        QCOMPARE(after[i].expected_total, before[i].expected_total);
}

// Two players starting the same new rules at once (two copies of the game
// behave alike: each writes its own temporary file and renames it).
void TestAdvisorApi::twoBuildsOfOneRuleSetAtOnce()
{
    const QuintorRules rules{3, 4, 40, 25, 1};
    const QString path = ruleFile(m_dir, "restgewinn-d3-r4-t40-b25-f1.bin");
    QFile::remove(path);
    const QuintorRules other{1, 1, 63, 35, 1};
    QCOMPARE(QuintorPrepare(&other, nullptr, nullptr, nullptr), QUINTOR_OK);

    int32_t results[2] = {1, 1};
    std::thread a([&] { results[0] = QuintorPrepare(&rules, nullptr, nullptr, nullptr); });
    std::thread b([&] { results[1] = QuintorPrepare(&rules, nullptr, nullptr, nullptr); });
    a.join();
    b.join();
    QCOMPARE(results[0], QUINTOR_OK);
    QCOMPARE(results[1], QUINTOR_OK);

    Rules wanted;
    wanted.diceCount = 3;
    wanted.rollsPerTurn = 4;
    wanted.bonusThreshold = 40;
    wanted.bonusPoints = 25;
    const TableRead read = readTableFile(path.toStdString(), wanted);
    QCOMPARE(read.missing, 0);
    QVERIFY(read.table);
    double value = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, emptySheet().data(), &value), QUINTOR_OK);
    QCOMPARE(value, read.table->startValue());
    const QStringList leftovers = QDir(m_dir.path()).entryList({QStringLiteral("restgewinn-d3-r4-t40-b25-f1.bin.*")},
                                                              QDir::Files | QDir::Hidden);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));
}

void TestAdvisorApi::faultyRuleFileIsBuiltAgain_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("rewritten");  // a good file in its place afterwards
    QTest::newRow("cut short") << int(CutShort) << true;
    QTest::newRow("wrong checksum") << int(WrongChecksum) << true;
    QTest::newRow("folder in its place") << int(FolderInItsPlace) << false;
    QTest::newRow("fifo in its place") << int(FifoInItsPlace) << true;
    QTest::newRow("read-only folder") << int(ReadOnlyFolder) << false;
    QTest::newRow("disk full") << int(DiskFull) << false;
}

// The old table file's faults are read by the same code; here the prepare must
// neither hang nor play from a wrong file, and build a good one where it can.
void TestAdvisorApi::faultyRuleFileIsBuiltAgain()
{
    QFETCH(int, fault);
    QFETCH(bool, rewritten);
    if (fault == ReadOnlyFolder && ::geteuid() == 0)
        QSKIP("root writes into read-only folders");

    const QString folder = m_dir.filePath("faults");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const EnvGuard table(kTableFileVariable, QFile::encodeName(folder + "/restgewinn.bin"));
    const QString path = folder + "/restgewinn-d2-r3-t30-b15-f1.bin";
    const QuintorRules rules{2, 3, 30, 15, 1};
    const QuintorRules other{1, 1, 63, 35, 1};

    QCOMPARE(QuintorPrepare(&other, nullptr, nullptr, nullptr), QUINTOR_OK);
    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    double built = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, emptySheet().data(), &built), QUINTOR_OK);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(QFile::remove(path));

    switch (fault) {
    case CutShort:
    case WrongChecksum:
        if (fault == CutShort) {
            bytes.chop(8);
        } else {
            const qsizetype digit = bytes.indexOf("fnv1a64: ") + 9;
            bytes[digit] = bytes[digit] == '0' ? '1' : '0';
        }
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        break;
    case FolderInItsPlace:
        QVERIFY(QDir().mkdir(path));
        break;
    case FifoInItsPlace:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case ReadOnlyFolder:
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        break;
    case DiskFull:
        break;
    }

    QCOMPARE(QuintorPrepare(&other, nullptr, nullptr, nullptr), QUINTOR_OK);
    // A file size limit below the file's size fails the write as a full disk does, also for root.
    rlimit saved {};
    void (*savedHandler)(int) = SIG_DFL;
    if (fault == DiskFull) {
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = static_cast<rlim_t>(bytes.size() / 2);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    Progress progress;
    const int32_t result = QuintorPrepare(&rules, onProgress, &progress, nullptr);
    if (fault == DiskFull) {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, QUINTOR_OK);
    QVERIFY(!progress.fractions.empty());  // built, not read
    double value = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, emptySheet().data(), &value), QUINTOR_OK);
    QCOMPARE(value, built);

    Rules wanted;
    wanted.diceCount = 2;
    wanted.rollsPerTurn = 3;
    wanted.bonusThreshold = 30;
    wanted.bonusPoints = 15;
    QCOMPARE(readTableFile(path.toStdString(), wanted).missing == 0, rewritten);
    if (fault == FolderInItsPlace)
        QVERIFY(QFileInfo(path).isDir());
    const QStringList leftovers = QDir(folder).entryList({QStringLiteral("*.bin.*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));

    QDir(folder).removeRecursively();
}

// Under taskset -c 0,1 the library built on every core of the machine, and
// the advisor's build in the background left none to the game's window.
void TestAdvisorApi::threadsFollowTheAffinityMask()
{
    const EnvGuard noCap(kThreadsVariable, QByteArray());
    const OnCpus two(2);
    if (!two.set())
        QSKIP("fewer than two CPUs to run on");
    if (cgroupCpuQuota() == 1)
        QSKIP("this machine's CPU quota allows one thread");
    QCOMPARE(QuintorThreads(QUINTOR_BUILD_FOREGROUND), 2);
    QCOMPARE(QuintorThreads(QUINTOR_BUILD_BACKGROUND), 1);
    QCOMPARE(QuintorThreads(7), 2);
    const EnvGuard cap(kThreadsVariable, "1");
    QCOMPARE(QuintorThreads(QUINTOR_BUILD_FOREGROUND), 1);
}

QTEST_GUILESS_MAIN(TestAdvisorApi)
#include "tst_advisor_api.moc"
