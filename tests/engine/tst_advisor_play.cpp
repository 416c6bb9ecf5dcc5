// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// Plays whole games by the advisor's best choice and scores them with the
// game's own rules. If the advisor's values are the expected totals of the
// play it recommends, the mean of the games meets the start value; a wrong
// value or a choice that does not do what its value promises shows here.
// Only the library's C interface and the game's scoring are used.
#include "QuintorAdvisor.h"

#include "core/Categories.h"
#include "core/Dice.h"
#include "support/EnvGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

class Player {
public:
    Player(const QuintorRules& rules, unsigned seed)
        : m_rules(rules)
        , m_random(seed)
    {
    }

    // One game by the best choices; the final total or -1 with a message.
    int play(QString& error)
    {
        std::array<int32_t, QUINTOR_CATEGORIES> sheet;
        sheet.fill(-1);
        for (int turn = 0; turn < QUINTOR_CATEGORIES; ++turn) {
            std::vector<int32_t> dice;
            for (int32_t left = m_rules.rolls_per_turn - 1;; --left) {
                while (static_cast<int32_t>(dice.size()) < m_rules.dice_count)
                    dice.push_back(m_face(m_random));
                const QuintorChoice best = bestChoice(sheet, left, dice, error);
                if (!error.isEmpty())
                    return -1;
                if (best.kind == QUINTOR_CHOICE_FILL) {
                    sheet[best.category] = categoryPoints(kAllCategories[best.category], DiceCounts(dice),
                                                          m_rules.five_equal_is_full_house != 0);
                    break;
                }
                if (best.keep_count == m_rules.dice_count)
                    left = 1;  // keeping all ends the turn: fill with these dice next
                dice.assign(best.keep, best.keep + best.keep_count);
            }
        }
        int total = 0;
        int upper = 0;
        for (int c = 0; c < QUINTOR_CATEGORIES; ++c) {
            total += sheet[c];
            upper += c < 6 ? sheet[c] : 0;
        }
        return total + (upper >= m_rules.bonus_threshold ? m_rules.bonus_points : 0);
    }

private:
    QuintorChoice bestChoice(const std::array<int32_t, QUINTOR_CATEGORIES>& sheet, int32_t left,
                             const std::vector<int32_t>& dice, QString& error)
    {
        std::array<QuintorChoice, QUINTOR_MAX_CHOICES> out{};
        const int32_t n = QuintorChoices(&m_rules, sheet.data(), left, dice.data(),
                                         static_cast<int32_t>(dice.size()), out.data(),
                                         QUINTOR_MAX_CHOICES, nullptr);
        if (n <= 0)
            error = QStringLiteral("QuintorChoices answered %1").arg(n);
        else if ((left == 0) != (out[0].kind == QUINTOR_CHOICE_FILL))
            error = QStringLiteral("a keep without a roll left, or a fill with one");
        return out[0];
    }

    QuintorRules m_rules;
    std::mt19937 m_random;
    std::uniform_int_distribution<int32_t> m_face{1, 6};
};

} // namespace

Q_DECLARE_METATYPE(QuintorRules)

class TestAdvisorPlay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void meanOfBestPlayMeetsTheStartValue_data();
    void meanOfBestPlayMeetsTheStartValue();

private:
    QTemporaryDir m_dir;
    // The tables are built in a folder of the test's own; nothing reaches a real home.
    const EnvGuard m_table{"QUINTOR_RESTGEWINN", QFile::encodeName(m_dir.filePath("restgewinn.bin"))};
    const EnvGuard m_home{"HOME", QFile::encodeName(m_dir.filePath("home"))};
};

void TestAdvisorPlay::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestAdvisorPlay::meanOfBestPlayMeetsTheStartValue_data()
{
    QTest::addColumn<QuintorRules>("rules");
    QTest::addColumn<int>("games");

    // Dice, rolls, threshold, bonus, five equal as Full House. Thresholds of
    // 21 and 104 make the bonus an easy and a hard aim; the games are as many
    // as keep each row to a few seconds.
    QTest::newRow("1 die, 10 rolls, bonus at 21") << QuintorRules{1, 10, 21, 35, 1} << 4000;
    QTest::newRow("3 dice, 1 roll, bonus at 104") << QuintorRules{3, 1, 104, 100, 0} << 20000;
    QTest::newRow("3 dice, 3 rolls, bonus at 21") << QuintorRules{3, 3, 21, 50, 1} << 8000;
    QTest::newRow("6 dice, 3 rolls, bonus at 104") << QuintorRules{6, 3, 104, 35, 1} << 3000;
    QTest::newRow("6 dice, 10 rolls, bonus at 21") << QuintorRules{6, 10, 21, 35, 0} << 800;
}

void TestAdvisorPlay::meanOfBestPlayMeetsTheStartValue()
{
    QFETCH(QuintorRules, rules);
    QFETCH(int, games);

    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    std::array<int32_t, QUINTOR_CATEGORIES> empty;
    empty.fill(-1);
    double start = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, empty.data(), &start), QUINTOR_OK);

    Player player(rules, 20261215u);
    double sum = 0.0;
    double squares = 0.0;
    for (int g = 0; g < games; ++g) {
        QString error;
        const int total = player.play(error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        sum += total;
        squares += double(total) * total;
    }
    const double mean = sum / games;
    const double spread = std::sqrt(std::max(0.0, (squares - sum * mean) / (games - 1)));
    const double standardError = spread / std::sqrt(double(games));
    const QString report = QStringLiteral("mean %1, start value %2, standard error %3")
                               .arg(mean, 0, 'f', 3)
                               .arg(start, 0, 'f', 3)
                               .arg(standardError, 0, 'f', 3);
    qInfo().noquote() << report;
    QVERIFY2(std::abs(mean - start) <= 3.0 * standardError, qPrintable(report));
}

QTEST_GUILESS_MAIN(TestAdvisorPlay)
#include "tst_advisor_play.moc"
