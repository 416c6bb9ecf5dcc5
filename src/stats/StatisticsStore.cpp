// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/StatisticsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace {

// SQLite's primary result codes that mean the file itself is bad; every
// other failure (busy, locked, full, no access) leaves a sound file alone.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// A statement SQLite refused, here one that names a table or column the file
// lacks.
constexpr int kSqliteError = 1;
// Another connection holds the file.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// ".defekt", ".defekt2" … ".defekt9": more damaged files than that in one
// folder means something else is wrong there.
constexpr int kMaxAsideNames = 9;
// A file moved aside, and one that another copy moves aside or upgrades just
// then, may each take one more look.
constexpr int kMaxOpenAttempts = 3;

const QString kInMemory = QStringLiteral(":memory:");

// The thirteen categories' columns of the totals, from a pattern with %1.
QString numbered(const QString& pattern, const QString& separator = QStringLiteral(", "))
{
    QStringList columns;
    for (int c = 0; c < kCategoryCount; ++c)
        columns << pattern.arg(c);
    return columns.join(separator);
}

// Each step brings a file from the version before it to its own. A new file
// takes every step, so it ends up exactly as an upgraded one.
QStringList upgradeTo(int version)
{
    switch (version) {
    case 1:
        return {QStringLiteral("CREATE TABLE games (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
                               " name TEXT NOT NULL, player INTEGER NOT NULL, mode INTEGER NOT NULL,"
                               " dice_count INTEGER NOT NULL, rolls_per_turn INTEGER NOT NULL,"
                               " bonus_threshold INTEGER NOT NULL, bonus_points INTEGER NOT NULL,"
                               " quintor_is_full_house INTEGER NOT NULL, bonus INTEGER NOT NULL,"
                               " total INTEGER NOT NULL)"),
                QStringLiteral("CREATE TABLE entries (game_id INTEGER NOT NULL REFERENCES games ON DELETE CASCADE,"
                               " category INTEGER NOT NULL CHECK (category BETWEEN 0 AND 12),"
                               " points INTEGER NOT NULL, turn INTEGER NOT NULL,"
                               " PRIMARY KEY (game_id, category))")};
    case 2:
        // rated_cost may be NULL: SQLite keeps a NaN as NULL, and a game
        // refused for it would hold up every game pending behind it. The
        // entries move into their game's row as "category points turn ..."
        // triples: years of games are read a row per game, not per entry.
        return {QStringLiteral("ALTER TABLE games ADD COLUMN entered_highscore INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("ALTER TABLE games ADD COLUMN rated_decisions INTEGER NOT NULL DEFAULT 0"),
                QStringLiteral("ALTER TABLE games ADD COLUMN rated_cost REAL DEFAULT 0"),
                QStringLiteral("ALTER TABLE games ADD COLUMN sheet TEXT NOT NULL DEFAULT ''"),
                QStringLiteral("UPDATE games SET sheet = coalesce((SELECT group_concat(t, ' ') FROM"
                               " (SELECT category || ' ' || points || ' ' || turn AS t FROM entries"
                               " WHERE game_id = games.id ORDER BY category)), '')"),
                QStringLiteral("DROP TABLE entries"),
                QStringLiteral("CREATE INDEX games_by_rule_set ON games (name, dice_count, rolls_per_turn,"
                               " bonus_threshold, bonus_points, quintor_is_full_house, played_at)")};
    case 3:
        // A game's own mark: a game kept beside the file and taken in again,
        // by this copy or another, goes in once. The totals keep, per name,
        // player, rule set and total, what the window tells, so that years
        // of games are never read whole; the index holds what the charts
        // read in the order played.
        return {QStringLiteral("ALTER TABLE games ADD COLUMN uid TEXT"),
                QStringLiteral("CREATE UNIQUE INDEX games_by_uid ON games (uid)"),
                QStringLiteral("DROP INDEX games_by_rule_set"),
                QStringLiteral("CREATE INDEX games_in_order ON games (name, dice_count, rolls_per_turn,"
                               " bonus_threshold, bonus_points, quintor_is_full_house, played_at, id, total,"
                               " rated_decisions, rated_cost)"),
                QStringLiteral("CREATE TABLE totals (name TEXT NOT NULL, player INTEGER NOT NULL,"
                               " dice_count INTEGER NOT NULL, rolls_per_turn INTEGER NOT NULL,"
                               " bonus_threshold INTEGER NOT NULL, bonus_points INTEGER NOT NULL,"
                               " quintor_is_full_house INTEGER NOT NULL, total INTEGER NOT NULL,"
                               " games INTEGER NOT NULL, bonus_games INTEGER NOT NULL, rated_games INTEGER NOT NULL, %1, %2,"
                               " PRIMARY KEY (name, player, dice_count, rolls_per_turn, bonus_threshold,"
                               " bonus_points, quintor_is_full_house, total))")
                    .arg(numbered(QStringLiteral("points_%1 INTEGER NOT NULL")),
                         numbered(QStringLiteral("zeros_%1 INTEGER NOT NULL")))};
    default: return {};
    }
}

// The columns of games that each version brought, in the order of
// FinishedGame's fields.
const QStringList kColumnsOfVersion1{
    QStringLiteral("played_at"),       QStringLiteral("name"),         QStringLiteral("player"),
    QStringLiteral("mode"),            QStringLiteral("dice_count"),   QStringLiteral("rolls_per_turn"),
    QStringLiteral("bonus_threshold"), QStringLiteral("bonus_points"), QStringLiteral("quintor_is_full_house"),
    QStringLiteral("bonus"),           QStringLiteral("total")};
const QStringList kColumnsOfVersion2{QStringLiteral("entered_highscore"), QStringLiteral("rated_decisions"),
                                     QStringLiteral("rated_cost"), QStringLiteral("sheet")};
const QStringList kGameColumns = kColumnsOfVersion1 + kColumnsOfVersion2;

QString sheetText(const FinishedGame& game)
{
    QStringList numbers;
    for (std::size_t c = 0; c < game.points.size(); ++c)
        numbers << QString::number(c) << QString::number(game.points[c]) << QString::number(game.turns[c]);
    return numbers.join(QLatin1Char(' '));
}

// The columns a file of this version must have, as a query that reads none
// of its rows.
QString shapeOf(int version)
{
    if (version >= 3)
        return QStringLiteral("SELECT g.id, g.%1, g.uid, t.games, t.bonus_games, t.rated_games, t.%2 FROM games g, totals t LIMIT 0")
            .arg(kGameColumns.join(QStringLiteral(", g.")), numbered(QStringLiteral("points_%1, t.zeros_%1"),
                                                                      QStringLiteral(", t.")));
    if (version >= 2)
        return QStringLiteral("SELECT id, %1 FROM games LIMIT 0").arg(kGameColumns.join(QStringLiteral(", ")));
    return QStringLiteral("SELECT g.id, g.%1, e.game_id, e.category, e.points, e.turn FROM games g, entries e LIMIT 0")
        .arg(kColumnsOfVersion1.join(QStringLiteral(", g.")));
}
// In the order of RuleSet's fields, so that SQL sorts them as RuleSet does.
const QString kRuleColumns =
    QStringLiteral("dice_count, rolls_per_turn, bonus_threshold, bonus_points, quintor_is_full_house");
// The games of one rule set, with bindRules; `prefix` names the table.
QString ruleCondition(const QString& prefix = {})
{
    QStringList terms;
    for (const QString& column : kRuleColumns.split(QStringLiteral(", ")))
        terms << prefix + column + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

void bindRules(QSqlQuery& query, int& bound, const RuleSet& rules)
{
    for (const int value : {rules.diceCount, rules.rollsPerTurn, rules.bonusThreshold, rules.bonusPoints,
                            int(rules.quintorIsFullHouse)})
        query.bindValue(bound++, value);
}

int primaryCode(const QSqlError& error)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    return known ? code & 0xff : -1;  // an extended code's low byte is its primary one
}

bool isDamage(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

QString cannotOpen(const QString& why)
{
    return QCoreApplication::translate("StatisticsStore", "Die Statistik konnte nicht geöffnet werden: %1").arg(why);
}

QString cannotSave(const QString& why)
{
    return QCoreApplication::translate("StatisticsStore", "Die Statistik konnte nicht gespeichert werden: %1")
        .arg(why);
}

// A null QString binds as NULL, which a NOT NULL column refuses.
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// What lies at the path, followed through links; which file it is, so that
// a file another copy has already moved aside and replaced is left alone.
struct Place {
    enum Kind { Nothing, RegularFile, Other, Unknown } kind = Nothing;
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0;

    bool operator==(const Place& other) const
    {
        return kind == other.kind && device == other.device && inode == other.inode;
    }
};

Place placeOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return {errno == ENOENT ? Place::Nothing : Place::Unknown, 0, 0, errno};
    return {S_ISREG(info.st_mode) ? Place::RegularFile : Place::Other, info.st_dev, info.st_ino, 0};
}

// The sheet column: "category points turn", three numbers an entry.
void readSheet(const QString& text, FinishedGame& game)
{
    const QList<QStringView> numbers = QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3) {
        const int c = numbers[i].toInt();
        if (c < 0 || c >= int(game.points.size()))
            continue;
        game.points[std::size_t(c)] = numbers[i + 1].toInt();
        game.turns[std::size_t(c)] = numbers[i + 2].toInt();
    }
}

