// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "Outcomes.h"
#include "Solver.h"

#include "core/Categories.h"

#include <QTest>

#include <cmath>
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
    void lastCategoryValues_data();
    void lastCategoryValues();
    void tableIsIdenticalForAnyThreadCount_data();
    void tableIsIdenticalForAnyThreadCount();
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
        for (::Category c : AllCategories) {
            const int engine = points(::index(c), counts, variant);
            const int game = CategoryPoints(c, faces, variant);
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

void TestEngineSolver::tableIsIdenticalForAnyThreadCount_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("one thread") << 1u;
    QTest::newRow("three threads") << 3u;
}

void TestEngineSolver::tableIsIdenticalForAnyThreadCount()
{
    QFETCH(unsigned, threads);
    const auto& reference = table(true).values();  // built with two threads
    const Table other = buildTable(Rules{}, threads);
    QCOMPARE(other.values().size(), reference.size());
    QVERIFY(std::memcmp(other.values().data(), reference.data(), reference.size() * sizeof(double)) == 0);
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
