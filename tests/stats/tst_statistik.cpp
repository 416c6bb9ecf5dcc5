// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The statistics in the game: every finished game goes into the store, the
// window "Statistik" shows a fixture's figures and charts, the games shown
// are exported, and a store that fails is told once while the game goes on.
#include "app/AppContext.h"
#include "board/MainForm1.h"
#include "platform/HilfsFkt.h"
#include "stats/GameRecorder.h"
#include "stats/StatisticsService.h"
#include "stats/StatisticsStore.h"
#include "stats/StatisticsWindow.h"
#include "support/TestApp.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

FinishedGame fixtureGame(const char* name, int total, std::int64_t at, FinishedGame::Player player = {},
                         int dice = 5)
{
    FinishedGame g;
    g.playedAt = at;
    g.name = name;
    g.player = player;
    g.rules.diceCount = dice;
    g.points[12] = total;  // all in Chance
    g.total = total;
    for (int c = 0; c < 13; ++c)
        g.turns[std::size_t(c)] = c + 1;
    return g;
}

// Plays Form1's game to its end: every category but Chance crossed out,
// then Chance with 5, 5, 5, 5, 6.
void finishGame(TForm1* board)
{
    fillAllBut(board, {Category::Chance});
    setDice(board, {5, 5, 5, 5, 6});
    board->categoryButton(Category::Chance)->click();
}

// Into the store as a finished game goes, and written.
void store(TestApp& game, const FinishedGame& g)
{
    game.app->statistics->record(g, {});
    game.app->statistics->waitIdle();
}

std::vector<FinishedGame> stored(TestApp& game)
{
    return game.app->statistics->storedGames();
}

// Shows the player and rules and waits until the window has its answer.
bool showAndWait(StatisticsWindow& window, const QString& name, const RuleSet& rules)
{
    QSignalSpy shown(&window, &StatisticsWindow::shown);
    window.showFor(name, rules);
    return shown.wait(10000);
}

bool exportAndWait(StatisticsWindow& window, const QString& path)
{
    QSignalSpy exported(&window, &StatisticsWindow::exported);
    window.exportTo(path);
    return exported.wait(10000) && exported.constFirst().constFirst().toBool();
}

int barCount(QChartView* view)
{
    int count = 0;
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i)
                    count += int(set->at(i));
    return count;
}

int pointCount(QChartView* view)
{
    const auto series = view->chart()->series();
    return series.isEmpty() ? 0 : int(qobject_cast<QLineSeries*>(series.constFirst())->count());
}

} // namespace

class TestStatistik : public QObject {
    Q_OBJECT

private slots:
    void everyFinishedGameIsStored();
    void windowShowsTheChosenGames();
    void exportWritesTheShownGames();
    void aFailingStoreIsToldOnceAndCatchesUp();
    void aDamagedFileIsPutAsideAtTheStart();
    void whatIsStoredOfAGame_data();
    void whatIsStoredOfAGame();
};

void TestStatistik::everyFinishedGameIsStored()
{
    TestApp game;
    game.onePlayer();
    game.form1()->EditName->setText(QStringLiteral("Anna"));
    finishGame(game.form1());
    const std::vector<FinishedGame> all = stored(game);
    QCOMPARE(all.size(), std::size_t(1));
    const FinishedGame& g = all.front();
    QCOMPARE(QString::fromStdString(g.name), QStringLiteral("Anna"));
    QCOMPARE(g.player, FinishedGame::Player::Person);
    QCOMPARE(g.mode, GameMode::OnePlayer);
    QCOMPARE(g.points[12], 26);
    QCOMPARE(g.total, 26);
    QCOMPARE(g.turns[12], 13);
    QCOMPARE(g.rules.diceCount, 5);
    QVERIFY(g.enteredHighscore);
    QVERIFY(!g.rated());
    // The key opens the window on the game just played.
    QSignalSpy shown(game.app->StatistikWindow, &StatisticsWindow::shown);
    game.form1()->ActionStatistik1->trigger();
    QVERIFY(game.app->StatistikWindow->isVisible());
    QVERIFY(shown.wait());
    QCOMPARE(game.app->StatistikWindow->ComboBoxName->currentText(), QStringLiteral("Anna"));
    QCOMPARE(game.app->StatistikWindow->summary().games, 1);
}

