// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorTexts.h"
#include "advisor/DecisionBook.h"
#include "JsonEdit.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Checks how a book of dice-game decisions rates what the player does. The helpers build choices
// as the library lists them, makeOptions merges them into one ranked list, and setPosition opens
// that list for a single keep or fill, whose cost is its distance from the best option. Since an
// answer uses the position up, setPosition has to come before each decision. The tests then cover
// the sums over a game, the German wording, and JSON that must survive a round trip and be refused
// when a value is out of range.
QuintorChoice keepChoice(std::vector<int> faces, double expected)
{
    QuintorChoice c{};
    c.kind = QUINTOR_CHOICE_KEEP;
    // The loop below is bounded by faces alone, so c.keep must have room for as many faces as a
    // caller passes.
    c.keep_count = int32_t(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
        c.keep[i] = faces[i];
    // -1 means no category. The JSON rows below accept it for a keep, but refuse it for a fill and
    // refuse -2 for a keep.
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
// The fill of 8 ties with keeping 5 5 at 248.0, and the tests rely on that tie to check the order
// of equal options.
const std::vector<QuintorChoice> Fills = {fillChoice(8, 248.0), fillChoice(4, 246.5), fillChoice(12, 230.0)};

// Returns a fresh book by value with turn 3, roll 1 open, so each test can answer the position
// without touching another test's book.
DecisionBook bookAfterRoll()
{
    DecisionBook book;
    book.setPosition(3, 1, makeOptions(Keeps, Fills, 5));
    return book;
}

// Decisions at these turns and rolls: best fill 0 against the fill of 1.
DecisionBook bookOf(const std::vector<std::pair<int, int>>& turnsAndRolls, double best, double chosen)
{
    DecisionBook book;
    for (const auto& [turn, roll] : turnsAndRolls) {
        // With no keeps passed, the two fills are the whole list. best must not be below chosen,
        // or fill 1 would itself be the best option and cost nothing.
        book.setPosition(turn, roll, makeOptions({}, std::vector{fillChoice(0, best), fillChoice(1, chosen)}, 5));
        // Costs best minus chosen and closes the position, which is why the loop sets a new one
        // each time. The returned book has no open position.
        book.fill(1);
    }
    return book;
}

// A game in the middle of turn 4: a keep and a fill decided, the next roll
// rated. Its first decision keeps, its second fills.
DecisionBook bookInMidGame()
{
    DecisionBook book = bookAfterRoll();
    // Matches the listed keep 2 5 5 5 in another order and costs 251.25 - 249.0 = 2.25.
    book.keep({5, 2, 5, 5});
    book.setPosition(3, 2, makeOptions(Keeps, Fills, 5));
    // Costs 251.25 - 248.0 = 3.25. Being the second decision, it is what the paths starting with
    // decisions/1 reach in jsonIsChecked_data.
    book.fill(8);
    // Stays unanswered, so the JSON of this book has a position object with options for the rows
    // to alter.
    book.setPosition(4, 1, makeOptions(Keeps, Fills, 5));
    return book;
}

DecisionBook finishedGame()
{
    std::vector<std::pair<int, int>> rolls;
    for (int turn = 1; turn <= QUINTOR_CATEGORIES; ++turn)
        for (int roll = 1; roll <= 3; ++roll)
            rolls.emplace_back(turn, roll);
    // A cost no short decimal writes exactly.
    return bookOf(rolls, 250.0, 250.0 - 1.0 / 3.0);
}

// As many decisions as a book may hold, and a position with as many options.
DecisionBook fullBook()
{
    std::vector<std::pair<int, int>> rolls;
    for (int turn = 1; turn <= QUINTOR_CATEGORIES; ++turn)
        for (int roll = 1; roll <= DecisionBook::kMaxRolls; ++roll)
            rolls.emplace_back(turn, roll);
    DecisionBook book = bookOf(rolls, 1000.5, 0.0);
    std::vector<AdvisorOption> options;
    // i % 7 runs through keeps of zero to six sixes, six being the most faces a keep may have. The
    // expected points fall by one each time, so the list is already best first without
    // makeOptions.
    for (int i = 0; i < DecisionBook::kMaxOptions; ++i)
        options.push_back({AdvisorOption::Kind::Keep, std::vector<int>(std::size_t(i % 7), 6), -1, 100.0 - i});
    // Set after the last decision and left open, so the book is full in both its decisions and its
    // options.
    book.setPosition(QUINTOR_CATEGORIES, DecisionBook::kMaxRolls, options);
    return book;
}

} // namespace

// Lets a DecisionBook be a column of test data, as jsonRoundTrip_data needs. The macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DecisionBook)

class TestDecisionBook : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test
    // itself but fills the rows for the slot of the same name without the ending.
    void optionsBestFirstWithoutKeepingAll();
    void decisionCost_data();
    void decisionCost();
    void decisionNeedsAPosition();
    void gameTotals();
    void words_data();
    void words();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonIsChecked_data();
    void jsonIsChecked();
};

