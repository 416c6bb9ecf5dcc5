// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Run as "tst_statistics_store --write-games PATH N TAG" it is one more copy
// of the game: it adds N games named TAG to the store at PATH, one add()
// each, and exits 0 when every one went in.
#include "stats/StatisticsStore.h"
#include "support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <sys/stat.h>

Q_DECLARE_METATYPE(FinishedGame)

namespace {

using namespace std::chrono_literals;

// A game with every field away from its default, told apart by when.
FinishedGame someGame(std::int64_t when, const std::string& name = "Anna")
{
    FinishedGame game;
    game.playedAt = when;
    game.name = name;
    game.player = FinishedGame::Player::PiMalDaumen;
    game.mode = GameMode::AgainstComputer;
    game.rules.diceCount = 6;
    game.rules.rollsPerTurn = 4;
    game.rules.bonusThreshold = 70;
    game.rules.bonusPoints = 40;
    game.rules.quintorIsFullHouse = false;
    for (std::size_t c = 0; c < game.points.size(); ++c) {
        game.points[c] = int(c) * 3 + int(when % 7);
        game.turns[c] = int((c * 5) % 13) + 1;
    }
    game.bonus = 40;
    game.total = 250 + int(when % 100);
    game.enteredHighscore = true;
    game.ratedDecisions = 17;
    game.ratedCost = 2.5;
    return game;
}

// NaN equals nothing, not even itself; a NaN read back as a number is wrong
// all the same.
std::vector<FinishedGame> comparable(std::vector<FinishedGame> games)
{
    for (FinishedGame& game : games)
        if (std::isnan(game.ratedCost))
            game.ratedCost = -123.456;
    return games;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A connection of the test's own, beside the store's: another copy of the
// game, or an older one that wrote the file.
class RawDb {
public:
    explicit RawDb(const QString& path)
        : m_name(QStringLiteral("raw-%1").arg(++s_count))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (!m_db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    ~RawDb()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every statement must go through; the first one that does not is returned.
    QString run(const QStringList& statements)
    {
        QSqlQuery query(m_db);
        for (const QString& statement : statements)
            if (!query.exec(statement))
                return statement + QStringLiteral(": ") + query.lastError().text();
        return {};
    }
    QVariant value(const QString& sql)
    {
        QSqlQuery query(m_db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    inline static int s_count = 0;
    QString m_name;
    QSqlDatabase m_db;
};

// The version 1 file as the game's first statistics wrote it.
const QStringList kVersionOneSchema{
    "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL, name TEXT NOT NULL,"
    " player INTEGER NOT NULL, mode INTEGER NOT NULL, dice_count INTEGER NOT NULL,"
    " rolls_per_turn INTEGER NOT NULL, bonus_threshold INTEGER NOT NULL, bonus_points INTEGER NOT NULL,"
    " quintor_is_full_house INTEGER NOT NULL, bonus INTEGER NOT NULL, total INTEGER NOT NULL)",
    "CREATE TABLE entries (game_id INTEGER NOT NULL REFERENCES games ON DELETE CASCADE,"
    " category INTEGER NOT NULL CHECK (category BETWEEN 0 AND 12), points INTEGER NOT NULL,"
    " turn INTEGER NOT NULL, PRIMARY KEY (game_id, category))",
    "PRAGMA user_version = 1"};

QStringList versionOneGame(int id, const FinishedGame& g)
{
    QStringList sql{QStringLiteral("INSERT INTO games VALUES (%1, %2, '%3', %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                        .arg(id)
                        .arg(g.playedAt)
                        .arg(QString::fromStdString(g.name))
                        .arg(int(g.player))
                        .arg(int(g.mode))
                        .arg(g.rules.diceCount)
                        .arg(g.rules.rollsPerTurn)
                        .arg(g.rules.bonusThreshold)
                        .arg(g.rules.bonusPoints)
                        .arg(int(g.rules.quintorIsFullHouse))
                        .arg(g.bonus)
                        .arg(g.total)};
    for (std::size_t c = 0; c < g.points.size(); ++c)
        sql << QStringLiteral("INSERT INTO entries VALUES (%1, %2, %3, %4)")
                   .arg(id)
                   .arg(c)
                   .arg(g.points[c])
                   .arg(g.turns[c]);
    return sql;
}

const QString kNotSaved = QStringLiteral("Die Statistik konnte nicht gespeichert werden: ");

// The other copies of tst_statistics_store, with --write-games.
int writeGames(const QString& path, int count, const QString& tag)
{
    StatisticsStore store(path);
    if (!store.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
        return 1;
    }
    for (int i = 0; i < count; ++i)
        if (!store.add(someGame(i, tag.toStdString()))) {
            std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
            return 1;
        }
    return 0;
}

} // namespace

// For QCOMPARE's report of a difference; found by argument-dependent lookup.
char* toString(const FinishedGame& game)
{
    QString text = QStringLiteral("\"%1\" at %2, player %3, mode %4, rules %5/%6/%7/%8/%9, sheet")
                       .arg(QString::fromStdString(game.name))
                       .arg(game.playedAt)
                       .arg(int(game.player))
                       .arg(int(game.mode))
                       .arg(game.rules.diceCount)
                       .arg(game.rules.rollsPerTurn)
                       .arg(game.rules.bonusThreshold)
                       .arg(game.rules.bonusPoints)
                       .arg(int(game.rules.quintorIsFullHouse));
    for (std::size_t c = 0; c < game.points.size(); ++c)
        text += QStringLiteral(" %1@%2").arg(game.points[c]).arg(game.turns[c]);
    text += QStringLiteral(", bonus %1, total %2, highscore %3, rated %4 cost %5")
                .arg(game.bonus)
                .arg(game.total)
                .arg(int(game.enteredHighscore))
                .arg(game.ratedDecisions)
                .arg(game.ratedCost, 0, 'g', 17);
    return qstrdup(qPrintable(text));
}

char* toString(const std::vector<FinishedGame>& games)
{
    QByteArray text = "[";
    for (const FinishedGame& game : games) {
        char* one = toString(game);
        text += QByteArray("\n  ") + one;
        delete[] one;
    }
    return qstrdup(text + "]");
}

char* toString(const RuleSet& rules)
{
    return qstrdup(qPrintable(QStringLiteral("%1/%2/%3/%4/%5")
                                  .arg(rules.diceCount)
                                  .arg(rules.rollsPerTurn)
                                  .arg(rules.bonusThreshold)
                                  .arg(rules.bonusPoints)
                                  .arg(int(rules.quintorIsFullHouse))));
}

char* toString(const std::vector<RuleSet>& sets)
{
    QByteArray text = "[";
    for (const RuleSet& rules : sets) {
        char* one = toString(rules);
        text += QByteArray(" ") + one;
        delete[] one;
    }
    return qstrdup(text + " ]");
}

class TestStatisticsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsBackWhatWasWritten_data();
    void readsBackWhatWasWritten();
    void filtersByNameAndRuleSet();
    void upgradesVersionOneFile();
    void leavesNewerFileAlone();
    void hostileFiles_data();
    void hostileFiles();
    void fileTakenAwayWhileOpen_data();
    void fileTakenAwayWhileOpen();
    void lockedFileIsNotDamaged();
    void lockedWriteStaysPending();
    void opensWhileAnotherCopyReads();
    void fullDiskKeepsGamePending();
    void twoCopiesWriteAtOnce();
    void overviewAgreesWithTheGames_data();
    void overviewAgreesWithTheGames();
};

void TestStatisticsStore::init()
{
    // Qt's SQL module says so when a connection is left in use or cannot be
    // made: a fault of the store even where its results look right.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QSql")));
}

void TestStatisticsStore::readsBackWhatWasWritten_data()
{
    QTest::addColumn<FinishedGame>("game");
    QTest::newRow("every field set") << someGame(1'767'225'600);

    FinishedGame plain;
    plain.name = "";  // an unnamed board
    QTest::newRow("defaults, empty name") << plain;

    FinishedGame extremes = someGame(std::numeric_limits<std::int64_t>::max());
    extremes.points.fill(INT_MAX);
    extremes.turns.fill(INT_MIN);
    extremes.bonus = INT_MIN;
    extremes.total = INT_MAX;
    extremes.ratedDecisions = INT_MAX;
    extremes.ratedCost = 1.0 / 3.0;
    extremes.player = FinishedGame::Player::Erwartungswertmaximierer;
    extremes.mode = GameMode::Demo;
    QTest::newRow("extremes") << extremes;

    FinishedGame early = someGame(std::numeric_limits<std::int64_t>::min());
    early.ratedCost = -std::numeric_limits<double>::infinity();
    early.mode = GameMode::TwoPlayers;
    early.player = FinishedGame::Player::Person;
    QTest::newRow("before 1970, infinite cost") << early;

    constexpr char kOddName[] = "J\xc3\xb6rg \xf0\x9f\x8e\xb2 O'Neil \"x\"\0y";
    QTest::newRow("umlauts, emoji, quotes, NUL") << someGame(42, std::string(kOddName, sizeof kOddName - 1));

    FinishedGame broken = someGame(43);
    broken.ratedCost = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("cost not a number") << broken;
}

void TestStatisticsStore::readsBackWhatWasWritten()
{
    QFETCH(FinishedGame, game);
    StatisticsStore memory(QStringLiteral(":memory:"));
    QVERIFY(memory.open());
    QVERIFY(memory.add(game));
    QCOMPARE(memory.pendingCount(), 0);
    QVERIFY(memory.problem().isEmpty());
    QCOMPARE(comparable(memory.games()), comparable({game}));

    // The same from a file, in a later run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    {
        StatisticsStore store(path);
        QVERIFY(store.open());
        QVERIFY(store.add(game));
    }
    StatisticsStore store(path);
    QVERIFY(store.open());
    QCOMPARE(comparable(store.games()), comparable({game}));
    QCOMPARE(store.names(), QStringList{QString::fromStdString(game.name)});
    QCOMPARE(store.ruleSets(), std::vector<RuleSet>{game.rules});
}

void TestStatisticsStore::filtersByNameAndRuleSet()
{
    StatisticsStore store(QStringLiteral(":memory:"));
    QVERIFY(store.open());
    QVERIFY(store.names().isEmpty());
    QVERIFY(store.games().empty());

    FinishedGame annaOther = someGame(300, "Anna");
    annaOther.rules.diceCount = 5;
    annaOther.rules.quintorIsFullHouse = true;
    FinishedGame annaSame = someGame(100, "Anna");
    FinishedGame annaLater = someGame(300, "Anna");  // same moment, added after: after it
    annaLater.total = 1;
    FinishedGame bert = someGame(200, "Bert");
    FinishedGame umlaut = someGame(50, "\xc3\x84nne");  // "Änne"
    umlaut.rules.bonusThreshold = 63;
    for (const FinishedGame& game : {annaOther, annaSame, annaLater, bert, umlaut})
        QVERIFY(store.add(game));
    // A name that is only a prefix, a case variant or another rule set
    // matches nothing.
    const RuleSet six = annaSame.rules;
    const RuleSet five = annaOther.rules;

    QCOMPARE(store.games(), (std::vector<FinishedGame>{umlaut, annaSame, bert, annaOther, annaLater}));
    QCOMPARE(store.games(QStringLiteral("Anna")), (std::vector<FinishedGame>{annaSame, annaOther, annaLater}));
    QCOMPARE(store.games(QStringLiteral("Anna"), six), (std::vector<FinishedGame>{annaSame, annaLater}));
    QCOMPARE(store.games(QStringLiteral("Anna"), five), std::vector<FinishedGame>{annaOther});
    QCOMPARE(store.games(std::nullopt, six), (std::vector<FinishedGame>{annaSame, bert, annaLater}));
    QVERIFY(store.games(QStringLiteral("anna")).empty());
    QVERIFY(store.games(QStringLiteral("Ann")).empty());
    QVERIFY(store.games(QStringLiteral("Bert"), five).empty());
    QVERIFY(store.games(QString()).empty());

    QCOMPARE(store.names(), (QStringList{"Anna", "Bert", "Änne"}));
    QCOMPARE(store.ruleSets(), (std::vector<RuleSet>{five, umlaut.rules, six}));
    QCOMPARE(store.ruleSets(QStringLiteral("Anna")), (std::vector<RuleSet>{five, six}));
    QCOMPARE(store.ruleSets(QStringLiteral("Bert")), std::vector<RuleSet>{six});
    QVERIFY(store.ruleSets(QStringLiteral("Nobody")).empty());
}

void TestStatisticsStore::upgradesVersionOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    FinishedGame first = someGame(10, "Anna");
    FinishedGame second = someGame(20, "Bert");
    for (FinishedGame* old : {&first, &second}) {
        // What version 1 did not keep reads as nothing.
        old->enteredHighscore = false;
        old->ratedDecisions = 0;
        old->ratedCost = 0.0;
    }
    {
        RawDb old(path);
        QCOMPARE(old.run(kVersionOneSchema + versionOneGame(7, second) + versionOneGame(3, first)), QString());
    }

    {
        StatisticsStore store(path);
        QVERIFY(store.open());
        QCOMPARE(store.problem(), QString());
        QCOMPARE(store.movedAside(), QString());
        QCOMPARE(store.games(), (std::vector<FinishedGame>{first, second}));
        // The upgrade puts the old games into the window's totals too.
        const std::optional<StatisticsOverview> old = store.overview(QStringLiteral("Anna"), first.rules);
        QVERIFY(old);
        QCOMPARE(old->summary.games, 1);
        QCOMPARE(old->summary.best, first.total);
        QCOMPARE(store.meanTotal(FinishedGame::Player::PiMalDaumen, first.rules)->games, 2);
        const FinishedGame third = someGame(30, "Anna");
        QVERIFY(store.add(third));
        QCOMPARE(store.games(QStringLiteral("Anna")), (std::vector<FinishedGame>{first, third}));
    }
    RawDb raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), StatisticsStore::kSchemaVersion);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"
                                      " AND name NOT LIKE 'sqlite_autoindex%'"))
                 .toInt(),
             2);  // the games in the order played, and by their mark
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QVERIFY(!QFileInfo::exists(path + ".defekt"));
}

