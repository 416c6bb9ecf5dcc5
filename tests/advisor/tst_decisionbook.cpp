// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorTexts.h"
#include "advisor/DecisionBook.h"

#include <QTest>

#include <vector>

namespace {

QuintorChoice keepChoice(std::vector<int> faces, double expected)
{
    QuintorChoice c{};
    c.kind = QUINTOR_CHOICE_KEEP;
    c.keep_count = int32_t(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
        c.keep[i] = faces[i];
    c.category = -1;
    c.expected_total = expected;
    return c;
}

QuintorChoice fillChoice(int category, double expected)
{
    QuintorChoice c{};
    c.kind = QUINTOR_CHOICE_FILL;
    c.category = category;
    c.expected_total = expected;
    return c;
}

// Dice 5 5 5 2 1 with rolls left, as the library lists them: best first.
// Keeping all five equals the best fill and is no option of its own.
const std::vector<QuintorChoice> Keeps = {
    keepChoice({5, 5, 5}, 251.25), keepChoice({2, 5, 5, 5}, 249.0), keepChoice({5, 5}, 248.0),
    keepChoice({1, 2, 5, 5, 5}, 248.0), keepChoice({}, 240.5),
};
const std::vector<QuintorChoice> Fills = {fillChoice(8, 248.0), fillChoice(4, 246.5), fillChoice(12, 230.0)};

DecisionBook bookAfterRoll()
{
    DecisionBook book;
    book.setPosition(3, 1, makeOptions(Keeps, Fills, 5));
    return book;
}

} // namespace

class TestDecisionBook : public QObject {
    Q_OBJECT

private slots:
    void optionsBestFirstWithoutKeepingAll();
    void decisionCost_data();
    void decisionCost();
    void decisionNeedsAPosition();
    void gameTotals();
    void words_data();
    void words();
};

void TestDecisionBook::optionsBestFirstWithoutKeepingAll()
{
    const std::vector<AdvisorOption> options = makeOptions(Keeps, Fills, 5);
    QCOMPARE(options.size(), std::size_t(7));
    for (std::size_t i = 1; i < options.size(); ++i)
        QVERIFY(options[i - 1].expected >= options[i].expected);
    // A tie keeps the library's order, keeps before fills.
    QCOMPARE(options[2].kind, AdvisorOption::Kind::Keep);
    QCOMPARE(options[3].kind, AdvisorOption::Kind::Fill);
    for (const AdvisorOption& o : options)
        QVERIFY(o.keep.size() < 5);
}

void TestDecisionBook::decisionCost_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QList<int>>("chosen");  // faces kept, or the category filled
    QTest::addColumn<double>("cost");

    QTest::newRow("best keep") << false << QList<int>{5, 5, 5} << 0.0;
    QTest::newRow("worse keep, faces in table order") << false << QList<int>{5, 2, 5, 5} << 2.25;
    QTest::newRow("nothing kept") << false << QList<int>{} << 10.75;
    QTest::newRow("filling with rolls left loses to the best keep") << true << QList<int>{8} << 3.25;
}

void TestDecisionBook::decisionCost()
{
    QFETCH(bool, fill);
    QFETCH(QList<int>, chosen);
    QFETCH(double, cost);
    DecisionBook book = bookAfterRoll();
    const std::optional<AdvisorDecision> d = fill ? book.fill(chosen.first()) : book.keep({chosen.begin(), chosen.end()});
    QVERIFY(d);
    QCOMPARE(d->cost, cost);
    QCOMPARE(d->turn, 3);
    QCOMPARE(d->roll, 1);
    QCOMPARE(d->best.keep, (std::vector<int>{5, 5, 5}));
    QVERIFY(!book.hasPosition());  // answered once
}

void TestDecisionBook::decisionNeedsAPosition()
{
    DecisionBook book = bookAfterRoll();
    // Keeping all five (that is filling), a category not free there, and
    // anything once the position is answered are not rated.
    QVERIFY(!book.keep({1, 2, 5, 5, 5}));
    book = bookAfterRoll();
    QVERIFY(!book.fill(0));
    QVERIFY(!book.fill(8));
    QVERIFY(book.decisions().empty());

    // Ties are best choices: exactly no cost.
    book.setPosition(13, 3, makeOptions({}, std::vector{fillChoice(0, 200.0), fillChoice(1, 200.0)}, 5));
    const auto tie = book.fill(1);
    QVERIFY(tie);
    QCOMPARE(tie->cost, 0.0);
    QCOMPARE(costText(tie->cost), QStringLiteral("Beste Wahl"));
}