void TestDecisionBook::optionsBestFirstWithoutKeepingAll()
{
    const std::vector<AdvisorOption> options = makeOptions(Keeps, Fills, 5);
    // Five keeps and three fills make eight, less the keep of all five dice.
    QCOMPARE(options.size(), std::size_t(7));
    for (std::size_t i = 1; i < options.size(); ++i)
        QVERIFY(options[i - 1].expected >= options[i].expected);
    // A tie keeps the library's order, keeps before fills.
    QCOMPARE(options[2].kind, AdvisorOption::Kind::Keep);
    // Places 2 and 3 are both worth 248.0: keeping 5 5, then the fill of 8.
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
    // The option is listed as 2 5 5 5, so the faces must be matched whatever their order: 251.25 -
    // 249.0 = 2.25.
    QTest::newRow("worse keep, faces in table order") << false << QList<int>{5, 2, 5, 5} << 2.25;
    // Keeping no dice is an option like the others, not a missing answer: 251.25 - 240.5 = 10.75.
    QTest::newRow("nothing kept") << false << QList<int>{} << 10.75;
    // The fill is measured against the best option of either kind, not the best fill: 251.25 -
    // 248.0 = 3.25. Against fills alone it would cost nothing.
    QTest::newRow("filling with rolls left loses to the best keep") << true << QList<int>{8} << 3.25;
}

void TestDecisionBook::decisionCost()
{
    QFETCH(bool, fill);
    QFETCH(QList<int>, chosen);
    QFETCH(double, cost);
    DecisionBook book = bookAfterRoll();
    // first() is read for fill rows only, because the list is empty in the row that keeps nothing
    // and first() needs an element.
    const std::optional<AdvisorDecision> d = fill ? book.fill(chosen.first()) : book.keep({chosen.begin(), chosen.end()});
    QVERIFY(d);
    QCOMPARE(d->cost, cost);
    QCOMPARE(d->turn, 3);
    QCOMPARE(d->roll, 1);
    // The best option is recorded whichever option was chosen, so it is the same in all rows.
    QCOMPARE(d->best.keep, (std::vector<int>{5, 5, 5}));
    QVERIFY(!book.hasPosition());  // answered once
}