// A game kept beside the file, as JSON: what a person can read, and any
// later version take in.
QJsonObject toJson(const FinishedGame& g)
{
    QJsonArray points;
    QJsonArray turns;
    for (std::size_t c = 0; c < g.points.size(); ++c) {
        points.append(g.points[c]);
        turns.append(g.turns[c]);
    }
    return {{QStringLiteral("playedAt"), qint64(g.playedAt)},
            {QStringLiteral("name"), QString::fromStdString(g.name)},
            {QStringLiteral("player"), int(g.player)},
            {QStringLiteral("mode"), int(g.mode)},
            {QStringLiteral("diceCount"), g.rules.diceCount},
            {QStringLiteral("rollsPerTurn"), g.rules.rollsPerTurn},
            {QStringLiteral("bonusThreshold"), g.rules.bonusThreshold},
            {QStringLiteral("bonusPoints"), g.rules.bonusPoints},
            {QStringLiteral("quintorIsFullHouse"), g.rules.quintorIsFullHouse},
            {QStringLiteral("points"), points},
            {QStringLiteral("turns"), turns},
            {QStringLiteral("bonus"), g.bonus},
            {QStringLiteral("total"), g.total},
            {QStringLiteral("enteredHighscore"), g.enteredHighscore},
            {QStringLiteral("ratedDecisions"), g.ratedDecisions},
            {QStringLiteral("ratedCost"), std::isfinite(g.ratedCost) ? QJsonValue(g.ratedCost) : QJsonValue()}};
}

