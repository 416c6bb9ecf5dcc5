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

#include <functional>
#include <vector>

enum class SeatKind { Person, Computer };

// Who sits at a seat. engine names the computer's player: 0 "Pi mal Daumen",
// 1 the perfect player; a person's seat keeps it for when a computer takes
// the seat over. A seat away keeps its game but takes no turn (the second
// board, hidden in the modes of one board).
struct SeatPlayer {
    SeatKind kind = SeatKind::Person;
    QString name;
    int engine = 0;
    bool away = false;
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
// and the computer's play at its pace. A person's decisions come from a view
// and are the rules' to refuse; a computer's seat takes its decisions from
// its strategy, one step a tick of the table's one timer (a gathering of the
// dice, a throw, a choice), so that a person can follow them.
//
// People at one table are trusted to take turns; the table refuses them only
// while a computer plays. A computer plays the turns asked of it: one when
// the turn passes to it, more when a person asks for them.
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
    // scores). A computer that loses its seat stops playing it.
    void setPlayer(int seat, const SeatPlayer& player);
    [[nodiscard]] int seatCount() const { return int(m_seats.size()); }
    [[nodiscard]] const SeatPlayer& player(int seat) const { return m_seats.at(std::size_t(seat)).player; }
    [[nodiscard]] const SeatGame& game(int seat) const
    {
        follow();
        return m_seats.at(std::size_t(seat)).game;
    }
    [[nodiscard]] int seatToPlay() const { return m_toPlay; }
    // Every seat at the table has filled its sheet.
    [[nodiscard]] bool isOver() const;
    // The totals of the seats at the table, ranked; meaningful once isOver().
    [[nodiscard]] std::vector<Standing> standings() const;

    // Rules for every seat at once, in mid-game too.
    void setRules(const TGameRules& rules);
    [[nodiscard]] const TGameRules& rules() const
    {
        follow();
        return m_rules;
    }
    // The run's rules, which every seat takes over whenever the table is read
    // or acts, however they were changed; null: the table's own.
    void followRules(const TGameRules* rules) { m_source = rules; }
    // Every seat anew on new throws, seat 0 to play; the replay: the same
    // throws again for every seat.
    void newGame(DiceRandom& random);
    void replay();
    // One seat anew, the others go on: a board's own new game or replay.
    void newGame(int seat, DiceRandom& random);
    void replay(int seat);
    // The throws still to come for a seat, its game otherwise unchanged.
    void setRolls(int seat, const TRollTable& rolls);
    // A seat's game as it was kept; gameSet tells it.
    void setGame(int seat, const SeatGame& game);

    // A person's decisions; the rules check them, and none is taken on a
    // computer's seat or while a computer plays.
    Refusal throwDice(int seat);
    Refusal keep(int seat, int slot);
    Refusal putBack(int seat, int slot);
    Refusal fill(int seat, Category category);
    [[nodiscard]] Refusal whyNotThrow(int seat) const;

    // The computer's players. choose names the strategy of a seat's next
    // choice (it may make its player ready first, or say none: then "Pi mal
    // Daumen" plays); without it, Pi mal Daumen plays every computer seat.
    using Chooser = std::function<const Strategy*(int seat)>;
    void setStrategies(const Strategy* piMalDaumen, Chooser choose = {});
    // The pause between two computer steps, in milliseconds.
    void setStepInterval(int ms);
    [[nodiscard]] int stepInterval() const { return m_pace.interval(); }
    // A computer seat's turn is asked for by itself when the turn passes to
    // it.
    void setAutoPlay(bool on) { m_autoPlay = on; }
    // A computer that finishes the game goes on into a new one on new throws
    // after one step's pause (the demo); none: it stops at the game's end.
    void setPlayOn(DiceRandom* random) { m_playOn = random; }

