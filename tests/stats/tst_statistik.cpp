// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The statistics in the game: every finished game goes into the store, the
// window "Statistik" shows a fixture's figures and charts, the games shown
// are exported, and a store that fails is told once while the game goes on.
#include "app/AppContext.h"
#include "highscore/DlgEnterName.h"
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
#include <QListWidget>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QAccessible>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QDir>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QValueAxis>

#include "advisor/CostChart.h"
#include "platform/Announcer.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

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
    void aFinishedGameIsOnDiskWhileTheNameIsAsked();
    void aRunKilledInTheNameDialogKeepsTheGame();
    void whatTheRunCannotWriteIsKeptAndTold_data();
    void whatTheRunCannotWriteIsKeptAndTold();
    void aHeldFileIsWrittenLater();
    void hostileRowsInTheWindow();
    void noOrOneGameDrawsCleanly_data();
    void noOrOneGameDrawsCleanly();
    void chartsFollowThePalette_data();
    void chartsFollowThePalette();
    void theWindowReadByKeys();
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
    QCOMPARE(board->game().turnsPlayed(), 13);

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

namespace {

// Another program holding the statistics file in a write of its own.
class HeldFile {
public:
    explicit HeldFile(const QString& path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        m_db.setDatabaseName(path);
        if (!m_db.open() || !QSqlQuery(m_db).exec(QStringLiteral("BEGIN EXCLUSIVE")))
            qFatal("cannot hold %s", qPrintable(path));
    }
    ~HeldFile() { release(); }
    void release()
    {
        if (!m_db.isValid())
            return;
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

private:
    QSqlDatabase m_db;
};

QString statisticsPath()
{
    return JoinPath(DataDir(), QStringLiteral("statistik.sqlite"));
}

QStringList keptGames()
{
    return QDir(statisticsPath() + QStringLiteral(".ausstehend")).entryList({QStringLiteral("*.json")}, QDir::Files);
}

// The contrast of two colours as the accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

QStringList s_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        s_warnings << text;
}

} // namespace

void TestStatistik::aFinishedGameIsOnDiskWhileTheNameIsAsked()
{
    // Killed in the name dialog, the run has written the highscore list:
    // the statistics must hold the game by then.
    TestApp game;
    game.onePlayer();
    game.form1()->EditName->setText(QStringLiteral("Anna"));
    int onDisk = -1;
    bool asked = false;
    game.messages.onModal = [&](QDialog* dialog) {
        if (dialog == static_cast<QDialog*>(game.app->EnterNameForm)) {
            asked = true;
            game.app->statistics->waitIdle();
            StatisticsStore other(statisticsPath());  // what another run finds in the file
            onDisk = other.open() ? int(other.games().size()) : -2;
        }
        return int(QDialog::Accepted);
    };
    finishGame(game.form1());
    QVERIFY(asked);
    QCOMPARE(onDisk, 1);
    QCOMPARE(stored(game).size(), std::size_t(1));
    QVERIFY(stored(game).front().enteredHighscore);
}

enum class Obstacle { Held, NewerVersion, LinkLoop, EveryAsideNameTaken, FileSizeLimit };

void TestStatistik::whatTheRunCannotWriteIsKeptAndTold_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("another program holds the file") << Obstacle::Held;
    QTest::newRow("a newer version's file") << Obstacle::NewerVersion;
    QTest::newRow("a link to itself") << Obstacle::LinkLoop;
    QTest::newRow("damaged, every .defekt name taken") << Obstacle::EveryAsideNameTaken;
    QTest::newRow("a file-size limit") << Obstacle::FileSizeLimit;
}