void TestStatisticsStore::leavesNewerFileAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    {
        RawDb newer(path);
        QCOMPARE(newer.run({"CREATE TABLE spiele (id INTEGER PRIMARY KEY, wann INTEGER)",
                            "INSERT INTO spiele VALUES (1, 2)",
                            QStringLiteral("PRAGMA user_version = %1").arg(StatisticsStore::kSchemaVersion + 1)}),
                 QString());
    }
    const QByteArray before = readAll(path);

    StatisticsStore store(path);
    QVERIFY(!store.open());
    QVERIFY(!store.isOpen());
    QCOMPARE(store.problem(), "Die Statistikdatei " + path + " stammt von einer neueren Version von Quintor.");
    QCOMPARE(store.movedAside(), QString());
    // A game to add is kept for a later try, the file left as it was.
    QVERIFY(!store.add(someGame(1)));
    QCOMPARE(store.pendingCount(), 1);
    QVERIFY(store.games().empty());
    QCOMPARE(readAll(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"statistik.sqlite"});
}

void TestStatisticsStore::hostileFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("aside");  // where the file should end up; empty: not moved
    QTest::newRow("random bytes") << "random bytes" << ".defekt";
    QTest::newRow("cut short") << "cut short" << ".defekt";
    QTest::newRow("header only") << "header only" << ".defekt";
    QTest::newRow("garbled inside") << "garbled inside" << ".defekt";
    QTest::newRow("someone else's database") << "other database" << ".defekt";
    QTest::newRow("our version, not our tables") << "not our tables" << ".defekt";
    QTest::newRow("folder") << "folder" << ".defekt";
    QTest::newRow("fifo") << "fifo" << ".defekt";
    QTest::newRow(".defekt taken") << ".defekt taken" << ".defekt2";
    QTest::newRow("empty file") << "empty file" << "";
    QTest::newRow("every .defekt name taken") << "all taken" << "";
}

