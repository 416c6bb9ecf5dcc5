// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Outcomes.h"
#include "Solver.h"
#include "TableFile.h"

#include "core/Categories.h"
#include "core/Dice.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace quintor::engine;

namespace {

FaceCounts faces(const char* digits)
{
    FaceCounts counts{};
    for (const char* d = digits; *d; ++d)
        ++counts[*d - '1'];
    return counts;
}

constexpr unsigned allBut(int category) { return kAllFilled & ~(1u << category); }

// Chance that a die shows a six within three rolls when sixes are kept.
constexpr double kSixWithin3 = 91.0 / 216.0;

double atLeastThreeOfFive(double p)
{
    double sum = 0.0;
    const double choose[6] = {1, 5, 10, 10, 5, 1};
    for (int k = 3; k <= 5; ++k)
        sum += choose[k] * std::pow(p, k) * std::pow(1.0 - p, 5 - k);
    return sum;
}

// The whole game played out by plain expectimax over ordered throws and keep
// masks, on the game's own scoring; shares nothing with the solver. Only small
// rule sets finish in a test's time.
class BruteForce {
public:
    BruteForce(int dice, int rolls, int threshold, int bonus, bool variant)
        : m_dice(dice)
        , m_rolls(rolls)
        , m_threshold(threshold)
        , m_bonus(bonus)
        , m_variant(variant)
        , m_memo(std::size_t{1} << kCategoryCount << 8, -1.0)
    {
    }

    double start() { return rest(0, 0); }

private:
    // Expected score still to come; upperSum is capped at the threshold.
    double rest(unsigned filled, int upperSum)
    {
        if (filled == (1u << kCategoryCount) - 1)
            return 0.0;
        double& slot = m_memo[(std::size_t{filled} << 8) | static_cast<unsigned>(upperSum)];
        if (slot < 0.0)
            slot = averageThrows(filled, upperSum, {}, m_rolls - 1);
        return slot;
    }

    // Mean over every way the dice not kept can fall.
    double averageThrows(unsigned filled, int upperSum, const std::vector<int>& kept, int rollsLeft)
    {
        const std::size_t fresh = static_cast<std::size_t>(m_dice) - kept.size();
        std::vector<int> faces(fresh, 1);
        double sum = 0.0;
        int count = 0;
        for (;;) {
            std::vector<int> all = kept;
            all.insert(all.end(), faces.begin(), faces.end());
            sum += best(filled, upperSum, all, rollsLeft);
            ++count;
            std::size_t d = 0;
            while (d < fresh && faces[d] == 6)
                faces[d++] = 1;
            if (d == fresh)
                break;
            ++faces[d];
        }
        return sum / count;
    }

    double best(unsigned filled, int upperSum, const std::vector<int>& dice, int rollsLeft)
    {
        double top = -1.0;
        if (rollsLeft > 0) {
            for (unsigned mask = 0; mask < (1u << m_dice); ++mask) {
                std::vector<int> kept;
                for (int d = 0; d < m_dice; ++d)
                    if (mask & (1u << d))
                        kept.push_back(dice[static_cast<std::size_t>(d)]);
                top = std::max(top, averageThrows(filled, upperSum, kept, rollsLeft - 1));
            }
        }
        for (::Category c : kAllCategories) {
            const unsigned bit = 1u << ::index(c);
            if (filled & bit)
                continue;
            const int pts = categoryPoints(c, DiceCounts(dice), m_variant);
            double value = pts;
            int sum = upperSum;
            if (isUpper(c)) {
                sum = std::min(upperSum + pts, m_threshold);
                if (upperSum < m_threshold && sum >= m_threshold)
                    value += m_bonus;
            }
            top = std::max(top, value + rest(filled | bit, sum));
        }
        return top;
    }

    int m_dice;
    int m_rolls;
    int m_threshold;
    int m_bonus;
    bool m_variant;
    std::vector<double> m_memo;
};

} // namespace

class TestEngineSolver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pointsOfFiveDice_data();
    void pointsOfFiveDice();
    void pointsAreTheGamesForEveryThrow_data();
    void pointsAreTheGamesForEveryThrow();
    void startValueIsPublishedOptimum_data();
    void startValueIsPublishedOptimum();
    void smallGamesMatchBruteForce_data();
    void smallGamesMatchBruteForce();
    void startValuesOfKnownRules_data();
    void startValuesOfKnownRules();
    void lastCategoryValues_data();
    void lastCategoryValues();
    void tableFileCarriesDiceAndRolls_data();
    void tableFileCarriesDiceAndRolls();
    void tableIsIdenticalForAnyThreadCount_data();
    void tableIsIdenticalForAnyThreadCount();
    void tableIsIdenticalForEveryKernel_data();
    void tableIsIdenticalForEveryKernel();
    void tableIsTheEarlierSolversToTheBit_data();
    void tableIsTheEarlierSolversToTheBit();
    void buildStopsCleanly_data();
    void buildStopsCleanly();
    void invalidRulesAreRejected_data();
    void invalidRulesAreRejected();