void TestStatistik::whatTheRunCannotWriteIsKeptAndTold()
{
    QFETCH(Obstacle, obstacle);
    TestApp game{TestApp::NotStarted{}};
    const QString path = statisticsPath();
    QDir().mkpath(DataDir());
    std::unique_ptr<HeldFile> held;
    switch (obstacle) {
    case Obstacle::Held: {
        StatisticsStore first(path);
        QVERIFY(first.open());
        held = std::make_unique<HeldFile>(path);
        break;
    }
    case Obstacle::NewerVersion: {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(StatisticsStore::kSchemaVersion + 1)));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        break;
    }
    case Obstacle::LinkLoop: QVERIFY(QFile::link(path, path)); break;
    case Obstacle::EveryAsideNameTaken:
        for (const QString& suffix : {QString(), QStringLiteral(".defekt")})
            QVERIFY(QFile(path + suffix).open(QIODevice::WriteOnly));
        for (int n = 2; n <= 9; ++n)
            QVERIFY(QFile(path + QStringLiteral(".defekt%1").arg(n)).open(QIODevice::WriteOnly));
        {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("no database");
        }
        break;
    case Obstacle::FileSizeLimit: break;
    }
    game.start();
    game.app->statistics->setBusyTimeout(std::chrono::milliseconds(100));
    game.onePlayer();
    {
        // Room for a game kept as a file of its own, none for a database.
        std::optional<FullDisk> limit;
        if (obstacle == Obstacle::FileSizeLimit)
            limit.emplace(16000);
        for (int i = 0; i < 2; ++i) {
            game.form1()->FileNewAlleExecute(nullptr);
            finishGame(game.form1());
        }
        game.app->statistics->waitIdle();
        game.messages.clear();
        game.app->recorder->runEnds();
    }
    QCOMPARE(game.messages.messages().size(), 1);
    const QString told = game.messages.messages().constFirst();
    QVERIFY2(told.contains(QStringLiteral("2 Spiele konnten nicht in die Statistik geschrieben werden."))
                 && told.contains(QStringLiteral("beim nächsten Start")),
             qPrintable(told));
    QCOMPARE(keptGames().size(), 2);

    // The obstacle gone, the next run takes them in.
    held.reset();
    if (obstacle == Obstacle::NewerVersion || obstacle == Obstacle::LinkLoop)
        QVERIFY(QFile::remove(path));
    if (obstacle == Obstacle::EveryAsideNameTaken)
        QVERIFY(QFile::remove(path + QStringLiteral(".defekt9")));
    game.stop();
    game.start();
    QCOMPARE(stored(game).size(), std::size_t(2));
    QCOMPARE(keptGames(), QStringList());
}

void TestStatistik::aHeldFileIsWrittenLater()
{
    TestApp game{TestApp::NotStarted{}};
    QDir().mkpath(DataDir());
    {
        StatisticsStore first(statisticsPath());
        QVERIFY(first.open());
    }
    HeldFile held(statisticsPath());
    game.start();
    game.app->statistics->setBusyTimeout(std::chrono::milliseconds(100));
    game.app->statistics->setRetryInterval(std::chrono::milliseconds(50));
    game.onePlayer();
    finishGame(game.form1());
    game.app->statistics->waitIdle();
    // Put off, and kept beside the file meanwhile.
    QCOMPARE(keptGames().size(), 1);
    held.release();
    QTRY_COMPARE_WITH_TIMEOUT(stored(game).size(), std::size_t(1), 10000);
    QCOMPARE(keptGames(), QStringList());
}