void TestStatisticsStore::hostileFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, aside);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    const QByteArray path8 = QFile::encodeName(path);

    QByteArray bytes;
    if (kind == "random bytes" || kind == ".defekt taken" || kind == "all taken") {
        for (int i = 0; i < 5000; ++i)
            bytes.append(char((i * 7919 + 13) % 251));
    } else if (kind == "cut short" || kind == "header only" || kind == "garbled inside") {
        {
            StatisticsStore real(path);
            QVERIFY(real.open());
            for (int i = 0; i < 200; ++i)
                QVERIFY(real.add(someGame(i)));
        }
        const QByteArray whole = readAll(path);
        QVERIFY(whole.size() > 8 * 4096);
        bytes = whole.left(kind == "cut short" ? whole.size() / 2 : kind == "header only" ? 64 : whole.size());
        // Readable, but the cells of a page in the middle point nowhere.
        if (kind == "garbled inside")
            for (int i = 6 * 4096 + 100; i < 6 * 4096 + 600; ++i)
                bytes[i] = char(i * 37);
    } else if (kind == "other database" || kind == "not our tables") {
        {
            RawDb other(path);
            QCOMPARE(other.run({"CREATE TABLE games (wer TEXT, punkte INTEGER)", "INSERT INTO games VALUES ('x', 1)",
                                kind == "other database" ? "PRAGMA user_version = 0" : "PRAGMA user_version = 2"}),
                     QString());
        }
        bytes = readAll(path);
    }

    if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeAll(path + "/inside", "kept"));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(path8.constData(), 0600), 0);
    } else {
        QVERIFY(writeAll(path, bytes));
    }
    if (kind == ".defekt taken")
        QVERIFY(writeAll(path + ".defekt", "an earlier one"));
    if (kind == "all taken") {
        QVERIFY(writeAll(path + ".defekt", "taken"));
        for (int n = 2; n <= 9; ++n)
            QVERIFY(writeAll(path + ".defekt" + QString::number(n), "taken"));
    }

    StatisticsStore store(path);
    const bool opened = store.open();
    const FinishedGame game = someGame(5);
    if (kind == "all taken") {
        QVERIFY(!opened);
        QCOMPARE(store.problem(),
                 "Die Statistikdatei " + path + " ist beschädigt und konnte nicht beiseitegelegt werden.");
        QCOMPARE(store.movedAside(), QString());
        QCOMPARE(readAll(path), bytes);
        QVERIFY(!store.add(game));
        QCOMPARE(store.pendingCount(), 1);
        return;
    }
    QVERIFY(opened);
    if (aside.isEmpty()) {
        QCOMPARE(store.problem(), QString());
        QCOMPARE(store.movedAside(), QString());
    } else {
        QCOMPARE(store.movedAside(), path + aside);
        QCOMPARE(store.problem(), "Die Statistikdatei war beschädigt; sie liegt jetzt unter " + path + aside + ".");
        // What was there is all there, under the new name.
        if (kind == "folder") {
            QCOMPARE(readAll(path + aside + "/inside"), QByteArray("kept"));
        } else if (kind == "fifo") {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(path + aside).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        } else {
            QCOMPARE(readAll(path + aside), bytes);
        }
        if (kind == ".defekt taken")
            QCOMPARE(readAll(path + ".defekt"), QByteArray("an earlier one"));
    }
    // A new store in its place, which keeps games.
    QVERIFY(store.add(game));
    QCOMPARE(store.games(), std::vector<FinishedGame>{game});
    StatisticsStore again(path);
    QVERIFY(again.open());
    QCOMPARE(again.movedAside(), QString());
    QCOMPARE(again.games(), std::vector<FinishedGame>{game});
}