std::optional<FinishedGame> fromJson(const QJsonObject& o)
{
    const auto integer = [&o](const char* key, int& into) {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < std::numeric_limits<int>::min()
            || d > std::numeric_limits<int>::max())
            return false;
        into = int(d);
        return true;
    };
    FinishedGame g;
    int player = 0;
    int mode = 0;
    const QJsonArray points = o.value(QLatin1String("points")).toArray();
    const QJsonArray turns = o.value(QLatin1String("turns")).toArray();
    const QJsonValue when = o.value(QLatin1String("playedAt"));
    bool sound = when.isDouble() && o.value(QLatin1String("name")).isString() && integer("player", player)
                 && player >= 0 && player <= 2 && integer("mode", mode) && mode >= 0 && mode <= 3
                 && integer("diceCount", g.rules.diceCount) && integer("rollsPerTurn", g.rules.rollsPerTurn)
                 && integer("bonusThreshold", g.rules.bonusThreshold) && integer("bonusPoints", g.rules.bonusPoints)
                 && integer("bonus", g.bonus) && integer("total", g.total)
                 && integer("ratedDecisions", g.ratedDecisions) && points.size() == kCategoryCount && turns.size() == kCategoryCount;
    for (std::size_t c = 0; sound && c < std::size_t(kCategoryCount); ++c) {
        sound = points[qsizetype(c)].isDouble() && turns[qsizetype(c)].isDouble();
        g.points[c] = points[qsizetype(c)].toInt();
        g.turns[c] = turns[qsizetype(c)].toInt();
    }
    if (!sound)
        return std::nullopt;
    g.playedAt = std::int64_t(when.toDouble());
    g.name = o.value(QLatin1String("name")).toString().toStdString();
    g.player = FinishedGame::Player(player);
    g.mode = GameMode(mode);
    g.rules.quintorIsFullHouse = o.value(QLatin1String("quintorIsFullHouse")).toBool(true);
    g.enteredHighscore = o.value(QLatin1String("enteredHighscore")).toBool();
    const QJsonValue cost = o.value(QLatin1String("ratedCost"));
    g.ratedCost = cost.isDouble() ? cost.toDouble() : std::numeric_limits<double>::quiet_NaN();
    return g;
}

QString csvField(QString text)
{
    // A spreadsheet would run a name that looks like a formula.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

const char* playerKey(FinishedGame::Player player)
{
    switch (player) {
    case FinishedGame::Player::PiMalDaumen: return "Pi mal Daumen";
    case FinishedGame::Player::Erwartungswertmaximierer: return "Erwartungswertmaximierer";
    case FinishedGame::Player::Person: break;
    }
    return "person";
}

const char* modeKey(GameMode mode)
{
    switch (mode) {
    case GameMode::AgainstComputer: return "against computer";
    case GameMode::TwoPlayers: return "two players";
    case GameMode::Demo: return "demo";
    case GameMode::OnePlayer: break;
    }
    return "one player";
}

// A game the advisor's chart shows: rated, and with a cost to draw.
bool isRated(const FinishedGame& g)
{
    return g.rated() && std::isfinite(g.ratedCost);
}

QString newConnectionName()
{
    static std::atomic<quint64> count{0};
    return QStringLiteral("quintor-statistics-%1").arg(++count);
}

} // namespace

struct StatisticsStore::Private {
    // What one look at the file found; Changed: another copy upgraded it
    // meanwhile.
    enum class Verdict { Sound, Damaged, Failed, Newer, Changed };

    QString path;
    Place place;  // the file the connection was opened on
    QString connection = newConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    std::chrono::milliseconds busyTimeout = kBusyTimeout;
    bool open = false;
    QString problem;
    QString movedAside;
    // A game not yet in the file, under its own mark; kept: a copy of it
    // lies in the folder beside the file, for the next run.
    struct Pending {
        FinishedGame game;
        QString uid;
        bool kept = false;
    };
    std::vector<Pending> pending;
    QSqlError error;  // of the last statement that failed

    [[nodiscard]] bool inMemory() const { return path == kInMemory; }

    bool exec(QSqlQuery& query, const QString& sql)
    {
        if (query.exec(sql))
            return true;
        error = query.lastError();
        return false;
    }

    bool exec(const QString& sql)
    {
        QSqlQuery query(db);
        return exec(query, sql);
    }

    std::optional<QVariant> value(const QString& sql)
    {
        QSqlQuery query(db);
        if (!exec(query, sql))
            return std::nullopt;
        if (!query.next()) {
            error = query.lastError();
            return std::nullopt;
        }
        return query.value(0);
    }

    Verdict failed() const { return isDamage(error) ? Verdict::Damaged : Verdict::Failed; }

    void close()
    {
        open = false;
        db.close();
    }