void TestDecisionBook::gameTotals()
{
    DecisionBook book;
    const auto decide = [&book](int turn, int roll, double best, double chosen) {
        book.setPosition(turn, roll, makeOptions({}, std::vector{fillChoice(0, best), fillChoice(1, chosen)}, 5));
        QVERIFY(book.fill(1));
    };
    decide(1, 1, 100.0, 99.0);
    decide(1, 2, 100.0, 100.0);
    decide(4, 3, 100.0, 97.5);
    decide(13, 1, 100.0, 99.0);
    decide(13, 3, 100.0, 99.5);
    QCOMPARE(book.totalCost(), 5.0);
    const auto perTurn = book.costPerTurn();
    QCOMPARE(perTurn[0], 1.0);
    QCOMPARE(perTurn[3], 2.5);
    QCOMPARE(perTurn[12], 1.5);
    QCOMPARE(perTurn[1], 0.0);

    // Costliest first, the earlier of two equal ones first, best choices never.
    const auto worst = book.costliest(3);
    QCOMPARE(worst.size(), std::size_t(3));
    QCOMPARE(worst[0].turn, 4);
    QCOMPARE(worst[1].turn, 1);
    QCOMPARE(worst[2].turn, 13);
    QCOMPARE(worst[2].roll, 1);
    QCOMPARE(book.costliest(10).size(), std::size_t(4));

    book.clear();
    QVERIFY(book.decisions().empty());
    QCOMPARE(book.totalCost(), 0.0);
}

void TestDecisionBook::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const AdvisorOption keep{AdvisorOption::Kind::Keep, {5, 5, 5}, -1, 251.25};
    const AdvisorOption none{AdvisorOption::Kind::Keep, {}, -1, 240.04};
    const AdvisorOption fullHouse{AdvisorOption::Kind::Fill, {}, 8, 248.0};
    QTest::newRow("keep") << optionLine(keep, 5) << QStringLiteral("Behalten: 5 5 5 – erwartet 251,3 Punkte");
    QTest::newRow("keep none") << optionLine(none, 5) << QStringLiteral("Behalten: keine – erwartet 240,0 Punkte");
    QTest::newRow("fill") << optionLine(fullHouse, 5) << QStringLiteral("Eintragen: Full House – erwartet 248,0 Punkte");
    QTest::newRow("upper category") << optionText({AdvisorOption::Kind::Fill, {}, 4, 0.0}, 5)
                                    << QStringLiteral("Eintragen: Fünfen");
    QTest::newRow("lower category named for six dice") << optionText({AdvisorOption::Kind::Fill, {}, 7, 0.0}, 6)
                                                        << QStringLiteral("Eintragen: Fünferpasch");
    QTest::newRow("cost") << costText(2.4) << QStringLiteral("\u22122,4 Punkte");
    QTest::newRow("small cost is still a cost") << costText(0.03) << QStringLiteral("\u22120,03 Punkte");
    QTest::newRow("no cost") << costText(0.0) << QStringLiteral("Beste Wahl");
    QTest::newRow("no thousands separator") << germanPoints(1234.56) << QStringLiteral("1234,6");
    QTest::newRow("decision") << decisionText({4, 2, none, keep, 11.21}, 5)
                              << QStringLiteral("Zug 4, Wurf 2: Behalten: keine statt Behalten: 5 5 5 (\u221211,2 Punkte)");
    // Spoken: no minus sign, which a screen reader would read out.
    QTest::newRow("news of a costly decision")
        << decisionNews({4, 2, none, keep, 11.21}, 5)
        << QStringLiteral("Ratgeber: kostet 11,2 Punkte, besser wäre: Behalten: 5 5 5");
    QTest::newRow("news of a small loss") << decisionNews({4, 2, none, fullHouse, 0.03}, 5)
                                          << QStringLiteral("Ratgeber: kostet 0,03 Punkte, besser wäre: Eintragen: Full House");
    QTest::newRow("news of the best decision") << decisionNews({4, 2, keep, keep, 0.0}, 5)
                                               << QStringLiteral("Ratgeber: beste Wahl");
}

void TestDecisionBook::words()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestDecisionBook)
#include "tst_decisionbook.moc"