void TestStatisticsStore::fileTakenAwayWhileOpen_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted") << true;
    QTest::newRow("moved away") << false;
}

void TestStatisticsStore::fileTakenAwayWhileOpen()
{
    QFETCH(bool, deleted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    const QString away = dir.filePath(QStringLiteral("weg.sqlite"));
    StatisticsStore store(path);
    QVERIFY(store.open());
    QVERIFY(store.add(someGame(1)));
    QVERIFY(deleted ? QFile::remove(path) : QFile::rename(path, away));

    // The next game goes into a new file where the store belongs, not into
    // the one that is gone.
    QVERIFY(store.add(someGame(2)));
    QCOMPARE(store.games(), std::vector<FinishedGame>{someGame(2)});
    StatisticsStore later(path);
    QVERIFY(later.open());
    QCOMPARE(later.games(), std::vector<FinishedGame>{someGame(2)});
}

void TestStatisticsStore::lockedFileIsNotDamaged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    // Another copy, not yet in WAL mode, in the middle of its first write:
    // nobody else may even read.
    RawDb other(path);
    QCOMPARE(other.run({"BEGIN EXCLUSIVE", "CREATE TABLE games (id INTEGER PRIMARY KEY)"}), QString());
    {
        StatisticsStore store(path);
        store.setBusyTimeout(100ms);
        QVERIFY(!store.open());
        QVERIFY(store.problem().startsWith("Die Statistik konnte nicht geöffnet werden: "));
        QCOMPARE(store.movedAside(), QString());
        QVERIFY(!QFileInfo::exists(path + ".defekt"));
        QVERIFY(!store.add(someGame(1)));
        QCOMPARE(store.pendingCount(), 1);
        QVERIFY(!QFileInfo::exists(path + ".defekt"));

        // The other copy gives up its write: the store opens at the next add.
        QCOMPARE(other.run({"ROLLBACK"}), QString());
        QVERIFY(store.add(someGame(2)));
        QCOMPARE(store.problem(), QString());
        QCOMPARE(store.games(), (std::vector<FinishedGame>{someGame(1), someGame(2)}));
    }
}

