// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/StatisticsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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
    std::vector<FinishedGame> pending;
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
    QString moveAside() const;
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
        for (int version = from + 1; done && version <= kSchemaVersion; ++version)
            for (const QString& statement : upgradeTo(version))
                done = done && exec(statement);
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

bool StatisticsStore::Private::write()
{
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery game(db);
    QStringList marks;
    marks.fill(QStringLiteral("?"), kGameColumns.size());
    bool done = game.prepare(QStringLiteral("INSERT INTO games (%1) VALUES (%2)")
                                 .arg(kGameColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!done)
        error = game.lastError();
    for (auto g = pending.cbegin(); done && g != pending.cend(); ++g) {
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
                                  sheetText(*g)};
        for (int i = 0; i < values.size(); ++i)
            game.bindValue(i, values[i]);
        done = game.exec();
        if (!done) {
            error = game.lastError();
            break;
        }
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

bool StatisticsStore::add(const FinishedGame& game)
{
    d->pending.push_back(game);
    return flush();
}

bool StatisticsStore::flush()
{
    if (d->pending.empty())
        return true;
    // A file deleted or moved away meanwhile (by the player, or by another
    // copy that found it damaged) would take the games with it.
    if (d->open && !d->inMemory() && !(placeOf(d->path) == d->place))
        d->close();
    if (!d->open) {
        if (!open())
            return false;
    } else {
        d->problem.clear();
    }
    if (d->write()) {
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

int StatisticsStore::pendingCount() const
{
    return int(d->pending.size());
}

namespace {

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

} // namespace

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
    query.prepare(QStringLiteral("SELECT DISTINCT name FROM games ORDER BY name"));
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
    query.prepare(QStringLiteral("SELECT DISTINCT %1 FROM games%2 ORDER BY %1")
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
    query.prepare(QStringLiteral("SELECT COUNT(*), AVG(total) FROM games WHERE player = ? AND ") + ruleCondition());
    int bound = 0;
    query.bindValue(bound++, int(player));
    bindRules(query, bound, rules);
    if (!d->read(query) || !query.next() || query.value(0).toInt() == 0)
        return std::nullopt;
    return Mean{query.value(0).toInt(), query.value(1).toDouble()};
}
