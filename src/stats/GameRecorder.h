// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/Categories.h"
#include "core/FinishedGame.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class MessageService;
class StatisticsService;
class TForm1;
class THighForm;
struct TGameRules;

// Follows the boards and puts every finished game into the statistics as
// its last entry is made, before the highscore list takes the result: a run
// killed in the name dialog has it. A game whose rules, mode or player
// changed while it ran belongs to no one rule set and no one player, and is
// left out. What goes wrong with the store is told once a run, and the game
// goes on; the end of the run tells what it could not keep.
class GameRecorder : public QObject {
    Q_OBJECT
public:
    // The advisor's rating of a board's game so far: the decisions rated and
    // their cost together; none while the advisor does not follow the board.
    using Rating = std::function<std::optional<std::pair<int, double>>(const TForm1&)>;

    GameRecorder(StatisticsService& store, const TGameRules& rules, THighForm& highscores, MessageService& messages,
                 QObject* parent = nullptr);

    void follow(TForm1& board);
    void setRating(Rating rating) { m_rating = std::move(rating); }
    // The store's trouble has been told already: a failing write says
    // nothing more this run.
    void problemTold() { m_told = true; }
    // The run ends: a last try at what is put off, and a word on what could
    // not be kept (to stderr too: the session may be ending).
    void runEnds();
    // The session ends: runEnds() writes to stderr only, no box waits.
    void endQuietly() { m_quiet = true; }

    // The game of a board as it stands now, as it would be stored.
    [[nodiscard]] FinishedGame finishedGame(const TForm1& board) const;

signals:
    void recorded(const FinishedGame& game);

private:
    // Who plays a board under which rules: a game keeps them to its end.
    struct Setting {
        RuleSet rules;
        GameMode mode = GameMode::OnePlayer;
        FinishedGame::Player player = FinishedGame::Player::Person;
    };
    // What is known of a board's game while it runs.
    struct Running {
        std::optional<Setting> setting;  // from its first entry on
        bool changed = false;
        bool rated = true;  // the advisor followed every entry so far
        std::array<int, kCategoryCount> turns{};
        std::int64_t endedAt = 0;
        QString uid;                    // the game as recorded, when it was
        bool expectedInHighscore = false;  // as recorded
    };
    [[nodiscard]] Setting settingOf(const TForm1& board) const;
    void entered(const TForm1& board, Category category);
    void ended(TForm1& board);
    void resultTaken(TForm1& board);
    void stored(bool stored, const QString& problem);

    StatisticsService& m_store;
    const TGameRules& m_rules;
    THighForm& m_highscores;
    MessageService& m_messages;
    Rating m_rating;
    std::map<const TForm1*, Running> m_running;
    bool m_told = false;
    bool m_quiet = false;
    TForm1* m_lastBoard = nullptr;  // the board a message about its game goes to
};