void TestStatistik::hostileRowsInTheWindow()
{
    TestApp game;
    store(game, fixtureGame("Anna", std::numeric_limits<int>::min(), 1));
    store(game, fixtureGame("Anna", std::numeric_limits<int>::max(), 2));
    const std::string longName(100000, 'x');
    store(game, fixtureGame(longName.c_str(), 100, 3));
    StatisticsWindow& window = *game.app->StatistikWindow;
    QVERIFY(showAndWait(window, QStringLiteral("Anna"), RuleSet{}));
    // The lowest int has a bin that starts below it, not one past the highest.
    auto* axis = qobject_cast<QBarCategoryAxis*>(window.ChartTotals->chart()->axes(Qt::Horizontal).constFirst());
    QVERIFY(axis);
    QVERIFY2(axis->categories().constFirst().toLongLong() <= std::numeric_limits<int>::min(),
             qPrintable(axis->categories().constFirst()));
    QVERIFY(axis->categories().size() <= kMaxBins);
    // The long name is in the box, and the window still fits the screen.
    QVERIFY(showAndWait(window, QString::fromStdString(longName), RuleSet{}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ComboBoxName->currentText().size(), 100000);
    QVERIFY2(window.frameGeometry().width() <= window.screen()->availableGeometry().width(),
             qPrintable(QString::number(window.frameGeometry().width())));
}

void TestStatistik::noOrOneGameDrawsCleanly_data()
{
    QTest::addColumn<int>("games");
    QTest::newRow("no game") << 0;
    QTest::newRow("one game") << 1;
}

void TestStatistik::noOrOneGameDrawsCleanly()
{
    QFETCH(int, games);
    TestApp game;
    if (games == 1) {
        FinishedGame rated = fixtureGame("Anna", 230, 1);
        rated.ratedDecisions = 30;
        rated.ratedCost = 4.5;
        store(game, rated);
        store(game, fixtureGame("Pi mal Daumen", 200, 2, FinishedGame::Player::PiMalDaumen));
    }
    StatisticsWindow& window = *game.app->StatistikWindow;
    s_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    const bool shown = showAndWait(window, QStringLiteral("Anna"), RuleSet{});
    window.show();
    for (QChartView* view : {window.ChartTotals, window.ChartRunningMean, window.ChartCost}) {
        view->resize(500, 300);
        (void)view->grab();
    }
    qInstallMessageHandler(before);
    QVERIFY(shown);
    const QStringList bad = s_warnings.filter(QRegularExpression(QStringLiteral("NaN|nan|invalid range")));
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    // The rules box always names rules: those in force while there is no game.
    QCOMPARE(window.ComboBoxRules->count(), 1);
    QCOMPARE(window.ComboBoxRules->currentText(), ruleSetText(RuleSet{}));
    for (QChartView* view : {window.ChartTotals, window.ChartRunningMean, window.ChartCost}) {
        const auto* values = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).constFirst());
        QVERIFY(values->max() > values->min());  // labels to draw
    }
    if (games == 1) {
        // One game is a point to see, and a singular.
        for (QChartView* view : {window.ChartRunningMean, window.ChartCost}) {
            auto* line = qobject_cast<QLineSeries*>(view->chart()->series().constFirst());
            QCOMPARE(line->count(), 1);
            QVERIFY(line->pointsVisible());
        }
        QVERIFY2(window.LabelCompare->text().contains(QStringLiteral("(ein Spiel)")),
                 qPrintable(window.LabelCompare->text()));
    }
}

void TestStatistik::chartsFollowThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(239, 240, 241));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark;
}

void TestStatistik::chartsFollowThePalette()
{
    QFETCH(QPalette, palette);
    TestApp game;
    store(game, fixtureGame("Anna", 230, 1));
    StatisticsWindow& window = *game.app->StatistikWindow;
    QVERIFY(showAndWait(window, QStringLiteral("Anna"), RuleSet{}));
    window.setPalette(palette);
    CostChart analysis;
    analysis.setPalette(palette);
    analysis.setCosts({0.0, 2.5, 11.25}, {1, 1, 2});
    for (QChartView* view : {window.ChartTotals, window.ChartRunningMean, static_cast<QChartView*>(&analysis)}) {
        QChart* chart = view->chart();
        const QColor plot = chart->plotAreaBackgroundBrush().color();
        const QColor around = chart->backgroundBrush().color();
        QCOMPARE(plot, palette.color(QPalette::Base));  // no white plot in a dark window
        QVERIFY2(contrast(chart->titleBrush().color(), around) >= 4.5, qPrintable(view->objectName()));
        for (QAbstractAxis* axis : chart->axes())
            QVERIFY2(contrast(axis->labelsBrush().color(), around) >= 4.5, qPrintable(view->objectName()));
        for (QAbstractSeries* series : chart->series())
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
                for (QBarSet* set : bars->barSets())
                    QVERIFY2(contrast(set->labelColor(), plot) >= 4.5, qPrintable(view->objectName()));
    }
}