    Verdict connect();
    Verdict inspect(int& version);
    Verdict inspectSnapshot(int& version);
    Verdict upgrade(int from);
    bool fillTotals();
    bool addToTotals(const FinishedGame& game);
    QString moveAside() const;
    [[nodiscard]] QString keptFolder() const { return path + QStringLiteral(".ausstehend"); }
    [[nodiscard]] QString keptFile(const QString& uid) const { return keptFolder() + QLatin1Char('/') + uid + QStringLiteral(".json"); }
    bool keep(const Pending& game) const;
    void takeInKept();
    void dropKept(const Pending& game) const;
    bool write();
    bool read(QSqlQuery& query);
};

StatisticsStore::Private::Verdict StatisticsStore::Private::connect()
{
    if (!inMemory())
        QDir().mkpath(QFileInfo(path).absolutePath());
    db.setDatabaseName(path);
    if (!db.open()) {
        error = db.lastError();
        return failed();
    }
    if (!exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout.count()))
        || !exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        return failed();
    for (int look = 0; look < kMaxOpenAttempts; ++look) {
        int version = 0;
        if (const Verdict verdict = inspect(version); verdict != Verdict::Sound)
            return verdict;
        // Only a file judged ours is written to, and WAL is written into it.
        // SQLite does not wait for the switch: while another copy holds the
        // file it fails at once, and that copy switches it, or the next one.
        // Until then the file works as well, only a reader waits for a writer.
        if (!inMemory() && !exec(QStringLiteral("PRAGMA journal_mode = WAL"))
            && primaryCode(error) != kSqliteBusy && primaryCode(error) != kSqliteLocked)
            return failed();
        if (version == kSchemaVersion)
            return Verdict::Sound;
        if (const Verdict verdict = upgrade(version); verdict != Verdict::Changed)
            return verdict;
    }
    error = QSqlError(QStringLiteral("the file kept changing while it was opened"), QString(),
                      QSqlError::ConnectionError);
    return Verdict::Failed;
}

StatisticsStore::Private::Verdict StatisticsStore::Private::inspect(int& version)
{
    // One snapshot for every look: a file another copy creates meanwhile
    // would else seem to be of version 0 with tables in it, someone else's.
    if (!exec(QStringLiteral("BEGIN")))
        return failed();
    const Verdict verdict = inspectSnapshot(version);
    const QSqlError why = error;
    exec(QStringLiteral("ROLLBACK"));  // it only read
    error = why;
    return verdict;
}

StatisticsStore::Private::Verdict StatisticsStore::Private::inspectSnapshot(int& version)
{
    // Read before anything else: a newer game's file is not touched at all.
    const std::optional<QVariant> userVersion = value(QStringLiteral("PRAGMA user_version"));
    if (!userVersion)
        return failed();
    version = userVersion->toInt();
    if (version > kSchemaVersion)
        return Verdict::Newer;
    if (version < 0)
        return Verdict::Damaged;
    const std::optional<QVariant> check = value(QStringLiteral("PRAGMA quick_check"));
    if (!check)
        return failed();
    if (check->toString() != QLatin1String("ok"))
        return Verdict::Damaged;
    if (version == 0) {
        // Nothing in it yet, or someone else's database.
        const std::optional<QVariant> objects = value(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!objects)
            return failed();
        return objects->toInt() == 0 ? Verdict::Sound : Verdict::Damaged;
    }
    if (!exec(shapeOf(version)))  // no such table or column: it only says it is ours
        return primaryCode(error) == kSqliteError ? Verdict::Damaged : failed();
    return Verdict::Sound;
}

StatisticsStore::Private::Verdict StatisticsStore::Private::upgrade(int from)
{
    // IMMEDIATE: two copies starting at once queue here, and the second
    // finds the work done.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed();
    const std::optional<QVariant> now = value(QStringLiteral("PRAGMA user_version"));
    bool done = now.has_value();
    if (done && now->toInt() == from) {
        for (int version = from + 1; done && version <= kSchemaVersion; ++version) {
            for (const QString& statement : upgradeTo(version))
                done = done && exec(statement);
            done = done && (version != 3 || fillTotals());
        }
        done = done && exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))
               && exec(QStringLiteral("COMMIT"));
        if (done)
            return Verdict::Sound;
    } else if (done) {
        exec(QStringLiteral("ROLLBACK"));
        return Verdict::Changed;
    }
    const QSqlError why = error;
    exec(QStringLiteral("ROLLBACK"));
    error = why;
    return failed();
}

QString StatisticsStore::Private::moveAside() const
{
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const QString aside = path + QStringLiteral(".defekt") + (n == 1 ? QString() : QString::number(n));
        const QFileInfo target(aside);
        if (target.exists() || target.isSymLink() || !QDir().rename(path, aside))
            continue;
        // SQLite's files beside it belong to it; left here, a stale log could
        // be read into the new file.
        for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            if (QFileInfo::exists(path + companion))
                QDir().rename(path + companion, aside + companion);
        return aside;
    }
    return {};
}