private:
    const Table& table(bool fiveEqualIsFullHouse);

    std::optional<Table> m_withVariant;
    std::optional<Table> m_withoutVariant;
};

void TestEngineSolver::initTestCase()
{
    const auto& five = Outcomes::get(5);
    QCOMPARE(five.rolls(), 252);
    QCOMPARE(five.size(five.rolls() - 1), 5);
    QCOMPARE(five.size(five.empty()), 0);
}

const Table& TestEngineSolver::table(bool fiveEqualIsFullHouse)
{
    auto& slot = fiveEqualIsFullHouse ? m_withVariant : m_withoutVariant;
    if (!slot) {
        Rules rules;
        rules.fiveEqualIsFullHouse = fiveEqualIsFullHouse;
        slot.emplace(buildTable(rules, 2));
    }
    return *slot;
}

void TestEngineSolver::pointsOfFiveDice_data()
{
    QTest::addColumn<QByteArray>("dice");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("variant");
    QTest::addColumn<int>("expected");

    QTest::newRow("full house 2-2-2-5-5") << QByteArray("22255") << int(FullHouse) << false << 25;
    QTest::newRow("three of a kind in a full house") << QByteArray("22255") << int(ThreeOfAKind) << true << 16;
    QTest::newRow("no four of a kind in a full house") << QByteArray("22255") << int(FourOfAKind) << true << 0;
    QTest::newRow("fives of a full house") << QByteArray("22255") << int(Fives) << true << 10;
    QTest::newRow("five equal as full house with variant") << QByteArray("33333") << int(FullHouse) << true << 25;
    QTest::newRow("five equal no full house without variant") << QByteArray("33333") << int(FullHouse) << false << 0;
    QTest::newRow("five equal as four of a kind") << QByteArray("33333") << int(FourOfAKind) << false << 15;
    QTest::newRow("five equal as quintor") << QByteArray("33333") << int(FiveOfAKind) << false << 50;
    QTest::newRow("four equal no full house") << QByteArray("44442") << int(FullHouse) << true << 0;
    QTest::newRow("small straight with a gap after it") << QByteArray("12346") << int(SmallStraight) << false << 30;
    QTest::newRow("no large straight with a gap") << QByteArray("12346") << int(LargeStraight) << false << 0;
    QTest::newRow("large straight 2 to 6") << QByteArray("23456") << int(LargeStraight) << false << 40;
    QTest::newRow("small straight with a repeated face") << QByteArray("12234") << int(SmallStraight) << false << 30;
    QTest::newRow("no small straight 1-2-3-5-6") << QByteArray("12356") << int(SmallStraight) << false << 0;
    QTest::newRow("chance") << QByteArray("16616") << int(Chance) << false << 20;
}

void TestEngineSolver::pointsOfFiveDice()
{
    QFETCH(QByteArray, dice);
    QFETCH(int, category);
    QFETCH(bool, variant);
    QFETCH(int, expected);
    QCOMPARE(points(category, faces(dice.constData()), variant), expected);
}

void TestEngineSolver::pointsAreTheGamesForEveryThrow_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<bool>("variant");
    for (int n = 1; n <= Rules::kMaxDice; ++n) {
        QTest::addRow("%d dice, five equal also full house", n) << n << true;
        QTest::addRow("%d dice, five equal not full house", n) << n << false;
    }
}

// The game's own scoring is the truth; every ordered throw is compared.
void TestEngineSolver::pointsAreTheGamesForEveryThrow()
{
    QFETCH(int, dice);
    QFETCH(bool, variant);
    std::vector<int> faces(static_cast<std::size_t>(dice), 1);
    for (;;) {
        FaceCounts counts{};
        for (int f : faces)
            ++counts[f - 1];
        for (::Category c : kAllCategories) {
            const int engine = points(::index(c), counts, variant);
            const int game = categoryPoints(c, DiceCounts(faces), variant);
            if (engine != game) {
                QString throwText;
                for (int f : faces)
                    throwText += QString::number(f);
                QFAIL(qPrintable(QStringLiteral("%1 in category %2: engine %3, game %4")
                                     .arg(throwText).arg(::index(c)).arg(engine).arg(game)));
            }
        }
        std::size_t d = 0;
        while (d < faces.size() && faces[d] == 6)
            faces[d++] = 1;
        if (d == faces.size())
            break;
        ++faces[d];
    }
}