void TestStatisticsStore::lockedWriteStaysPending()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    StatisticsStore store(path);
    QVERIFY(store.open());
    store.setBusyTimeout(100ms);
    QVERIFY(store.add(someGame(1)));

    RawDb other(path);
    QCOMPARE(other.run({"BEGIN EXCLUSIVE", "INSERT INTO games (played_at, name, player, mode, dice_count,"
                                           " rolls_per_turn, bonus_threshold, bonus_points, quintor_is_full_house,"
                                           " bonus, total) VALUES (99, 'other', 0, 0, 5, 3, 63, 35, 1, 0, 0)"}),
             QString());
    QVERIFY(!store.add(someGame(2)));
    QCOMPARE(store.pendingCount(), 1);
    QVERIFY(store.problem().startsWith(kNotSaved));
    QVERIFY(store.isOpen());
    // Readers are not held up by a writer.
    QCOMPARE(store.games(), std::vector<FinishedGame>{someGame(1)});
    QVERIFY(!store.add(someGame(3)));
    QCOMPARE(store.pendingCount(), 2);
    QVERIFY(!QFileInfo::exists(path + ".defekt"));

    QCOMPARE(other.run({"COMMIT"}), QString());
    QVERIFY(store.add(someGame(4)));
    QCOMPARE(store.pendingCount(), 0);
    QCOMPARE(store.problem(), QString());
    const std::vector<FinishedGame> stored = store.games();
    QCOMPARE(stored.size(), std::size_t(5));
    QCOMPARE(std::vector<FinishedGame>(stored.begin(), stored.begin() + 3),
             (std::vector<FinishedGame>{someGame(1), someGame(2), someGame(3)}));
    QCOMPARE(stored[3], someGame(4));
    QCOMPARE(stored[4].name, std::string("other"));
}