void TestDecisionBook::decisionNeedsAPosition()
{
    DecisionBook book = bookAfterRoll();
    // Keeping all five (that is filling), a category not free there, and
    // anything once the position is answered are not rated.
    QVERIFY(!book.keep({1, 2, 5, 5, 5}));
    // A new book, so that the checks of fill do not depend on what the refused keep left behind.
    book = bookAfterRoll();
    QVERIFY(!book.fill(0));
    // 8 is among the options here, yet it is refused: the fill of 0 used up the position although
    // it was not rated.
    QVERIFY(!book.fill(8));
    QVERIFY(book.decisions().empty());

    // Ties are best choices: exactly no cost.
    book.setPosition(13, 3, makeOptions({}, std::vector{fillChoice(0, 200.0), fillChoice(1, 200.0)}, 5));
    // Fill 1 stands second in the list but is worth as much as the first. QCOMPARE against 0.0
    // leaves no tolerance, so the cost has to be exactly zero.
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
        // QVERIFY returns from the lambda only. A failure is recorded, and gameTotals goes on with
        // the next decision.
        QVERIFY(book.fill(1));
    };
    // The five costs are 1.0, 0.0, 2.5, 1.0 and 0.5, which add up to 5.0.
    decide(1, 1, 100.0, 99.0);
    decide(1, 2, 100.0, 100.0);
    decide(4, 3, 100.0, 97.5);
    decide(13, 1, 100.0, 99.0);
    decide(13, 3, 100.0, 99.5);
    QCOMPARE(book.totalCost(), 5.0);
    // Indexed by turn - 1. Turn 13 adds up its two decisions, 1.0 + 0.5 = 1.5, and turn 2, which
    // has none, stays at 0.0.
    const auto perTurn = book.costPerTurn();
    QCOMPARE(perTurn[0], 1.0);
    QCOMPARE(perTurn[3], 2.5);
    QCOMPARE(perTurn[12], 1.5);
    QCOMPARE(perTurn[1], 0.0);

    // Costliest first, the earlier of two equal ones first, best choices never.
    const auto worst = book.costliest(3);
    // Checked before the indexing below, since a failure here ends the test.
    QCOMPARE(worst.size(), std::size_t(3));
    QCOMPARE(worst[0].turn, 4);
    QCOMPARE(worst[1].turn, 1);
    QCOMPARE(worst[2].turn, 13);
    QCOMPARE(worst[2].roll, 1);
    // Asking for more than there are gives a shorter list: four of the five decisions cost
    // something.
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
    // One decimal with a comma, and a half goes up: 251.25 becomes 251,3.
    QTest::newRow("keep") << optionLine(keep, 5) << QStringLiteral("Behalten: 5 5 5 – erwartet 251,3 Punkte");
    QTest::newRow("keep none") << optionLine(none, 5) << QStringLiteral("Behalten: keine – erwartet 240,0 Punkte");
    QTest::newRow("fill") << optionLine(fullHouse, 5) << QStringLiteral("Eintragen: Full House – erwartet 248,0 Punkte");
    QTest::newRow("upper category") << optionText({AdvisorOption::Kind::Fill, {}, 4, 0.0}, 5)
                                    << QStringLiteral("Eintragen: Fünfen");
    // The number of dice is passed along because the name of a lower category depends on it.
    QTest::newRow("lower category named for six dice") << optionText({AdvisorOption::Kind::Fill, {}, 7, 0.0}, 6)
                                                        << QStringLiteral("Eintragen: Fünferpasch");
    QTest::newRow("cost") << costText(2.4) << QStringLiteral("\u22122,4 Punkte");
    // One decimal would show this as 0,0 and hide the loss, so small costs get two decimals.
    QTest::newRow("small cost is still a cost") << costText(0.03) << QStringLiteral("\u22120,03 Punkte");
    QTest::newRow("no cost") << costText(0.0) << QStringLiteral("Beste Wahl");
    QTest::newRow("no thousands separator") << pointsText(1234.56) << QStringLiteral("1234,6");
    // The fields are turn, roll, chosen, best and cost, so the text names the chosen option before
    // the better one. The cost is 251.25 - 240.04 = 11.21.
    QTest::newRow("decision") << decisionText({4, 2, none, keep, 11.21}, 5)
                              << QStringLiteral("Zug 4, Wurf 2: Behalten: keine statt Behalten: 5 5 5 (\u221211,2 Punkte)");
    // Spoken: no minus sign, which a screen reader would read out.
    QTest::newRow("news of a costly decision")
        << decisionNews({4, 2, none, keep, 11.21}, 5)
        << QStringLiteral("Ratgeber: kostet 11,2 Punkte, besser wäre: Behalten: 5 5 5");
    // The cost in the words comes from the decision itself and is not worked out again: these two
    // options are 7.96 apart, yet the text says 0,03.
    QTest::newRow("news of a small loss") << decisionNews({4, 2, none, fullHouse, 0.03}, 5)
                                          << QStringLiteral("Ratgeber: kostet 0,03 Punkte, besser wäre: Eintragen: Full House");
    QTest::newRow("news of the best decision") << decisionNews({4, 2, keep, keep, 0.0}, 5)
                                               << QStringLiteral("Ratgeber: beste Wahl");
}

void TestDecisionBook::words()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text functions have already run in words_data, so only their results are compared here.
    QCOMPARE(text, expected);
}