void TestEngineSolver::startValueIsPublishedOptimum_data()
{
    QTest::addColumn<bool>("variant");
    QTest::addColumn<double>("published");
    QTest::newRow("five equal also full house") << true << 245.9047;
    QTest::newRow("five equal not full house") << false << 245.8708;
}

void TestEngineSolver::startValueIsPublishedOptimum()
{
    QFETCH(bool, variant);
    QFETCH(double, published);
    // To four decimals: the published figure is rounded, the table is not.
    QCOMPARE(std::round(table(variant).startValue() * 1e4), std::round(published * 1e4));
}

void TestEngineSolver::smallGamesMatchBruteForce_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<bool>("variant");
    QTest::newRow("one die, one roll") << 1 << 1 << 63 << 35 << true;
    QTest::newRow("one die, two rolls, bonus in reach") << 1 << 2 << 21 << 35 << true;
    QTest::newRow("one die, three rolls, bonus barely in reach") << 1 << 3 << 21 << 100 << false;
    QTest::newRow("two dice, one roll, bonus in reach") << 2 << 1 << 27 << 50 << false;
    QTest::newRow("two dice, one roll, with variant") << 2 << 1 << 21 << 0 << true;
    QTest::newRow("one die, two rolls, bonus out of reach") << 1 << 2 << 104 << 100 << true;
    QTest::newRow("one die, three rolls, no bonus") << 1 << 3 << 12 << 0 << false;
    // Many upper sums alike: few totals of the open categories lie between them.
    QTest::newRow("one die, three rolls, bonus at 14") << 1 << 3 << 14 << 50 << true;
}

void TestEngineSolver::smallGamesMatchBruteForce()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(int, threshold);
    QFETCH(int, bonus);
    QFETCH(bool, variant);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    rules.bonusThreshold = threshold;
    rules.bonusPoints = bonus;
    rules.fiveEqualIsFullHouse = variant;
    const double solver = buildTable(rules, 2).startValue();
    const double brute = BruteForce(dice, rolls, threshold, bonus, variant).start();
    QVERIFY2(std::abs(solver - brute) < 1e-9,
             qPrintable(QStringLiteral("solver %1, brute force %2")
                            .arg(solver, 0, 'f', 12).arg(brute, 0, 'f', 12)));
}

void TestEngineSolver::startValuesOfKnownRules_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<bool>("variant");
    QTest::addColumn<double>("expected");
    QTest::newRow("one die, one roll") << 1 << 1 << true << 178.190102;
    QTest::newRow("five dice, three rolls") << 5 << 3 << true << 245.904728;
    QTest::newRow("five dice, three rolls, five equal not full house") << 5 << 3 << false << 245.870775;
}

void TestEngineSolver::startValuesOfKnownRules()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(bool, variant);
    QFETCH(double, expected);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    rules.fiveEqualIsFullHouse = variant;
    const double value = buildTable(rules, 2).startValue();
    QVERIFY2(std::abs(value - expected) < 1e-6, qPrintable(QString::number(value, 'f', 9)));
}

void TestEngineSolver::lastCategoryValues_data()
{
    QTest::addColumn<unsigned>("filled");
    QTest::addColumn<int>("upperSum");
    QTest::addColumn<double>("expected");

    // One die kept from two more rolls is worth 4.25, so keep 5 and 6 first, then 4 to 6.
    QTest::newRow("only chance") << allBut(Chance) << 70 << 5 * (14.0 / 3.0);
    // 2,783,176 of the 6^10 ways of playing three rolls end with five equal dice.
    QTest::newRow("only quintor") << allBut(FiveOfAKind) << 20 << 50.0 * 2783176.0 / 60466176.0;
    QTest::newRow("only sixes, bonus already earned") << allBut(Sixes) << 63 << 30 * kSixWithin3;
    QTest::newRow("only sixes, bonus out of reach") << allBut(Sixes) << 30 << 30 * kSixWithin3;
    QTest::newRow("only sixes, three sixes earn the bonus")
        << allBut(Sixes) << 45 << 30 * kSixWithin3 + 35 * atLeastThreeOfFive(kSixWithin3);
    QTest::newRow("sheet full") << kAllFilled << 12 << 0.0;
}

void TestEngineSolver::lastCategoryValues()
{
    QFETCH(unsigned, filled);
    QFETCH(int, upperSum);
    QFETCH(double, expected);
    const double value = table(true).value(filled, upperSum);
    QVERIFY2(std::abs(value - expected) < 1e-9, qPrintable(QString::number(value, 'f', 12)));
}