void TestStatistik::windowShowsTheChosenGames()
{
    TestApp game;
    for (int total : {200, 250, 300})
        store(game, fixtureGame("Anna", total, total));
    store(game, fixtureGame("Anna", 150, 1, FinishedGame::Player::Person, 6));
    store(game, fixtureGame("Bert", 100, 2));
    for (int total : {180, 220})
        store(game, fixtureGame("Computer", total, total, FinishedGame::Player::PiMalDaumen));
    FinishedGame rated = fixtureGame("Anna", 260, 400);
    rated.ratedDecisions = 30;
    rated.ratedCost = 12.5;
    store(game, rated);
    QCOMPARE(stored(game).size(), std::size_t(8));

    StatisticsWindow& window = *game.app->StatistikWindow;
    QVERIFY(showAndWait(window, QStringLiteral("Anna"), RuleSet{}));
    QCOMPARE(window.ComboBoxRules->count(), 2);
    QCOMPARE(window.summary().games, 4);
    QVERIFY2(window.figuresText().contains(QStringLiteral("Spiele: 4")), qPrintable(window.figuresText()));
    QVERIFY(window.figuresText().contains(QStringLiteral("Mittel: 252,5")));
    QVERIFY(window.figuresText().contains(QStringLiteral("Bestes: 300")));
    QVERIFY2(window.LabelCompare->text().contains(QStringLiteral("Pi mal Daumen: im Mittel 200,0 (2 Spiele)")),
             qPrintable(window.LabelCompare->text()));
    QCOMPARE(window.TableCategories->item(12, 0)->text(), QStringLiteral("252,5"));
    QCOMPARE(window.TableCategories->item(0, 1)->text(), QStringLiteral("4"));
    QCOMPARE(barCount(window.ChartTotals), 4);
    QCOMPARE(pointCount(window.ChartRunningMean), 4);
    QCOMPARE(pointCount(window.ChartCost), 1);

    // Another player, then the other rules.
    QSignalSpy shown(&window, &StatisticsWindow::shown);
    window.ComboBoxName->setCurrentText(QStringLiteral("Bert"));
    emit window.ComboBoxName->activated(window.ComboBoxName->currentIndex());
    QVERIFY(shown.wait());
    QCOMPARE(window.summary().games, 1);
    QVERIFY(showAndWait(window, QStringLiteral("Anna"), RuleSet{6, 3, 63, 35, true}));
    QCOMPARE(window.summary().games, 1);
    QCOMPARE(window.summary().best, 150);
}

void TestStatistik::exportWritesTheShownGames()
{
    TestApp game;
    store(game, fixtureGame("Anna, die Erste", 200, 0));
    store(game, fixtureGame("Anna, die Erste", 210, 60));
    StatisticsWindow& window = *game.app->StatistikWindow;
    QVERIFY(showAndWait(window, QStringLiteral("Anna, die Erste"), RuleSet{}));

    const QString path = game.home.filePath(QStringLiteral("export.csv"));
    QVERIFY(exportAndWait(window, path));
    // Said when it is saved: a screen reader's user hears it too.
    QCOMPARE(game.messages.messages().size(), 1);
    QVERIFY2(game.messages.messages().constFirst().contains(QStringLiteral("gespeichert")),
             qPrintable(game.messages.messages().constFirst()));
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 4);  // header, two games, the last line's end
    QVERIFY(lines[0].startsWith("played_at,name,player,mode,dice"));
    QVERIFY2(lines[1].startsWith("1970-01-01T00:00:00Z,\"Anna, die Erste\",person,one player,5,3,63,35,1,"),
             lines[1].constData());
    QVERIFY(lines[2].endsWith(",210,0,0,\r"));  // unrated: no cost

    // A name a spreadsheet would take for a formula stays a name.
    store(game, fixtureGame("=1+1", 100, 0));
    QVERIFY(showAndWait(window, QStringLiteral("=1+1"), RuleSet{}));
    QVERIFY(exportAndWait(window, path));
    QVERIFY(readFile(path).split('\n')[1].contains(",'=1+1,"));

    // The person closes the file dialog: nothing is written.
    game.messages.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    QVERIFY(!window.exportShown());
    // A file that cannot be written is told.
    game.messages.clear();
    QVERIFY(!exportAndWait(window, game.home.filePath(QStringLiteral("no/such/folder/export.csv"))));
    QCOMPARE(game.messages.messages().size(), 1);
    QVERIFY(game.messages.messages().constFirst().contains(QStringLiteral("nicht exportiert")));
}