bool StatisticsStore::Private::addToTotals(const FinishedGame& g)
{
    static const QString sql =
        QStringLiteral("INSERT INTO totals (name, player, %1, total, games, bonus_games, rated_games, %2, %3)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, %4, %4)"
                       " ON CONFLICT (name, player, %1, total) DO UPDATE SET games = games + 1,"
                       " bonus_games = bonus_games + excluded.bonus_games,"
                       " rated_games = rated_games + excluded.rated_games, %5, %6")
            .arg(kRuleColumns, numbered(QStringLiteral("points_%1")), numbered(QStringLiteral("zeros_%1")),
                 QStringList(kCategoryCount, QStringLiteral("?")).join(QStringLiteral(", ")),
                 numbered(QStringLiteral("points_%1 = points_%1 + excluded.points_%1")),
                 numbered(QStringLiteral("zeros_%1 = zeros_%1 + excluded.zeros_%1")));
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        error = query.lastError();
        return false;
    }
    int bound = 0;
    query.bindValue(bound++, notNull(QString::fromStdString(g.name)));
    query.bindValue(bound++, int(g.player));
    bindRules(query, bound, g.rules);
    query.bindValue(bound++, g.total);
    query.bindValue(bound++, g.bonus > 0 ? 1 : 0);
    query.bindValue(bound++, isRated(g) ? 1 : 0);
    for (const int points : g.points)
        query.bindValue(bound++, points);
    for (const int points : g.points)
        query.bindValue(bound++, points == 0 ? 1 : 0);
    if (query.exec())
        return true;
    error = query.lastError();
    return false;
}

bool StatisticsStore::Private::fillTotals()
{
    // The games of an older file, each into the totals as a new one goes.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, player, %1, total, bonus, sheet, rated_decisions, rated_cost FROM games")
                        .arg(kRuleColumns))) {
        error = query.lastError();
        return false;
    }
    while (query.next()) {
        FinishedGame g;
        g.name = query.value(0).toString().toStdString();
        g.player = FinishedGame::Player(query.value(1).toInt());
        g.rules = {query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt(), query.value(5).toInt(),
                   query.value(6).toInt() != 0};
        g.total = query.value(7).toInt();
        g.bonus = query.value(8).toInt();
        readSheet(query.value(9).toString(), g);
        g.ratedDecisions = query.value(10).toInt();
        g.ratedCost = query.value(11).isNull() ? std::numeric_limits<double>::quiet_NaN() : query.value(11).toDouble();
        if (!addToTotals(g))
            return false;
    }
    if (query.lastError().isValid()) {
        error = query.lastError();
        return false;
    }
    return true;
}

bool StatisticsStore::Private::keep(const Pending& p) const
{
    if (inMemory() || !QDir().mkpath(keptFolder()))
        return false;
    QSaveFile file(keptFile(p.uid));
    const QByteArray text = QJsonDocument(toJson(p.game)).toJson(QJsonDocument::Compact);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

void StatisticsStore::Private::dropKept(const Pending& p) const
{
    if (!p.kept)
        return;
    QFile::remove(keptFile(p.uid));
    QDir().rmdir(keptFolder());  // only once it is empty
}

void StatisticsStore::Private::takeInKept()
{
    if (inMemory())
        return;
    const QDir folder(keptFolder());
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString uid = info.completeBaseName();
        if (std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.uid == uid; }))
            continue;
        QFile file(info.filePath());
        // A file that is no game of ours stays where it is, for whoever
        // looks: nothing is taken in from it, and nothing removed.
        if (info.size() > 65536 || !file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (const std::optional<FinishedGame> game = document.isObject() ? fromJson(document.object()) : std::nullopt)
            pending.push_back({*game, uid, true});
    }
}

bool StatisticsStore::Private::write()
{
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery game(db);
    QStringList marks;
    marks.fill(QStringLiteral("?"), kGameColumns.size() + 1);
    // A game taken in twice (from the folder beside, by two copies at once)
    // goes in once: its mark is already there.
    bool done = game.prepare(QStringLiteral("INSERT OR IGNORE INTO games (%1, uid) VALUES (%2)")
                                 .arg(kGameColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!done)
        error = game.lastError();
    for (auto p = pending.cbegin(); done && p != pending.cend(); ++p) {
        const FinishedGame* g = &p->game;
        const QVariantList values{qint64(g->playedAt),
                                  notNull(QString::fromStdString(g->name)),
                                  int(g->player),
                                  int(g->mode),
                                  g->rules.diceCount,
                                  g->rules.rollsPerTurn,
                                  g->rules.bonusThreshold,
                                  g->rules.bonusPoints,
                                  int(g->rules.quintorIsFullHouse),
                                  g->bonus,
                                  g->total,
                                  int(g->enteredHighscore),
                                  g->ratedDecisions,
                                  std::isnan(g->ratedCost) ? QVariant() : QVariant(g->ratedCost),
                                  sheetText(*g),
                                  p->uid};
        for (int i = 0; i < values.size(); ++i)
            game.bindValue(i, values[i]);
        done = game.exec();
        if (!done) {
            error = game.lastError();
            break;
        }
        done = game.numRowsAffected() == 0 || addToTotals(*g);
    }
    game.finish();
    if (done && exec(QStringLiteral("COMMIT")))
        return true;
    const QSqlError why = error;
    exec(QStringLiteral("ROLLBACK"));  // fails when SQLite rolled back already
    error = why;
    return false;
}

bool StatisticsStore::Private::read(QSqlQuery& query)
{
    if (query.exec())
        return true;
    problem = QCoreApplication::translate("StatisticsStore", "Die Statistik konnte nicht gelesen werden: %1")
                  .arg(query.lastError().text());
    return false;
}

StatisticsStore::StatisticsStore(QString path)
    : d(std::make_unique<Private>())
{
    d->path = std::move(path);
}

StatisticsStore::~StatisticsStore()
{
    // The connection may only go once no handle of it is left.
    d->close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connection);
}

