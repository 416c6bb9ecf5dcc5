// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/GameRules.h"
#include "core/RollTable.h"
#include "core/SavedGame.h"
#include "game/SeatGame.h"
#include "game/Strategy.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

enum class SeatKind { Person, Computer };

// Who sits at a seat. engine names the computer's player: 0 "Pi mal Daumen",
// 1 the perfect player; a person's seat keeps it for when a computer takes
// the seat over.
struct SeatPlayer {
    SeatKind kind = SeatKind::Person;
    QString name;
    int engine = 0;
};

// The four modes as the seat lists they stand for, in turn order.
[[nodiscard]] std::vector<SeatKind> seatKinds(GameMode mode);

// A seat's place in the ranking of finished results; equal totals share a
// place, and the next total's place counts every seat above it.
struct Standing {
    int seat = 0;
    int total = 0;
    int place = 1;
};
[[nodiscard]] std::vector<Standing> rank(const std::vector<int>& totals);

// The table: the seats in turn order, each with its game, whose turn it is,
// and the computer's play at its pace. Decisions of a person come from a
// view; a computer's seat takes its decisions from its strategy, one step a
// tick of the table's one timer (a gathering of the dice, a throw, a choice),
// so that a person can follow them.
//
// Every change is told by signals once the model shows it: views render from
// the model and never hold a game fact of their own.
class Table : public QObject {
    Q_OBJECT
public:
    explicit Table(const TGameRules& rules, QObject* parent = nullptr);

    // New seats: each gets a fresh game on throws of its own. Seat 0 plays
    // first.
    void seatPlayers(const std::vector<SeatPlayer>& players, DiceRandom& random);
    // Who plays a seat, without touching its game (a mode change keeps the
    // scores).
    void setPlayer(int seat, const SeatPlayer& player);
    [[nodiscard]] int seatCount() const { return int(m_seats.size()); }
    [[nodiscard]] const SeatPlayer& player(int seat) const { return m_seats.at(std::size_t(seat)).player; }
    [[nodiscard]] const SeatGame& game(int seat) const { return m_seats.at(std::size_t(seat)).game; }
    [[nodiscard]] int seatToPlay() const { return m_toPlay; }
    [[nodiscard]] bool isOver() const;
    // Every seat's total, ranked; meaningful once isOver().
    [[nodiscard]] std::vector<Standing> standings() const;

    // Rules for every seat at once, in mid-game too.
    void setRules(const TGameRules& rules);
    [[nodiscard]] const TGameRules& rules() const { return m_rules; }
    // Every seat anew on new throws, seat 0 to play; the replay: the same
    // throws again for every seat.
    void newGame(DiceRandom& random);
    void replay();

    // A person's decisions on the seat to play.
    Refusal throwDice(int seat);
    Refusal keep(int seat, int slot);
    Refusal putBack(int seat, int slot);
    Refusal fill(int seat, Category category);

    // The computer's players; the perfect one may be missing (no engine
    // library), and then "Pi mal Daumen" plays in its place.
    void setStrategies(const Strategy* piMalDaumen, const Strategy* perfect);
    // The pause between two computer steps, in milliseconds.
    void setStepInterval(int ms);
    [[nodiscard]] int stepInterval() const { return m_pace.interval(); }
    // A computer seat's turn starts by itself when the turn passes to it.
    void setAutoPlay(bool on) { m_autoPlay = on; }
    // Starts or stops the computer's paced play of the seat to play.
    void startComputerTurn();
    void stopComputerTurn();
    [[nodiscard]] bool computerPlaying() const { return m_pace.isActive(); }
    // One step of the computer on the seat to play, at once; false when
    // there is none to take (a person's seat, or the game is over).
    bool computerStep();
    // Plays every computer turn at once until a person is to play or the
    // game is over: for benchmarks and whole-game tests.
    void playComputerTurns();
    // The seat's computer could not use its player this game.
    [[nodiscard]] bool fellBack(int seat) const { return m_seats.at(std::size_t(seat)).fellBack; }

    // The kept game's values of the table: the rules, each seat's game and
    // player, the seat to play and a computer's turn in progress.
    void saveInto(SavedGame& saved) const;
    void restore(const SavedGame& saved);

signals:
    // Anything of the seat's game changed; the specific signals come first.
    void seatChanged(int seat);
    void diceThrown(int seat);
    // slot 0: several dice moved at once (a computer's keep, a gathering).
    void dieMoved(int seat, int slot);
    void categoryFilled(int seat, Category category, int points);
    void moveDecided(int seat, const Move& move);
    void turnPassed(int seat);
    void gameStarted();
    void gameOver();
    void rulesChanged();

private:
    struct Seat {
        SeatPlayer player;
        SeatGame game;
        bool fellBack = false;
    };
    Refusal personDecision(int seat, Refusal (SeatGame::*decision)(int), int slot);
    [[nodiscard]] Refusal whyNotDecide(int seat) const;
    // A new game or its replay has begun: seat 0 plays.
    void begun();
    void afterFill(int seat, Category category);
    void passTurn();
    void scheduleStep();
    [[nodiscard]] const Strategy* strategyFor(int seat) const;
    [[nodiscard]] static Move finished(const SeatGame& game, const std::optional<Move>& move);
    Seat& seat(int s) { return m_seats.at(std::size_t(s)); }

    TGameRules m_rules;
    std::vector<Seat> m_seats;
    int m_toPlay = 0;
    const Strategy* m_piMalDaumen = nullptr;
    const Strategy* m_perfect = nullptr;
    QTimer m_pace;
    int m_step = 1;      // odd: gather or throw; even: decide
    bool m_autoPlay = true;
    bool m_overTold = false;
};
