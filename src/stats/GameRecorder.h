// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"
#include "core/HighscoreRecord.h"

#include <QObject>

#include <array>
#include <functional>
#include <map>
#include <utility>

class MessageService;
class StatisticsStore;
class TForm1;
class THighForm;
struct TGameRules;

// Follows the boards and puts every finished game into the statistics. What
// goes wrong with the store is told once a run, and the game goes on.
class GameRecorder : public QObject {
    Q_OBJECT
public:
    // The advisor's rating of a board's game: the decisions rated and their
    // cost together; none when the advisor did not follow the game.
    using Rating = std::function<std::pair<int, double>(const TForm1&)>;

    GameRecorder(StatisticsStore& store, const TGameRules& rules, THighForm& highscores, MessageService& messages,
                 QObject* parent = nullptr);

    void follow(TForm1& board);
    void setRating(Rating rating) { m_rating = std::move(rating); }
    // Seconds since 1970; tests set the clock.
    void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

    // The store's trouble has been told already: a failing write says
    // nothing more this run.
    void problemTold() { m_told = true; }
    // The game of a board as it stands at its end.
    [[nodiscard]] FinishedGame finishedGame(const TForm1& board) const;

signals:
    void recorded(const FinishedGame& game);

private:
    void gameEnded(const TForm1& board);
    void resultTaken(TForm1& board);

    StatisticsStore& m_store;
    const TGameRules& m_rules;
    THighForm& m_highscores;
    MessageService& m_messages;
    Rating m_rating;
    std::function<std::int64_t()> m_clock;
    // The turn, 1 to 13, of each category filled; 0 where the game was
    // resumed with the category already filled.
    std::map<const TForm1*, std::array<int, 13>> m_turns;
    // The highscore list as the game ended, before its result was offered.
    std::map<const TForm1*, THighscoreList> m_listAtEnd;
    bool m_told = false;
};