bool StatisticsStore::open()
{
    d->close();
    d->problem.clear();
    d->movedAside.clear();
    if (!d->db.isValid()) {
        d->problem = cannotOpen(d->db.lastError().text());
        return false;
    }
    for (int attempt = 0; attempt < kMaxOpenAttempts; ++attempt) {
        const Place place = d->inMemory() ? Place{} : placeOf(d->path);
        if (place.kind == Place::Unknown) {
            d->problem = cannotOpen(qt_error_string(place.error));
            return false;
        }
        // A folder or a fifo is never opened: SQLite would wait on a fifo.
        const Private::Verdict verdict = place.kind == Place::Other ? Private::Verdict::Damaged : d->connect();
        switch (verdict) {
        case Private::Verdict::Sound:
            d->open = true;
            d->place = d->inMemory() ? Place{} : placeOf(d->path);
            // Games an earlier run could not write go in with the next.
            d->takeInKept();
            return true;
        case Private::Verdict::Newer:
            d->close();
            d->problem =
                QCoreApplication::translate("StatisticsStore",
                                            "Die Statistikdatei %1 stammt von einer neueren Version von Quintor.")
                    .arg(QDir::toNativeSeparators(d->path));
            return false;
        case Private::Verdict::Failed:
        case Private::Verdict::Changed:
            d->close();
            d->problem = cannotOpen(d->error.text());
            return false;
        case Private::Verdict::Damaged:
            d->close();
            if (d->inMemory()) {
                d->problem = cannotOpen(d->error.text());
                return false;
            }
            if (!(placeOf(d->path) == place))
                continue;  // another copy has moved it aside already
            const QString aside = d->moveAside();
            if (aside.isEmpty()) {
                d->problem = QCoreApplication::translate(
                                 "StatisticsStore",
                                 "Die Statistikdatei %1 ist beschädigt und konnte nicht beiseitegelegt werden.")
                                 .arg(QDir::toNativeSeparators(d->path));
                return false;
            }
            d->movedAside = aside;
            d->problem = QCoreApplication::translate("StatisticsStore",
                                                     "Die Statistikdatei war beschädigt; sie liegt jetzt unter %1.")
                             .arg(QDir::toNativeSeparators(aside));
            break;
        }
    }
    d->problem = cannotOpen(d->error.text());
    return false;
}

bool StatisticsStore::isOpen() const
{
    return d->open;
}

void StatisticsStore::setBusyTimeout(std::chrono::milliseconds timeout)
{
    d->busyTimeout = timeout;
    if (d->open)
        d->exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout.count()));
}

QString StatisticsStore::problem() const
{
    return d->problem;
}

QString StatisticsStore::path() const
{
    return d->path;
}

QString StatisticsStore::movedAside() const
{
    return d->movedAside;
}

bool StatisticsStore::keepBeside(const QString& path, const FinishedGame& game, const QString& uid)
{
    if (path == kInMemory)
        return false;
    const QString folder = path + QStringLiteral(".ausstehend");
    const QString file = folder + QLatin1Char('/') + uid + QStringLiteral(".json");
    // Written whole, then renamed: a run killed meanwhile leaves no half a
    // game that the next run would take for a game.
    QFile part(file + QStringLiteral(".part"));
    const QByteArray text = QJsonDocument(toJson(game)).toJson(QJsonDocument::Compact);
    const bool done = QDir().mkpath(folder) && part.open(QIODevice::WriteOnly) && part.write(text) == text.size();
    part.close();
    if (done && (QFile::exists(file) ? QFile::remove(file) : true) && part.rename(file))
        return true;
    part.remove();
    return false;
}

bool StatisticsStore::add(const FinishedGame& game, const QString& uid)
{
    // Taken in from the folder beside already (the game's run kept it there
    // a moment ago, and this store has opened since).
    if (!uid.isEmpty()
        && std::any_of(d->pending.begin(), d->pending.end(), [&](const Private::Pending& p) { return p.uid == uid; }))
        return flush();
    Private::Pending& p = d->pending.emplace_back();
    p.game = game;
    p.uid = uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : uid;
    // Kept beside the file before the file is tried: a run killed while the
    // file is held by another copy loses nothing.
    p.kept = d->keep(p);
    return flush();
}

bool StatisticsStore::addAll(const std::vector<FinishedGame>& games)
{
    for (const FinishedGame& game : games)
        d->pending.push_back({game, QUuid::createUuid().toString(QUuid::WithoutBraces), false});
    return flush();
}

bool StatisticsStore::markHighscore(const QString& uid, bool entered)
{
    for (Private::Pending& p : d->pending) {
        if (p.uid != uid)
            continue;
        p.game.enteredHighscore = entered;
        if (p.kept)
            d->keep(p);
        return true;
    }
    if (!d->open)
        return false;
    QSqlQuery query(d->db);
    query.prepare(QStringLiteral("UPDATE games SET entered_highscore = ? WHERE uid = ?"));
    query.bindValue(0, int(entered));
    query.bindValue(1, uid);
    if (query.exec())
        return true;
    d->problem = cannotSave(query.lastError().text());
    return false;
}

