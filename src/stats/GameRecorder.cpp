// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/GameRecorder.h"

#include "core/GameRules.h"
#include "core/ScoreSheet.h"
#include "game/Table.h"
#include "highscore/FormHighscore.h"
#include "platform/MessageService.h"
#include "stats/StatisticsService.h"

#include <QDir>
#include <QDateTime>
#include <QUuid>

GameRecorder::GameRecorder(StatisticsService& store, const TGameRules& rules, const Table& table,
                           THighForm& highscores, MessageService& messages, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_rules(rules)
    , m_table(table)
    , m_highscores(highscores)
    , m_messages(messages)
{
    connect(&m_store, &StatisticsService::recorded, this, &GameRecorder::stored);
    // A game put in place whole goes on as the game it was.
    connect(&table, &Table::seatStarted, this, [this](int seat) { m_running[seat] = {}; });
    connect(&table, &Table::categoryFilled, this, [this](int seat, Category c, int) { entered(seat, c); });
}

GameRecorder::Setting GameRecorder::settingOf(int seat) const
{
    Setting setting;
    setting.rules = RuleSet::of(m_rules);
    setting.mode = m_rules.mode();
    if (const SeatPlayer& player = m_table.player(seat); player.kind == SeatKind::Computer)
        setting.player = player.engine == 1 && !m_table.fellBack(seat) ? FinishedGame::Player::Erwartungswertmaximierer
                                                                       : FinishedGame::Player::PiMalDaumen;
    return setting;
}

void GameRecorder::entered(int seat, Category category)
{
    Running& game = m_running[seat];
    game.turns[std::size_t(index(category))] = m_table.game(seat).turnsPlayed();
    // Before the first entry the player may still change rules and mode
    // freely: the game is what it is from its first entry on.
    const Setting now = settingOf(seat);
    if (!game.setting)
        game.setting = now;
    // The computer's engine may fall back to Pi mal Daumen for the rest
    // of the game: the player it ends with is the one that counts.
    else if (now.rules != game.setting->rules || now.mode != game.setting->mode
             || (now.player == FinishedGame::Player::Person) != (game.setting->player == FinishedGame::Player::Person))
        game.changed = true;
    game.rated = game.rated && m_rating && m_rating(seat).has_value();
}

FinishedGame GameRecorder::finishedGame(int seat) const
{
    const auto running = m_running.find(seat);
    const Setting setting = settingOf(seat);
    FinishedGame game;
    game.playedAt = running != m_running.end() && running->second.endedAt > 0 ? running->second.endedAt : QDateTime::currentSecsSinceEpoch();
    game.name = m_table.player(seat).name.toStdString();
    game.player = setting.player;
    game.mode = setting.mode;
    game.rules = setting.rules;
    const auto points = m_table.game(seat).sheet(0);
    std::copy(points.begin(), points.end(), game.points.begin());
    if (running != m_running.end())
        game.turns = running->second.turns;
    // From the categories: the sum fields stay empty when the sums are
    // shown at the end only and the rules were applied again.
    const SheetSums sums = computeSums(points, m_rules);
    game.bonus = sums.bonus;
    game.total = sums.total;
    // Only a game the advisor followed from its first entry to its last,
    // which rated each entry at least: a part would look like a game played
    // better than it was.
    const bool wholeGame = running == m_running.end() || running->second.rated;
    if (const auto rating = m_rating && wholeGame ? m_rating(seat) : std::nullopt;
        rating && rating->first >= kCategoryCount) {
        game.ratedDecisions = rating->first;
        game.ratedCost = rating->second;
    }
    return game;
}

void GameRecorder::gameEnded(int seat)
{
    Running& running = m_running[seat];
    running.endedAt = QDateTime::currentSecsSinceEpoch();
    if (running.changed)
        return;
    FinishedGame game = finishedGame(seat);
    // Whether the list will take it, as the list stands: the list itself
    // says afterwards, and a copy of the game that filled it meanwhile
    // changes the mark.
    game.enteredHighscore = m_highscores.IsHighscore(game.total);
    running.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    running.expectedInHighscore = game.enteredHighscore;
    m_lastSeat = seat;
    m_store.record(game, running.uid);
    emit recorded(game);
}

void GameRecorder::resultTaken(int seat)
{
    const Running& running = m_running[seat];
    if (!running.uid.isEmpty() && m_highscores.lastOfferPlaced() != running.expectedInHighscore)
        m_store.markHighscore(running.uid, m_highscores.lastOfferPlaced());
}

QWidget* GameRecorder::lastWindow() const
{
    return m_lastSeat >= 0 && m_window ? m_window(m_lastSeat) : nullptr;
}

void GameRecorder::stored(bool, const QString& problem)
{
    if (problem.isEmpty() || m_told)
        return;
    m_told = true;
    m_messages.showMessage(lastWindow(), problem, MessageService::Icon::Error);
}

void GameRecorder::runEnds()
{
    const StatisticsService::Unkept unkept = m_store.finish(std::chrono::milliseconds(1500));
    if (unkept.games == 0)
        return;
    QStringList text{unkept.games == 1
                         ? tr("Ein Spiel konnte nicht in die Statistik geschrieben werden.")
                         : tr("%n Spiele konnten nicht in die Statistik geschrieben werden.", nullptr, unkept.games)};
    if (!unkept.problem.isEmpty())
        text << unkept.problem;
    const int lost = unkept.games - unkept.kept;
    const QString folder = QDir::toNativeSeparators(unkept.keptFolder);
    if (unkept.kept > 0 && lost == 0)
        text << (unkept.kept == 1 ? tr("Es liegt in %1 und kommt beim nächsten Start hinein.").arg(folder)
                                  : tr("Sie liegen in %1 und kommen beim nächsten Start hinein.").arg(folder));
    else if (unkept.kept > 0)
        text << tr("%n davon liegen in %1 und kommen beim nächsten Start hinein;", nullptr, unkept.kept).arg(folder);
    if (lost > 0)
        text << (lost == unkept.games
                     ? tr("Auch daneben konnten sie nicht aufbewahrt werden: sie gehen verloren.")
                     : tr("%n gehen verloren: auch daneben war kein Platz für sie.", nullptr, lost));
    const QString message = text.join(QLatin1Char(' '));
    qWarning("%s", qPrintable(message));
    if (!m_quiet)
        m_messages.showMessage(lastWindow(), message, MessageService::Icon::Error);
}