void TestStatistik::aFailingStoreIsToldOnceAndCatchesUp()
{
    TestApp game;
    game.onePlayer();
    {
        FullDisk full;
        finishGame(game.form1());
        game.form1()->FileNewAlleExecute(nullptr);
        finishGame(game.form1());
        game.app->statistics->waitIdle();
    }
    QTRY_COMPARE(game.messages.messages().filter(QStringLiteral("Statistik")).size(), 1);
    QCOMPARE(game.app->statistics->pendingCount(), 2);
    game.form1()->FileNewAlleExecute(nullptr);
    finishGame(game.form1());
    QCOMPARE(stored(game).size(), std::size_t(3));
    QCOMPARE(game.app->statistics->pendingCount(), 0);
}

void TestStatistik::aDamagedFileIsPutAsideAtTheStart()
{
    TestApp game{TestApp::NotStarted{}};
    const QString path = JoinPath(DataDir(), QStringLiteral("statistik.sqlite"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no database at all, but the player's own bytes");
    file.close();
    game.start();
    QTRY_COMPARE(game.messages.messages().size(), 1);
    QVERIFY2(game.messages.messages().constFirst().contains(QStringLiteral("beschädigt")),
             qPrintable(game.messages.messages().constFirst()));
    QCOMPARE(readFile(path + QStringLiteral(".defekt")), QByteArray("no database at all, but the player's own bytes"));
    // The game goes on into a new file.
    game.onePlayer();
    finishGame(game.form1());
    QCOMPARE(stored(game).size(), std::size_t(1));
}

enum class Scenario { OnePlayer, FullHighscoreList, ModeChangedMidGame, AdvisorOnForTheLastEntry };

void TestStatistik::whatIsStoredOfAGame_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("enteredHighscore");
    QTest::newRow("one player") << Scenario::OnePlayer << 1 << true;
    QTest::newRow("a full highscore list") << Scenario::FullHighscoreList << 1 << false;
    // Neither the one mode nor the other: left out.
    QTest::newRow("the mode changed in mid-game") << Scenario::ModeChangedMidGame << 0 << false;
    // Rated in part, it would look better than it was: stored unrated.
    QTest::newRow("the advisor on for the last entry only") << Scenario::AdvisorOnForTheLastEntry << 1 << true;
}

void TestStatistik::whatIsStoredOfAGame()
{
    QFETCH(Scenario, scenario);
    QFETCH(int, stored);
    QFETCH(bool, enteredHighscore);
    TestApp game{TestApp::NotStarted{}};
    if (scenario == Scenario::FullHighscoreList) {
        // Ten results of 100000 points, then the free records.
        QByteArray list;
        for (int i = 0; i < 10; ++i)
            list += QByteArray::fromHex("a0860100") + QByteArray(122, '\0');
        list += QByteArray(126 * 246, '\0');
        QFile file(JoinPath(DataDir(), QStringLiteral("highscore.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
    }
    game.start();
    game.onePlayer();
    TForm1* board = game.form1();
    fillAllBut(board, {Category::Ones, Category::Chance});
    setDice(board, {1, 1, 2, 3, 4});
    board->categoryButton(Category::Ones)->click();
    if (scenario == Scenario::ModeChangedMidGame)
        board->ToolButtonSpieler2Click(nullptr);
    if (scenario == Scenario::AdvisorOnForTheLastEntry)
        board->ActionRatgeber1->setChecked(true);
    setDice(board, {5, 5, 5, 5, 6});
    board->categoryButton(Category::Chance)->click();
    QCOMPARE(board->TurnsPlayed, 13);

    const std::vector<FinishedGame> games = ::stored(game);
    QCOMPARE(int(games.size()), stored);
    if (games.empty())
        return;
    QCOMPARE(games.front().enteredHighscore, enteredHighscore);
    QCOMPARE(games.front().player, FinishedGame::Player::Person);
    QCOMPARE(games.front().mode, GameMode::OnePlayer);
    QCOMPARE(games.front().total, 28);
    QCOMPARE(games.front().turns[0], 12);
    QVERIFY(!games.front().rated());
}

QTEST_MAIN(TestStatistik)
#include "tst_statistik.moc"