bool StatisticsStore::flush()
{
    // A file deleted or moved away meanwhile (by the player, or by another
    // copy that found it damaged) would take the games with it.
    if (d->open && !d->inMemory() && !(placeOf(d->path) == d->place))
        d->close();
    if (d->pending.empty() && d->open)
        return true;
    if (!d->open) {
        if (!open())
            return d->pending.empty();
    } else {
        d->problem.clear();
    }
    if (d->pending.empty())
        return true;
    if (d->write()) {
        for (const Private::Pending& p : d->pending)
            d->dropKept(p);
        d->pending.clear();
        return true;
    }
    // Damage found while writing is dealt with as at the start, by the next
    // add's open().
    if (isDamage(d->error))
        d->close();
    d->problem = cannotSave(d->error.text());
    return false;
}

int StatisticsStore::keptCount() const
{
    return int(std::count_if(d->pending.begin(), d->pending.end(), [](const auto& p) { return p.kept; }));
}

QString StatisticsStore::keptFolder() const
{
    return d->inMemory() ? QString() : d->keptFolder();
}

int StatisticsStore::pendingCount() const
{
    return int(d->pending.size());
}


std::vector<FinishedGame> StatisticsStore::games(const std::optional<QString>& name,
                                                 const std::optional<RuleSet>& rules) const
{
    if (!d->open)
        return {};
    QStringList where;
    if (name)
        where << QStringLiteral("g.name = ?");
    if (rules)
        where << ruleCondition(QStringLiteral("g."));
    // One statement, so that a game another copy writes meanwhile is seen
    // whole or not at all.
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT g.%1 FROM games g%2 ORDER BY g.played_at, g.id")
                      .arg(kGameColumns.join(QStringLiteral(", g.")),
                           where.isEmpty() ? QString()
                                           : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    int bound = 0;
    if (name)
        query.bindValue(bound++, notNull(*name));
    if (rules)
        bindRules(query, bound, *rules);
    if (!d->read(query))
        return {};

    std::vector<FinishedGame> found;
    while (query.next()) {
        FinishedGame& g = found.emplace_back();
        g.playedAt = query.value(0).toLongLong();
        g.name = query.value(1).toString().toStdString();
        g.player = FinishedGame::Player(query.value(2).toInt());
        g.mode = GameMode(query.value(3).toInt());
        g.rules.diceCount = query.value(4).toInt();
        g.rules.rollsPerTurn = query.value(5).toInt();
        g.rules.bonusThreshold = query.value(6).toInt();
        g.rules.bonusPoints = query.value(7).toInt();
        g.rules.quintorIsFullHouse = query.value(8).toInt() != 0;
        g.bonus = query.value(9).toInt();
        g.total = query.value(10).toInt();
        g.enteredHighscore = query.value(11).toInt() != 0;
        g.ratedDecisions = query.value(12).toInt();
        g.ratedCost = query.value(13).isNull() ? std::numeric_limits<double>::quiet_NaN()
                                               : query.value(13).toDouble();
        readSheet(query.value(14).toString(), g);
    }
    return found;
}

QStringList StatisticsStore::names() const
{
    if (!d->open)
        return {};
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT DISTINCT name FROM totals ORDER BY name"));
    if (!d->read(query))
        return {};
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    return found;
}

std::vector<RuleSet> StatisticsStore::ruleSets(const std::optional<QString>& name) const
{
    if (!d->open)
        return {};
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT DISTINCT %1 FROM totals%2 ORDER BY %1")
                      .arg(kRuleColumns, name ? QStringLiteral(" WHERE name = ?") : QString()));
    if (name)
        query.bindValue(0, notNull(*name));
    if (!d->read(query))
        return {};
    std::vector<RuleSet> found;
    while (query.next())
        found.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                         query.value(3).toInt(), query.value(4).toInt() != 0});
    return found;
}

std::optional<StatisticsStore::Mean> StatisticsStore::meanTotal(FinishedGame::Player player, const RuleSet& rules) const
{
    if (!d->open)
        return std::nullopt;
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT total(games), total(1.0 * total * games) FROM totals WHERE player = ? AND ")
                  + ruleCondition());
    int bound = 0;
    query.bindValue(bound++, int(player));
    bindRules(query, bound, rules);
    if (!d->read(query) || !query.next() || query.value(0).toLongLong() == 0)
        return std::nullopt;
    return Mean{query.value(0).toInt(), query.value(1).toDouble() / query.value(0).toDouble()};
}

