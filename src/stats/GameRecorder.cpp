// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/GameRecorder.h"

#include "board/MainForm1.h"
#include "core/GameRules.h"
#include "core/ScoreSheet.h"
#include "highscore/FormHighscore.h"
#include "platform/MessageService.h"
#include "stats/StatisticsStore.h"

#include <QComboBox>
#include <QDateTime>

GameRecorder::GameRecorder(StatisticsStore& store, const TGameRules& rules, THighForm& highscores,
                           MessageService& messages, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_rules(rules)
    , m_highscores(highscores)
    , m_messages(messages)
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void GameRecorder::follow(TForm1& board)
{
    TForm1* key = &board;
    m_turns[key] = {};
    connect(&board, &TForm1::gameStarted, this, [this, key] { m_turns[key] = {}; });
    connect(&board, &TForm1::categoryEntered, this,
            [this, key](Category c) { m_turns[key][std::size_t(index(c))] = key->TurnsPlayed; });
    connect(&board, &TForm1::gameEnded, this, [this, key] { gameEnded(*key); });
    // After the highscore list has taken the result: connected later, so
    // called later.
    connect(&board, &TForm1::resultReady, this, [this, key] { resultTaken(*key); });
}

FinishedGame GameRecorder::finishedGame(const TForm1& board) const
{
    FinishedGame game;
    game.playedAt = m_clock();
    game.name = board.PlayerName().toStdString();
    if (!board.playedByPerson())
        game.player = board.ComboBoxComputername->currentIndex() == 1 ? FinishedGame::Player::Erwartungswertmaximierer
                                                                      : FinishedGame::Player::PiMalDaumen;
    game.mode = m_rules.mode();
    game.diceCount = m_rules.DiceCount;
    game.rollsPerTurn = m_rules.RollsPerTurn;
    game.bonusThreshold = m_rules.BonusThreshold;
    game.bonusPoints = m_rules.BonusPoints;
    game.quintorIsFullHouse = m_rules.QuintorIsFullHouse;
    const auto points = board.sheetPoints();
    std::copy(points.begin(), points.end(), game.points.begin());
    if (const auto turns = m_turns.find(&board); turns != m_turns.end())
        game.turns = turns->second;
    // From the categories: the sum fields stay empty when the sums are
    // shown at the end only and the rules were applied again.
    const SheetSums sums = computeSums(points, m_rules);
    game.bonus = sums.bonus;
    game.total = sums.total;
    if (m_rating && board.playedByPerson()) {
        const auto [rated, cost] = m_rating(board);
        game.ratedDecisions = rated;
        game.ratedCost = cost;
    }
    return game;
}

void GameRecorder::gameEnded(const TForm1& board)
{
    m_listAtEnd[&board] = m_highscores.Entries;
}

void GameRecorder::resultTaken(TForm1& board)
{
    FinishedGame game = finishedGame(board);
    const auto before = m_listAtEnd.find(&board);
    game.enteredHighscore = before != m_listAtEnd.end() && before->second != m_highscores.Entries;
    if (!m_store.add(game) && !m_told) {
        m_told = true;
        m_messages.showMessage(&board, m_store.problem(), MessageService::Icon::Error);
    }
    emit recorded(game);
}