void TestEngineSolver::tableFileCarriesDiceAndRolls_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QByteArray>("rulesLine");
    QTest::newRow("two dice, four rolls")
        << 2 << 4 << 63 << QByteArray("rules: 2 dice, 4 rolls, bonus 35 at 63");
    QTest::newRow("six dice, one roll, highest threshold")
        << 6 << 1 << Rules::kMaxThreshold << QByteArray("rules: 6 dice, 1 rolls, bonus 35 at 126");
}

// A table read back only under its own dice and rolls, never under the start rules.
void TestEngineSolver::tableFileCarriesDiceAndRolls()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(int, threshold);
    QFETCH(QByteArray, rulesLine);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    rules.bonusThreshold = threshold;
    const Table table = buildTable(rules, 2);
    const std::string bytes = encodeTable(table);
    QVERIFY(bytes.find(rulesLine.toStdString()) != std::string::npos);

    const TableRead same = decodeTable(bytes, rules);
    QCOMPARE(same.missing, 0);
    QVERIFY(same.table);
    QVERIFY(same.table->values() == table.values());

    Rules otherRolls = rules;
    otherRolls.rollsPerTurn = rolls + 1;
    QVERIFY(decodeTable(bytes, otherRolls).missing > 0);
    QVERIFY(decodeTable(bytes, Rules{}).missing > 0);
}

void TestEngineSolver::tableIsIdenticalForAnyThreadCount_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::newRow("one thread") << 1u << 5 << 3;
    QTest::newRow("three threads") << 3u << 5 << 3;
    QTest::newRow("three threads, six dice, two rolls") << 3u << 6 << 2;
}

void TestEngineSolver::tableIsIdenticalForAnyThreadCount()
{
    QFETCH(unsigned, threads);
    QFETCH(int, dice);
    QFETCH(int, rolls);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    std::optional<Table> own;
    if (rules != Rules{})
        own.emplace(buildTable(rules, 2));
    const auto& reference = (own ? *own : table(true)).values();  // built with two threads
    const Table other = buildTable(rules, threads);
    QCOMPARE(other.values().size(), reference.size());
    QVERIFY(std::memcmp(other.values().data(), reference.data(), reference.size() * sizeof(double)) == 0);
}

void TestEngineSolver::tableIsIdenticalForEveryKernel_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("bonus");
    QTest::newRow("start rules") << 5 << 3 << 63 << 35;
    // Every upper sum is solved once and copied, so lanes mix filled categories.
    QTest::newRow("six dice, two rolls, no bonus") << 6 << 2 << 63 << 0;
    QTest::newRow("three dice, four rolls, bonus often out of reach") << 3 << 4 << 60 << 100;
}

// Each kernel groups the states in lanes of its own width, and all must agree
// to the bit, with one another and with the advisor's single lane.
void TestEngineSolver::tableIsIdenticalForEveryKernel()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(int, threshold);
    QFETCH(int, bonus);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    rules.bonusThreshold = threshold;
    rules.bonusPoints = bonus;
    auto kernels = supportedKernels();
    kernels.push_back(&kSingleLaneKernel);
    const Table reference = buildTable(rules, 2, BuildControl{}, *kernels.front());
    for (const TurnKernel* kernel : kernels) {
        qInfo("kernel %s, %d lanes", kernel->name, kernel->lanes);
        const Table other = buildTable(rules, 3, BuildControl{}, *kernel);
        QCOMPARE(other.values().size(), reference.values().size());
        QVERIFY2(std::memcmp(other.values().data(), reference.values().data(),
                             reference.values().size() * sizeof(double))
                     == 0,
                 kernel->name);
    }
}

void TestEngineSolver::tableIsTheEarlierSolversToTheBit_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<bool>("variant");
    QTest::addColumn<QByteArray>("checksum");
    // The checksums of the table files that the solver wrote before its
    // kernels and its alike upper sums: every number must stay as it was.
    QTest::newRow("start rules") << 5 << 3 << 63 << 35 << true << QByteArray("eacd7388f5de75b6");
    QTest::newRow("no bonus") << 5 << 3 << 63 << 0 << true << QByteArray("51f5303ac9b1f386");
    QTest::newRow("low threshold, no variant") << 5 << 3 << 14 << 35 << false << QByteArray("49a21b7be382a5b2");
    QTest::newRow("six dice") << 6 << 3 << 63 << 35 << true << QByteArray("8be2ce119d5bd5bb");
    QTest::newRow("three dice, low threshold") << 3 << 2 << 14 << 35 << false << QByteArray("f71496d1b8bc2993");
    QTest::newRow("one die, bonus 50 at 14") << 1 << 3 << 14 << 50 << true << QByteArray("65af91d12b71d5ce");
    QTest::newRow("four dice, threshold 100") << 4 << 3 << 100 << 35 << true << QByteArray("6f2d706cf21c714c");
    QTest::newRow("two dice, threshold 7") << 2 << 3 << 7 << 35 << false << QByteArray("c5510edd2a18134b");
    QTest::newRow("six dice, ten rolls") << 6 << 10 << 63 << 35 << true << QByteArray("5bf8af863e2e3480");
    QTest::newRow("six dice, ten rolls, no bonus") << 6 << 10 << 63 << 0 << true << QByteArray("006f7441c8321d67");
    QTest::newRow("six dice, ten rolls, highest threshold")
        << 6 << 10 << 126 << 35 << false << QByteArray("e5de11c86302e00a");
}