void TestDecisionBook::jsonRoundTrip_data()
{
    QTest::addColumn<DecisionBook>("book");
    QTest::newRow("empty book") << DecisionBook();
    QTest::newRow("mid-game with a position") << bookInMidGame();
    QTest::newRow("finished game") << finishedGame();
    QTest::newRow("as much as a book may hold") << fullBook();
}

void TestDecisionBook::jsonRoundTrip()
{
    QFETCH(DecisionBook, book);
    // Through the file's text, as a saved game goes.
    const QByteArray text = QJsonDocument(book.toJson()).toJson();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const std::optional<DecisionBook> restored = DecisionBook::fromJson(document.object());
    QVERIFY(restored);
    // The loop indexes both lists by the length of the first, so the lengths must agree before it
    // starts.
    QCOMPARE(restored->decisions().size(), book.decisions().size());
    for (std::size_t i = 0; i < book.decisions().size(); ++i) {
        const AdvisorDecision& was = book.decisions()[i];
        const AdvisorDecision& is = restored->decisions()[i];
        QCOMPARE(is.turn, was.turn);
        QCOMPARE(is.roll, was.roll);
        QCOMPARE(is.chosen, was.chosen);
        QCOMPARE(is.best, was.best);
        QCOMPARE(is.cost, was.cost);
    }
    QCOMPARE(restored->hasPosition(), book.hasPosition());
    QCOMPARE(restored->turn(), book.turn());
    QCOMPARE(restored->roll(), book.roll());
    QCOMPARE(restored->options(), book.options());
    QCOMPARE(restored->totalCost(), book.totalCost());
    // QCOMPARE allows two doubles a tiny relative difference, while numbers inside JSON objects
    // must be equal. This line therefore catches a cost, such as the third of a point in the
    // finished game, that lost its last digits in the text.
    QCOMPARE(restored->toJson(), book.toJson());
}