void TestStatisticsStore::opensWhileAnotherCopyReads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    {
        StatisticsStore first(path);
        QVERIFY(first.open());
        QVERIFY(first.add(someGame(1)));
    }
    // Not in WAL mode (the copy that made it could not switch it), and read
    // by another copy: it cannot be switched now, but it can be used.
    RawDb reader(path);
    QCOMPARE(reader.run({"PRAGMA journal_mode = DELETE", "BEGIN", "SELECT count(*) FROM games"}), QString());
    StatisticsStore store(path);
    store.setBusyTimeout(100ms);
    QVERIFY(store.open());
    QCOMPARE(store.problem(), QString());
    QCOMPARE(store.games(), std::vector<FinishedGame>{someGame(1)});
    // Without WAL a write waits for every reader.
    QVERIFY(!store.add(someGame(2)));
    QCOMPARE(store.pendingCount(), 1);
    QCOMPARE(reader.run({"COMMIT"}), QString());
    QVERIFY(store.add(someGame(3)));
    QCOMPARE(store.games(), (std::vector<FinishedGame>{someGame(1), someGame(2), someGame(3)}));

    // The next start switches it.
    StatisticsStore later(path);
    QVERIFY(later.open());
    QCOMPARE(RawDb(path).value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void TestStatisticsStore::fullDiskKeepsGamePending()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    StatisticsStore store(path);
    QVERIFY(store.open());
    QVERIFY(store.add(someGame(1)));
    {
        FullDisk full;
        QVERIFY(!store.add(someGame(2)));
        QCOMPARE(store.pendingCount(), 1);
        QVERIFY(store.problem().startsWith(kNotSaved));
        QVERIFY(!store.add(someGame(3)));
        QCOMPARE(store.pendingCount(), 2);
    }
    QVERIFY(!QFileInfo::exists(path + ".defekt"));
    QVERIFY(store.add(someGame(4)));
    QCOMPARE(store.pendingCount(), 0);
    QCOMPARE(store.games(), (std::vector<FinishedGame>{someGame(1), someGame(2), someGame(3), someGame(4)}));
    // And all of it on the disk, for the next run.
    StatisticsStore later(path);
    QVERIFY(later.open());
    QCOMPARE(later.games().size(), std::size_t(4));
}