std::optional<StatisticsOverview> StatisticsStore::overview(const QString& name, const RuleSet& rules) const
{
    if (!d->open)
        return std::nullopt;
    StatisticsOverview o;
    PlayerSummary& s = o.summary;
    const QString where = QStringLiteral(" WHERE name = ? AND ") + ruleCondition();
    const auto bindWhere = [&](QSqlQuery& query, int& bound) {
        query.bindValue(bound++, notNull(name));
        bindRules(query, bound, rules);
    };
    // The figures and the table from the totals: a row per total reached.
    QSqlQuery sums(d->db);
    sums.setForwardOnly(true);
    sums.prepare(QStringLiteral("SELECT total(games), total(1.0 * total * games), total(1.0 * total * total * games),"
                                " max(total), min(total), total(bonus_games), total(rated_games), %1, %2 FROM totals")
                     .arg(numbered(QStringLiteral("total(points_%1)")), numbered(QStringLiteral("total(zeros_%1)")))
                 + where);
    int bound = 0;
    bindWhere(sums, bound);
    if (!d->read(sums) || !sums.next())
        return std::nullopt;
    const double games = sums.value(0).toDouble();
    if (games < 1)
        return o;
    s.games = int(std::min(games, double(std::numeric_limits<int>::max())));
    s.mean = sums.value(1).toDouble() / games;
    s.standardDeviation = standardDeviation(std::int64_t(games), sums.value(1).toDouble(), sums.value(2).toDouble());
    s.best = sums.value(3).toInt();
    s.worst = sums.value(4).toInt();
    s.bonusRate = sums.value(5).toDouble() / games;
    o.ratedGames = std::int64_t(sums.value(6).toDouble());
    for (int c = 0; c < kCategoryCount; ++c) {
        s.categoryMean[std::size_t(c)] = sums.value(7 + c).toDouble() / games;
        s.categoryZeros[std::size_t(c)] = sums.value(20 + c).toInt();
    }
    sums.finish();

    QSqlQuery totals(d->db);
    totals.setForwardOnly(true);
    totals.prepare(QStringLiteral("SELECT total, sum(games) FROM totals") + where
                   + QStringLiteral(" GROUP BY total ORDER BY total"));
    bound = 0;
    bindWhere(totals, bound);
    if (!d->read(totals))
        return std::nullopt;
    std::vector<TotalCount> counts;
    while (totals.next())
        counts.push_back({totals.value(0).toInt(), totals.value(1).toLongLong()});
    o.histogram = totalHistogram(counts, kHistogramWidth);
    totals.finish();

    // The charts: every game is counted, every k-th drawn, in one pass over
    // the index in the order played.
    QSqlQuery played(d->db);
    played.setForwardOnly(true);
    // The cost only of a game the chart shows: NULL for every other.
    played.prepare(QStringLiteral("SELECT total, CASE WHEN rated_decisions > 0 AND rated_cost BETWEEN -1e308 AND 1e308"
                                  " THEN rated_cost END FROM games")
                   + where + QStringLiteral(" ORDER BY played_at, id"));
    bound = 0;
    bindWhere(played, bound);
    if (!d->read(played))
        return std::nullopt;
    const auto stepOf = [](std::int64_t count) {
        return std::max<std::int64_t>(1, (count + kMaxChartPoints - 1) / kMaxChartPoints);
    };
    const std::int64_t gameStep = stepOf(std::int64_t(games));
    const std::int64_t ratedStep = stepOf(o.ratedGames);
    std::array<double, kRunningWindow> last{};
    double sum = 0;
    std::int64_t n = 0;
    std::int64_t rated = 0;
    while (played.next()) {
        const double total = played.value(0).toDouble();
        double& slot = last[std::size_t(n % kRunningWindow)];
        sum += total - (n >= kRunningWindow ? slot : 0.0);
        slot = total;
        ++n;
        if (n % gameStep == 0 || n == std::int64_t(games))
            o.runningMean.push_back({n, sum / double(std::min<std::int64_t>(n, kRunningWindow))});
        if (const QVariant cost = played.value(1); !cost.isNull()) {
            ++rated;
            if (rated % ratedStep == 0 || rated == o.ratedGames)
                o.costs.push_back({rated, cost.toDouble()});
        }
    }
    return o;
}

QByteArray gamesCsv(const std::vector<FinishedGame>& games)
{
    // Machine-readable whatever the game's language: English keys, ISO dates,
    // a point before the decimals.
    QStringList header{QStringLiteral("played_at"), QStringLiteral("name"), QStringLiteral("player"),
                       QStringLiteral("mode"), QStringLiteral("dice"), QStringLiteral("rolls"),
                       QStringLiteral("bonus_threshold"), QStringLiteral("bonus_points"),
                       QStringLiteral("quintor_is_full_house")};
    for (int c = 0; c < kCategoryCount; ++c)
        header << QStringLiteral("category_%1").arg(c + 1);
    header << QStringLiteral("bonus") << QStringLiteral("total") << QStringLiteral("entered_highscore")
           << QStringLiteral("rated_decisions") << QStringLiteral("rated_cost");
    QByteArray csv = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const FinishedGame& g : games) {
        QStringList line{QDateTime::fromSecsSinceEpoch(g.playedAt, Qt::UTC).toString(Qt::ISODate),
                         csvField(QString::fromStdString(g.name)), QLatin1String(playerKey(g.player)),
                         QLatin1String(modeKey(g.mode)), QString::number(g.rules.diceCount),
                         QString::number(g.rules.rollsPerTurn), QString::number(g.rules.bonusThreshold),
                         QString::number(g.rules.bonusPoints), QString::number(g.rules.quintorIsFullHouse ? 1 : 0)};
        for (int points : g.points)
            line << QString::number(points);
        line << QString::number(g.bonus) << QString::number(g.total) << QString::number(g.enteredHighscore ? 1 : 0)
             << QString::number(g.ratedDecisions)
             << (g.rated() && std::isfinite(g.ratedCost) ? QString::number(g.ratedCost, 'f', 2) : QString());
        csv += line.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return csv;
}