    // One more turn asked of a computer seat, up to the turns its game has;
    // play starts at once with its first step when it was not playing.
    void askComputerTurn(int seat);
    // Stops the computer's play; holding keeps it where it stands (while a
    // question is open) until released.
    void stopComputer();
    void holdComputer(bool held);
    // A kept computer's turn goes on: the turns asked and the step it stood
    // at, its next step one pause away.
    void resumeComputerTurn(int seat, int turnsAsked, int step);
    // A seat between turns: its dice back into the cup.
    void tidy(int seat);
    // The seat the computer plays, -1 when none.
    [[nodiscard]] int computerSeat() const { return m_computerSeat; }
    // Its pace runs: a step is to come (not while held or in a step).
    [[nodiscard]] bool computerPacing() const { return m_pace.isActive(); }
    // The computer has turns asked of it still to play.
    [[nodiscard]] bool computerPlaying() const;
    [[nodiscard]] int turnsAsked(int seat) const { return m_seats.at(std::size_t(seat)).turnsAsked; }
    // One step of the computer's play, at once, the next one still paced;
    // false when it has none to take.
    bool computerStep();
    // Plays every computer turn at once until a person is to play or the
    // game is over: for benchmarks and whole-game tests.
    void playComputerTurns();
    // The seat's perfect player could not play this game: "Pi mal Daumen"
    // played in its place. Told by whoever made it ready, or found here
    // when it had no move; a new game tries it again.
    [[nodiscard]] bool fellBack(int seat) const { return m_seats.at(std::size_t(seat)).fellBack; }
    void setFellBack(int seat) { this->seat(seat).fellBack = true; }
    // A finished game's result went to the highscore list, under this name
    // (the one typed in its dialog): once a game.
    [[nodiscard]] bool resultOffered(int seat) const { return m_seats.at(std::size_t(seat)).resultOffered; }
    [[nodiscard]] const QString& resultName(int seat) const { return m_seats.at(std::size_t(seat)).resultName; }
    void setResultOffered(int seat, const QString& name);

    // The kept game's values of the table: the rules, each seat's game and
    // player, the seat to play and a computer's turn in progress.
    void saveInto(SavedGame& saved) const;
    void restore(const SavedGame& saved);

signals:
    // Anything of the seat's game changed; the specific signals come first.
    void seatChanged(int seat);
    // A throw is about to be made on a seat that has thrown this turn: the
    // dice on the table are the ones kept.
    void throwingAgain(int seat);
    void diceThrown(int seat);
    // slot 0: several dice moved at once (a computer's keep, a gathering).
    void dieMoved(int seat, int slot);
    // A computer's choice, before it is carried out.
    void moveDecided(int seat, const Move& move);
    // The computer's choice carried out (an entry has been told before).
    void moveMade(int seat, const Move& move);
    void categoryFilled(int seat, Category category, int points);
    void turnPassed(int seat);
    // A seat's game began anew (new throws or the same again).
    void seatStarted(int seat);
    // A seat's game was put in place whole (a kept game resumed).
    void gameSet(int seat);
    void gameOver();
    // By setRules, or in the run's rules followed, when the table first sees
    // the change.
    void rulesChanged();
    // The computer has played the turns asked of it, or stopped short of
    // them (completed false: its seat changed hands, or it was stopped).
    void computerTurnsEnded(int seat, bool completed);

private:
    struct Seat {
        SeatPlayer player;
        SeatGame game;
        bool fellBack = false;
        int turnsAsked = 0;
        bool resultOffered = false;
        QString resultName;
    };
    Refusal personDecision(int seat, Refusal (SeatGame::*decision)(int), int slot);
    [[nodiscard]] Refusal whyNotDecide(int seat, Refusal rules) const;
    void begin(int seat, DiceRandom& random);
    void started(int seat);
    void afterFill(int seat, Category category);
    void passTurn(int from);
    void tick();
    void restartPace();
    void decide(int seat);
    [[nodiscard]] const Strategy* strategyFor(int seat) const;
    [[nodiscard]] static Move finished(const SeatGame& game, const std::optional<Move>& move);
    Seat& seat(int s)
    {
        follow();
        return m_seats.at(std::size_t(s));
    }
    // The rules followed, in every seat; dice enter or leave play, nothing
    // else changes.
    void follow() const;

    const TGameRules* m_source = nullptr;
    // Followed on reading too: the rules are the run's, the seats' copies
    // only theirs to play by.
    mutable TGameRules m_rules;
    mutable std::vector<Seat> m_seats;
    int m_toPlay = 0;
    const Strategy* m_piMalDaumen = nullptr;
    Chooser m_choose;
    QTimer m_pace;
    int m_computerSeat = -1;
    int m_step = 1;  // odd: gather or throw; even: decide
    bool m_playing = false;  // the turns asked are being played
    bool m_held = false;     // the pace ran when it was held
    bool m_autoPlay = true;
    DiceRandom* m_playOn = nullptr;
    bool m_overTold = false;
};
