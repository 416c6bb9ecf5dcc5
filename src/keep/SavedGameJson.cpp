// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "keep/SavedGameJson.h"

#include <QJsonArray>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

const char kPlaces[] = "ctx";  // cup, table, out of play

// The roll table as one line of digits a turn: 99 rolls of six faces.
QJsonArray rollTableToJson(const TRollTable& table)
{
    QJsonArray turns;
    for (int turn = 0; turn < TRollTable::kTurns; ++turn) {
        QString digits;
        digits.reserve(TRollTable::kRolls * TRollTable::kDice);
        for (int roll = 0; roll < TRollTable::kRolls; ++roll)
            for (int die = 0; die < TRollTable::kDice; ++die)
                digits += QChar(u'0' + table.at(turn, roll, die));
        turns.append(digits);
    }
    return turns;
}

QJsonObject boardToJson(const SavedBoard& board)
{
    QJsonArray sheet;
    for (int points : board.sheet)
        sheet.append(points);
    QJsonArray dice;
    for (const SavedDie& d : board.dice)
        dice.append(QJsonArray{d.value, QString(QChar(kPlaces[int(d.place)]))});
    return QJsonObject{
        {"sheet", sheet},
        {"rollTable", rollTableToJson(board.rollTable)},
        {"turnsPlayed", board.turnsPlayed},
        {"rollsThisTurn", board.rollsThisTurn},
        {"dice", dice},
        {"entryLabel", QString::fromStdString(board.entryLabel)},
        {"sumsShown", board.sumsShown},
        {"rollEnabled", board.rollEnabled},
        {"proposalEnabled", board.proposalEnabled},
        {"computerTurn", board.computerTurn},
        {"targetTurns", board.targetTurns},
        {"stepCounter", board.stepCounter},
        {"resultOffered", board.resultOffered},
    };
}

// A whole number that int holds, else nothing: a number past int's range
// has no conversion to it.
std::optional<int> wholeNumber(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!v.isDouble() || !(d >= INT_MIN && d <= INT_MAX) || d != std::trunc(d))
        return std::nullopt;
    return int(d);
}

// Reads values of the one expected type, and remembers the first that was
// missing or of another.
class Reader {
public:
    explicit Reader(const QJsonObject& object) : m_object(object) {}

    int integer(const char* key)
    {
        const std::optional<int> n = wholeNumber(m_object.value(QLatin1String(key)));
        if (!n)
            fail(key);
        return n.value_or(0);
    }
    bool boolean(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isBool())
            fail(key);
        return v.toBool();
    }
    QString string(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isString())
            fail(key);
        return v.toString();
    }
    QJsonArray array(const char* key, qsizetype size) { return array(key, size, size); }
    // Empty unless of a size asked for: what reads it stays within its place.
    QJsonArray array(const char* key, qsizetype least, qsizetype most)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        const qsizetype size = v.toArray().size();
        if (!v.isArray() || size < least || size > most) {
            fail(key);
            return {};
        }
        return v.toArray();
    }
    QJsonObject object(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isObject())
            fail(key);
        return v.toObject();
    }
    void fail(const char* key)
    {
        if (m_missing.isEmpty())
            m_missing = QLatin1String(key);
    }
    [[nodiscard]] const QString& missing() const { return m_missing; }

private:
    QJsonObject m_object;
    QString m_missing;
};

bool readRollTable(const QJsonArray& turns, TRollTable& table)
{
    for (int turn = 0; turn < TRollTable::kTurns; ++turn) {
        const QString digits = turns.at(turn).toString();
        if (digits.size() != TRollTable::kRolls * TRollTable::kDice)
            return false;
        for (int i = 0; i < digits.size(); ++i) {
            const int face = digits.at(i).unicode() - u'0';
            if (face < 1 || face > 6)
                return false;
            table.set(turn, i / TRollTable::kDice, i % TRollTable::kDice, face);
        }
    }
    return true;
}

bool readDice(const QJsonArray& dice, std::array<SavedDie, 6>& out)
{
    for (int i = 0; i < 6; ++i) {
        const QJsonArray die = dice.at(i).toArray();
        const QString place = die.at(1).toString();
        const std::optional<int> value = wholeNumber(die.at(0));
        if (die.size() != 2 || place.size() != 1 || !value)
            return false;
        const char letter = place.at(0).toLatin1();
        const char* at = letter ? std::strchr(kPlaces, letter) : nullptr;
        if (!at)
            return false;
        out[std::size_t(i)] = SavedDie{*value, DiePlace(at - kPlaces)};
    }
    return true;
}

// The game of one board, without who plays it: each format keeps that in a
// place of its own.
bool boardFromJson(Reader& r, SavedBoard& board)
{
    const QJsonArray sheet = r.array("sheet", kCategoryCount);
    for (int i = 0; i < sheet.size(); ++i) {
        const std::optional<int> points = wholeNumber(sheet.at(i));
        if (!points)
            r.fail("sheet");
        board.sheet[std::size_t(i)] = points.value_or(0);
    }
    const QJsonArray table = r.array("rollTable", TRollTable::kTurns);
    board.turnsPlayed = r.integer("turnsPlayed");
    board.rollsThisTurn = r.integer("rollsThisTurn");
    const QJsonArray dice = r.array("dice", 6);
    board.entryLabel = r.string("entryLabel").toStdString();
    board.sumsShown = r.boolean("sumsShown");
    board.rollEnabled = r.boolean("rollEnabled");
    board.proposalEnabled = r.boolean("proposalEnabled");
    board.computerTurn = r.boolean("computerTurn");
    board.targetTurns = r.integer("targetTurns");
    board.stepCounter = r.integer("stepCounter");
    if (r.missing().isEmpty() && !readRollTable(table, board.rollTable))
        r.fail("rollTable");
    if (r.missing().isEmpty() && !readDice(dice, board.dice))
        r.fail("dice");
    return r.missing().isEmpty();
}