void TestStatisticsStore::twoCopiesWriteAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.sqlite"));
    constexpr int kEach = 50;
    // Both start on no file at all: they create it at the same moment too.
    QProcess copies[2];
    const QString tags[2] = {QStringLiteral("erste"), QStringLiteral("zweite")};
    for (int i = 0; i < 2; ++i) {
        copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--write-games"), path, QString::number(kEach), tags[i]});
    }
    for (QProcess& copy : copies) {
        QVERIFY(copy.waitForFinished(300'000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
    }

    // Neither took the other's new file for a damaged one.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.defekt*")}), QStringList());
    StatisticsStore store(path);
    QVERIFY(store.open());
    QCOMPARE(store.movedAside(), QString());
    const std::vector<FinishedGame> stored = store.games();
    std::set<std::pair<std::string, std::int64_t>> distinct;
    for (const FinishedGame& game : stored) {
        QCOMPARE(game, someGame(game.playedAt, game.name));
        distinct.insert({game.name, game.playedAt});
    }
    QCOMPARE(stored.size(), std::size_t(2 * kEach));
    QCOMPARE(distinct.size(), std::size_t(2 * kEach));
    QCOMPARE(store.names(), QStringList(std::begin(tags), std::end(tags)));
}

void TestStatisticsStore::overviewAgreesWithTheGames_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("every game a point") << 60;
    // Past kMaxChartPoints: every k-th game is drawn, each as it would be.
    QTest::newRow("sampled") << 2500;
}