void TestDecisionBook::jsonIsChecked_data()
{
    // Keys and list positions are separated by slashes, as in decisions/0/turn.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");  // undefined: the key taken away
    QTest::addColumn<bool>("accepted");

    const QJsonValue gone(QJsonValue::Undefined);
    const double infinity = std::numeric_limits<double>::infinity();
    const QJsonObject written = bookInMidGame().toJson();
    // A valid entry to copy, so that the rows with long lists differ from an accepted file in
    // their length alone.
    const QJsonValue decision = written[QStringLiteral("decisions")].toArray().first();
    const QJsonValue option = written[QStringLiteral("position")][QStringLiteral("options")].toArray().first();

    // Shows that the unaltered book is accepted. Without this row, the refusals below could have
    // some other cause than the altered value.
    QTest::newRow("as written") << QString() << QJsonValue(written) << true;
    QTest::newRow("position null") << "position" << QJsonValue(QJsonValue::Null) << true;
    QTest::newRow("a key of a later version") << "version" << QJsonValue(7) << true;
    // The copies share turn 3, roll 1, so repeated turns and rolls are no ground for refusal.
    QTest::newRow("most decisions a game has")
        << "decisions" << QJsonValue(copies(decision, DecisionBook::kMaxDecisions)) << true;

    QTest::newRow("no decisions") << "decisions" << gone << false;
    QTest::newRow("decisions not a list") << "decisions" << QJsonValue("alle") << false;
    QTest::newRow("a decision not an object") << "decisions/0" << QJsonValue(7) << false;
    QTest::newRow("more decisions than a game has")
        << "decisions" << QJsonValue(copies(decision, DecisionBook::kMaxDecisions + 1)) << false;
    QTest::newRow("a huge list") << "decisions" << QJsonValue(copies(1, 100000)) << false;
    QTest::newRow("turn 0") << "decisions/0/turn" << QJsonValue(0) << false;
    QTest::newRow("turn 14") << "decisions/0/turn" << QJsonValue(14) << false;
    QTest::newRow("turn a fraction") << "decisions/0/turn" << QJsonValue(2.5) << false;
    QTest::newRow("turn as text") << "decisions/0/turn" << QJsonValue("3") << false;
    QTest::newRow("turn missing") << "decisions/0/turn" << gone << false;
    QTest::newRow("roll 0") << "decisions/1/roll" << QJsonValue(0) << false;
    QTest::newRow("roll 11") << "decisions/1/roll" << QJsonValue(11) << false;
    // A whole number as a double, but far outside int. The range has to be checked before any
    // conversion, which C++ leaves undefined for such a value.
    QTest::newRow("roll beyond any integer") << "decisions/1/roll" << QJsonValue(1e300) << false;
    // JSON text cannot hold NaN or infinity, so these rows reach fromJson as objects in memory and
    // not through text as in jsonRoundTrip.
    QTest::newRow("cost NaN") << "decisions/0/cost" << QJsonValue(std::nan("")) << false;
    QTest::newRow("cost infinite") << "decisions/0/cost" << QJsonValue(infinity) << false;
    QTest::newRow("cost negative") << "decisions/0/cost" << QJsonValue(-0.5) << false;
    QTest::newRow("cost as text") << "decisions/0/cost" << QJsonValue("2,25") << false;
    QTest::newRow("cost missing") << "decisions/0/cost" << gone << false;
    QTest::newRow("chosen missing") << "decisions/0/chosen" << gone << false;
    QTest::newRow("best not an object") << "decisions/0/best" << QJsonValue(QJsonArray{5, 5, 5}) << false;
    QTest::newRow("kind unknown") << "decisions/0/chosen/kind" << QJsonValue("halten") << false;
    QTest::newRow("kind missing") << "decisions/0/chosen/kind" << gone << false;
    QTest::newRow("seven faces") << "decisions/0/chosen/keep" << QJsonValue(QJsonArray{1, 1, 1, 1, 1, 1, 1}) << false;
    QTest::newRow("face 0") << "decisions/0/chosen/keep" << QJsonValue(QJsonArray{0, 5}) << false;
    QTest::newRow("face 7") << "decisions/0/best/keep" << QJsonValue(QJsonArray{5, 7}) << false;
    QTest::newRow("face as text") << "decisions/0/best/keep" << QJsonValue(QJsonArray{5, "5"}) << false;
    QTest::newRow("faces not a list") << "decisions/0/best/keep" << QJsonValue(5) << false;
    QTest::newRow("keep of category -2") << "decisions/0/chosen/category" << QJsonValue(-2) << false;
    QTest::newRow("fill of no category") << "decisions/1/chosen/category" << QJsonValue(-1) << false;
    // Option 3 is the fill of 8, after the three keeps that rank before it. A change to Keeps or
    // Fills that moves it would make this row test something else.
    QTest::newRow("fill of category 13") << "position/options/3/category" << QJsonValue(13) << false;
    QTest::newRow("expected NaN") << "position/options/0/expected" << QJsonValue(std::nan("")) << false;
    QTest::newRow("expected infinite") << "position/options/0/expected" << QJsonValue(-infinity) << false;
    QTest::newRow("expected negative") << "position/options/0/expected" << QJsonValue(-1.0) << false;
    // Finite and positive, so only an upper limit on the expected points can refuse it.
    QTest::newRow("expected beyond any sheet") << "position/options/0/expected" << QJsonValue(1e7) << false;
    QTest::newRow("position not an object") << "position" << QJsonValue(3) << false;
    QTest::newRow("position turn 0") << "position/turn" << QJsonValue(0) << false;
    QTest::newRow("position roll 11") << "position/roll" << QJsonValue(11) << false;
    QTest::newRow("position roll missing") << "position/roll" << gone << false;
    // An open position needs at least one option. A book without an open position is written with
    // null instead, as accepted above.
    QTest::newRow("position without options") << "position/options" << QJsonValue(QJsonArray()) << false;
    QTest::newRow("more options than the library lists")
        << "position/options" << QJsonValue(copies(option, DecisionBook::kMaxOptions + 1)) << false;
    QTest::newRow("an option not an object") << "position/options/1" << QJsonValue(true) << false;
}

void TestDecisionBook::jsonIsChecked()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(bool, accepted);
    // Each row alters a newly written object in one place, so no row sees the change of another.
    const QJsonObject json = withValueAt(bookInMidGame().toJson(), path, value);
    QCOMPARE(DecisionBook::fromJson(json).has_value(), accepted);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDecisionBook)
#include "tst_decisionbook.moc"