void TestStatistik::theWindowReadByKeys()
{
    TestApp game;
    store(game, fixtureGame("Anna", 230, 1));
    store(game, fixtureGame("Bert", 180, 2));
    StatisticsWindow& window = *game.app->StatistikWindow;
    QVERIFY(showAndWait(window, QStringLiteral("Anna"), RuleSet{}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    // A cell is read with its category and column.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.TableCategories);
    QVERIFY(table && table->tableInterface());
    const QString cell = table->tableInterface()->cellAt(12, 0)->text(QAccessible::Name);
    QVERIFY2(cell.contains(QStringLiteral("Chance")) && cell.contains(QStringLiteral("Mittel"))
                 && cell.contains(QStringLiteral("230")),
             qPrintable(cell));
    // Tab leaves the table.
    window.TableCategories->setFocus();
    QTRY_VERIFY(window.TableCategories->hasFocus());
    QTest::keyClick(window.TableCategories, Qt::Key_Tab);
    QVERIFY(!window.TableCategories->hasFocus());

    // Another player chosen by keys: the new figures are said.
    auto* announcer = window.findChild<Announcer*>();
    QVERIFY(announcer);
    QSignalSpy said(announcer, &Announcer::said);
    window.ComboBoxName->setFocus();
    QTRY_VERIFY(window.ComboBoxName->hasFocus());
    QSignalSpy shown(&window, &StatisticsWindow::shown);
    QTest::keyClick(window.ComboBoxName, Qt::Key_Down);
    QVERIFY(shown.wait());
    QCOMPARE(window.ComboBoxName->currentText(), QStringLiteral("Bert"));
    QTRY_VERIFY(announcer->lastSaid().contains(QStringLiteral("Mittel: 180,0")));
    QVERIFY(announcer->lastSaid().contains(QStringLiteral("Bert")));
    // The charts' values are there to walk.
    QCOMPARE(window.ListTotals->count(), 1);
    QVERIFY2(window.ListTotals->item(0)->text().contains(QStringLiteral("175 bis 199")),
             qPrintable(window.ListTotals->item(0)->text()));
}

void TestStatistik::aRunKilledInTheNameDialogKeepsTheGame()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--killed-in-the-name-dialog")});
    QByteArray line;
    while (!line.endsWith('\n') && child.waitForReadyRead(60000))
        line += child.readAll();
    QVERIFY2(line.endsWith('\n'), line.constData());
    const QString home = QString::fromLocal8Bit(line.trimmed());
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The next run on the same folder.
    qputenv("AppData", home.toLocal8Bit());
    resetPathCaches();
    StatisticsStore next(statisticsPath());
    const bool opened = next.open() && next.flush();
    const std::vector<FinishedGame> games = next.games();
    QDir(home).removeRecursively();
    QVERIFY2(opened, qPrintable(next.problem()));
    QCOMPARE(games.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(games.front().name), QStringLiteral("Anna"));
    QCOMPARE(games.front().total, 26);
}

namespace {

// The child of aRunKilledInTheNameDialogKeepsTheGame: plays a game to its
// end and, once the name is asked, says where its data is and waits to be
// killed. Another program holds the file from before the start, in a way
// that stops even a reader: the statistics' thread is still waiting on it
// when the name is asked.
int killedInTheNameDialog()
{
    TestApp game{TestApp::NotStarted{}};
    game.home.setAutoRemove(false);
    QDir().mkpath(DataDir());
    {
        StatisticsStore first(statisticsPath());
        if (!first.open())
            return 2;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journal"));
        db.setDatabaseName(statisticsPath());
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = DELETE")))
            return 3;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("journal"));
    }
    HeldFile held(statisticsPath());
    game.start();
    game.onePlayer();
    game.form1()->EditName->setText(QStringLiteral("Anna"));
    game.messages.onModal = [&](QDialog* dialog) {
        if (dialog == static_cast<QDialog*>(game.app->EnterNameForm)) {
            std::printf("%s\n", qPrintable(game.home.path()));
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        return int(QDialog::Accepted);
    };
    finishGame(game.form1());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--killed-in-the-name-dialog") == 0)
        return killedInTheNameDialog();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStatistik test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_statistik.moc"