void TestStatisticsStore::overviewAgreesWithTheGames()
{
    // What the window shows from SQL must be what the figures' pure
    // functions give on the very games.
    QFETCH(int, count);
    StatisticsStore store(QStringLiteral(":memory:"));
    QVERIFY(store.open());
    std::vector<FinishedGame> all;
    for (int i = 0; i < count; ++i) {
        FinishedGame g = someGame(1000 + (i * 7919) % count, i % 3 == 0 ? "Bert" : "Anna");
        g.player = FinishedGame::Player(i % 3);
        g.rules.diceCount = i % 5 == 0 ? 5 : 6;
        g.total = (i * 37) % 301 - (i % 11 == 0 ? 40 : 0);
        g.bonus = i % 4 == 0 ? 0 : 40;
        g.points[std::size_t(i % 13)] = 0;
        g.ratedDecisions = i % 2 == 0 ? 20 : 0;
        g.ratedCost = i % 6 == 0 ? std::numeric_limits<double>::quiet_NaN() : (i % 17) * 0.75;
        all.push_back(g);
    }
    QVERIFY(store.addAll(all));
    bool sampled = false;
    for (const QString& name : store.names()) {
        for (const RuleSet& rules : store.ruleSets(name)) {
            const std::vector<FinishedGame> games = store.games(name, rules);
            const std::optional<StatisticsOverview> o = store.overview(name, rules);
            QVERIFY(o);
            const PlayerSummary want = summarize(games);
            QCOMPARE(o->summary.games, want.games);
            QVERIFY(qFuzzyCompare(o->summary.mean, want.mean));
            QVERIFY(std::abs(o->summary.standardDeviation - want.standardDeviation) < 1e-6);
            QCOMPARE(o->summary.best, want.best);
            QCOMPARE(o->summary.worst, want.worst);
            QVERIFY(qFuzzyCompare(o->summary.bonusRate + 1, want.bonusRate + 1));
            QCOMPARE(o->summary.categoryZeros, want.categoryZeros);
            for (std::size_t c = 0; c < 13; ++c)
                QVERIFY(qFuzzyCompare(o->summary.categoryMean[c] + 1, want.categoryMean[c] + 1));
            const std::vector<TotalBin> bins = totalHistogram(games, kHistogramWidth);
            QCOMPARE(o->histogram.size(), bins.size());
            for (std::size_t i = 0; i < bins.size(); ++i) {
                QCOMPARE(o->histogram[i].from, bins[i].from);
                QCOMPARE(o->histogram[i].count, bins[i].count);
            }
            const auto sameSamples = [](const std::vector<ChartPoint>& got, const std::vector<double>& values) {
                if (values.empty())
                    return got.empty();
                if (got.size() > std::size_t(kMaxChartPoints) + 1 || got.back().game != std::int64_t(values.size()))
                    return false;
                return std::all_of(got.begin(), got.end(), [&](const ChartPoint& p) {
                    return p.game >= 1 && qFuzzyCompare(p.value + 1, values[std::size_t(p.game - 1)] + 1);
                });
            };
            QVERIFY(sameSamples(o->runningMean, runningMean(games, kRunningWindow)));
            std::vector<double> costs;
            for (const RatedCost& cost : ratedCosts(games))
                costs.push_back(cost.cost);
            QCOMPARE(o->ratedGames, std::int64_t(costs.size()));
            QVERIFY(sameSamples(o->costs, costs));
            if (games.size() > std::size_t(kMaxChartPoints))
                QVERIFY(o->runningMean.size() < games.size());
            sampled = sampled || games.size() > std::size_t(kMaxChartPoints);
        }
    }
    QCOMPARE(sampled, count > kMaxChartPoints);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--write-games"))
        return writeGames(arguments[2], arguments[3].toInt(), arguments[4]);
    TestStatisticsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics_store.moc"