void TestEngineSolver::tableIsTheEarlierSolversToTheBit()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(int, threshold);
    QFETCH(int, bonus);
    QFETCH(bool, variant);
    QFETCH(QByteArray, checksum);
    Rules rules;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    rules.bonusThreshold = threshold;
    rules.bonusPoints = bonus;
    rules.fiveEqualIsFullHouse = variant;
    const std::string bytes = encodeTable(buildTable(rules, 2));
    const std::string line = "checksum fnv1a64: " + checksum.toStdString() + "\n";
    QVERIFY2(bytes.find(line) != std::string::npos, bytes.substr(0, bytes.find("\n\n")).c_str());
}

void TestEngineSolver::buildStopsCleanly_data()
{
    QTest::addColumn<int>("layer");  // after which the callback acts, 1 .. 13
    QTest::addColumn<bool>("throws");
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("cancelled after the first layer") << 1 << false << 3u;
    QTest::newRow("cancelled halfway") << 7 << false << 3u;
    QTest::newRow("cancelled before the last layer") << 12 << false << 3u;
    QTest::newRow("callback throws after the first layer") << 1 << true << 3u;
    QTest::newRow("callback throws halfway") << 7 << true << 3u;
    QTest::newRow("callback throws after the last layer") << 13 << true << 3u;
    // One thread never waits for a layer, and still reports each.
    QTest::newRow("one thread, cancelled halfway") << 7 << false << 1u;
    QTest::newRow("one thread, callback throws halfway") << 7 << true << 1u;
}

// The helper threads are let go whichever way the build ends; a hang here
// ends the test by its time limit.
void TestEngineSolver::buildStopsCleanly()
{
    QFETCH(int, layer);
    QFETCH(bool, throws);
    QFETCH(unsigned, threads);
    struct Stop {
        int layer;
        bool throws;
        int calls = 0;
        std::int32_t cancel = 0;
    } stop{layer, throws};
    BuildControl control;
    control.user = &stop;
    control.cancel = &stop.cancel;
    control.report = [](void* user, double) {
        auto& s = *static_cast<Stop*>(user);
        if (++s.calls != s.layer)
            return;
        if (s.throws)
            throw std::runtime_error("stopped by the callback");
        __atomic_store_n(&s.cancel, 1, __ATOMIC_RELEASE);
    };
    Rules rules;
    rules.diceCount = 4;
    if (throws)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)buildTable(rules, threads, control));
    else
        QVERIFY_THROWS_EXCEPTION(BuildCancelled, (void)buildTable(rules, threads, control));
    QCOMPARE(stop.calls, layer);
}

void TestEngineSolver::invalidRulesAreRejected_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::newRow("threshold zero") << 0 << 35 << 5 << 3;
    QTest::newRow("threshold above the upper maximum of six dice") << 127 << 35 << 5 << 3;
    QTest::newRow("negative bonus") << 63 << -1 << 5 << 3;
    QTest::newRow("no dice") << 63 << 35 << 0 << 3;
    QTest::newRow("seven dice") << 63 << 35 << 7 << 3;
    QTest::newRow("no roll") << 63 << 35 << 5 << 0;
    QTest::newRow("eleven rolls") << 63 << 35 << 5 << 11;
}

void TestEngineSolver::invalidRulesAreRejected()
{
    QFETCH(int, threshold);
    QFETCH(int, bonus);
    QFETCH(int, dice);
    QFETCH(int, rolls);
    Rules rules;
    rules.bonusThreshold = threshold;
    rules.bonusPoints = bonus;
    rules.diceCount = dice;
    rules.rollsPerTurn = rolls;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)buildTable(rules, 1));
}

QTEST_GUILESS_MAIN(TestEngineSolver)
#include "tst_engine_solver.moc"
