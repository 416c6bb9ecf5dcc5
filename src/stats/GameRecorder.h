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
class QWidget;
class StatisticsService;
class Table;
class THighForm;
struct TGameRules;

// Follows the table and puts every seat's finished game into the statistics
// as its last entry is made, before the highscore list takes the result: a
// run killed in the name dialog has it. A game whose rules, mode or player
// changed while it ran belongs to no one rule set and no one player, and is
// left out. What goes wrong with the store is told once a run, and the game
// goes on; the end of the run tells what it could not keep.
class GameRecorder : public QObject {
    Q_OBJECT
public:
    // The advisor's rating of a seat's game so far: the decisions rated and
    // their cost together; none while the advisor does not follow the seat.
    using Rating = std::function<std::optional<std::pair<int, double>>(int seat)>;
    // The window a message about a seat's game goes to.
    using Window = std::function<QWidget*(int seat)>;

    // Follows the table from here on: made before the views of the table,
    // it has each entry before they show it.
    GameRecorder(StatisticsService& store, const TGameRules& rules, const Table& table, THighForm& highscores,
                 MessageService& messages, QObject* parent = nullptr);

    void setRating(Rating rating) { m_rating = std::move(rating); }
    void setWindow(Window window) { m_window = std::move(window); }
    // The seat's game ended as its board shows it: after the last entry is
    // rated, before the result is offered to the highscore list.
    void gameEnded(int seat);
    // The seat's result went to the highscore list, the name typed.
    void resultTaken(int seat);
    // The store's trouble has been told already: a failing write says
    // nothing more this run.
    void problemTold() { m_told = true; }
    // The run ends: a last try at what is put off, and a word on what could
    // not be kept (to stderr too: the session may be ending).
    void runEnds();
    // The session ends: runEnds() writes to stderr only, no box waits.
    void endQuietly() { m_quiet = true; }

    // The game of a seat as it stands now, as it would be stored.
    [[nodiscard]] FinishedGame finishedGame(int seat) const;

signals:
    void recorded(const FinishedGame& game);

private:
    // Who plays a seat under which rules: a game keeps them to its end.
    struct Setting {
        RuleSet rules;
        GameMode mode = GameMode::OnePlayer;
        FinishedGame::Player player = FinishedGame::Player::Person;
    };
    // What is known of a seat's game while it runs.
    struct Running {
        std::optional<Setting> setting;  // from its first entry on
        bool changed = false;
        bool rated = true;  // the advisor followed every entry so far
        std::array<int, kCategoryCount> turns{};
        std::int64_t endedAt = 0;
        QString uid;                    // the game as recorded, when it was
        bool expectedInHighscore = false;  // as recorded
    };
    [[nodiscard]] Setting settingOf(int seat) const;
    void entered(int seat, Category category);
    [[nodiscard]] QWidget* lastWindow() const;
    void stored(bool stored, const QString& problem);

    StatisticsService& m_store;
    const TGameRules& m_rules;
    const Table& m_table;
    THighForm& m_highscores;
    MessageService& m_messages;
    Rating m_rating;
    Window m_window;
    std::map<int, Running> m_running;
    bool m_told = false;
    bool m_quiet = false;
    int m_lastSeat = -1;  // the seat a message about its game goes to
};