void playerFromJson(Reader& r, SavedBoard& board)
{
    board.name = r.string("name").toStdString();
    board.engine = r.integer("engine");
}

// Who plays the seat as the mode names it: the windows' boards fill their
// games, not who plays them.
QJsonObject seatToJson(const SavedGame& game, std::size_t seat)
{
    const SavedBoard& board = game.boards[seat];
    QJsonObject json = boardToJson(board);
    json.insert(QStringLiteral("player"),
                QJsonObject{
                    {"kind", playedByComputer(game, seat) ? "computer" : "person"},
                    {"name", QString::fromStdString(board.name)},
                    {"engine", board.engine},
                });
    return json;
}

QJsonObject rulesToJson(const TGameRules& rules)
{
    return QJsonObject{
        {"diceCount", rules.DiceCount},
        {"rollsPerTurn", rules.RollsPerTurn},
        {"bonusThreshold", rules.BonusThreshold},
        {"bonusPoints", rules.BonusPoints},
        {"playerCount", rules.PlayerCount},
        {"computerPlays", rules.ComputerPlays},
        {"scoreAfterEachMove", rules.ScoreAfterEachMove},
        {"fiveOfAKindIsFullHouse", rules.QuintorIsFullHouse},
    };
}

void rulesFromJson(Reader& r, TGameRules& rules)
{
    rules.DiceCount = r.integer("diceCount");
    rules.RollsPerTurn = r.integer("rollsPerTurn");
    rules.BonusThreshold = r.integer("bonusThreshold");
    rules.BonusPoints = r.integer("bonusPoints");
    rules.PlayerCount = r.integer("playerCount");
    rules.ComputerPlays = r.integer("computerPlays");
    rules.ScoreAfterEachMove = r.boolean("scoreAfterEachMove");
    rules.QuintorIsFullHouse = r.boolean("fiveOfAKindIsFullHouse");
}

// The first format: the windows' two boards, who plays them given by the
// mode alone, and each board's player within it.
std::optional<QString> boardsFromJson(Reader& top, SavedGame& game)
{
    const QJsonArray boards = top.array("boards", 2);
    game.boardToPlay = top.integer("boardToPlay");
    if (!top.missing().isEmpty())
        return top.missing();
    for (const QJsonValue& value : boards) {
        if (!value.isObject())
            return QStringLiteral("boards");
        Reader r(value.toObject());
        SavedBoard& board = game.boards.emplace_back();
        playerFromJson(r, board);
        if (!boardFromJson(r, board))
            return QStringLiteral("board: ") + r.missing();
    }
    for (std::size_t i = 0; i < game.boards.size(); ++i) {
        game.boards[i].computer = playedByComputer(game, i);
        game.boards[i].resultOffered = resultOfferedByRule(game, i);
    }
    return std::nullopt;
}

std::optional<QString> seatsFromJson(Reader& top, SavedGame& game)
{
    const QJsonArray seats = top.array("seats", 1, qsizetype(kMostSeats));
    game.boardToPlay = top.integer("seatToPlay");
    if (!top.missing().isEmpty())
        return top.missing();
    for (const QJsonValue& value : seats) {
        const QString where = QStringLiteral("seat %1: ").arg(game.boards.size() + 1);
        if (!value.isObject())
            return where + QStringLiteral("not an object");
        Reader r(value.toObject());
        Reader player(r.object("player"));
        SavedBoard& board = game.boards.emplace_back();
        const QString kind = player.string("kind");
        if (kind != QLatin1String("person") && kind != QLatin1String("computer"))
            player.fail("kind");
        board.computer = kind == QLatin1String("computer");
        playerFromJson(player, board);
        if (!boardFromJson(r, board) || !player.missing().isEmpty())
            return where + (r.missing().isEmpty() ? QStringLiteral("player: ") + player.missing() : r.missing());
        // Files written before the flag was kept take it from the rule.
        const QJsonValue offered = value.toObject().value(QStringLiteral("resultOffered"));
        if (!offered.isUndefined() && !offered.isBool())
            return where + QStringLiteral("resultOffered");
        board.resultOffered = offered.isBool() ? offered.toBool()
                                               : resultOfferedByRule(game, game.boards.size() - 1);
    }
    return std::nullopt;
}

} // namespace

QJsonObject toJson(const SavedGame& game)
{
    QJsonArray seats;
    for (std::size_t seat = 0; seat < game.boards.size(); ++seat)
        seats.append(seatToJson(game, seat));
    return QJsonObject{
        {"format", kSavedGameFormat},
        {"rules", rulesToJson(game.rules)},
        {"seats", seats},
        {"seatToPlay", game.boardToPlay},
    };
}

std::optional<SavedGame> savedGameFromJson(const QJsonObject& json, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    Reader top(json);
    const int format = top.integer("format");
    if (!top.missing().isEmpty())
        return refuse(QStringLiteral("no format"));
    if (format != 1 && format != kSavedGameFormat)
        return refuse(QStringLiteral("format %1").arg(format));

    SavedGame game;
    Reader rules(top.object("rules"));
    rulesFromJson(rules, game.rules);
    if (!top.missing().isEmpty() || !rules.missing().isEmpty())
        return refuse(top.missing().isEmpty() ? QStringLiteral("rules: ") + rules.missing() : top.missing());
    if (const std::optional<QString> missing = format == 1 ? boardsFromJson(top, game) : seatsFromJson(top, game))
        return refuse(*missing);
    if (const std::string reason = implausibility(game); !reason.empty())
        return refuse(QString::fromStdString(reason));
    return game;
}
