// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "game/Table.h"

#include <algorithm>

// Runs the seats' games as one table: it checks and carries out a person's decisions, passes the
// turn on, plays the computer seats and tells the changes by signals. An entry leads through
// afterFill to passTurn, which may ask the next computer seat for a turn; tick then plays that
// turn in steps, each arming the single-shot timer for the next. m_playing, m_computerSeat, m_step
// and the seat's turnsAsked describe one run of computer play and have to change together. A
// seat's game is replaced only after a run on that seat was stopped, except where tick itself
// begins the next game.
std::vector<SeatKind> seatKinds(GameMode mode)
{
    switch (mode) {
    case GameMode::OnePlayer: return {SeatKind::Person};
    case GameMode::AgainstComputer: return {SeatKind::Person, SeatKind::Computer};
    case GameMode::TwoPlayers: return {SeatKind::Person, SeatKind::Person};
    case GameMode::Demo: return {SeatKind::Computer};
    }
    return {SeatKind::Person};
}

// A place is one more than the number of totals strictly above. Totals 200, 250, 200 give places
// 2, 1, 2 and come out as seats 1, 0, 2. The seat here is just the index into totals.
std::vector<Standing> rank(const std::vector<int>& totals)
{
    std::vector<Standing> standings;
    for (std::size_t s = 0; s < totals.size(); ++s) {
        const int above = int(std::count_if(totals.begin(), totals.end(), [&](int t) { return t > totals[s]; }));
        standings.push_back({int(s), totals[s], above + 1});
    }
    // Best first; a tie keeps the turn order.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing& a, const Standing& b) { return a.place < b.place; });
    return standings;
}

Table::Table(const TGameRules& rules, QObject* parent)
    : QObject(parent)
    , m_rules(rules)
{
    // Single shot, so no step can come due while one is still being carried out; tick arms the
    // next one when it is done.
    m_pace.setSingleShot(true);
    m_pace.setInterval(2000);
    connect(&m_pace, &QTimer::timeout, this, &Table::tick);
}

// Runs on each read through game() or rules(), so the usual case is one comparison. m_rules takes
// the new values before the signal goes out: a slot that reads the table comes back in here, finds
// them equal and returns, where it would otherwise recurse.
void Table::follow() const
{
    if (!m_source || *m_source == m_rules)
        return;
    m_rules = *m_source;
    for (Seat& s : m_seats)
        s.game.setRules(m_rules);
    // Told as setRules tells it, once the change is first seen.
    emit const_cast<Table*>(this)->rulesChanged();
}

void Table::seatPlayers(const std::vector<SeatPlayer>& players, DiceRandom& random)
{
    // Stopped while the old seats still exist, since computerTurnsEnded names one of them and its
    // receivers may read it.
    stopComputer();
    m_seats.clear();
    for (const SeatPlayer& p : players)
        m_seats.push_back(Seat{p, SeatGame(m_rules), false, 0, false, QString()});
    newGame(random);
}

void Table::setPlayer(int s, const SeatPlayer& player)
{
    // A computer seat that only changes its engine plays on; strategyFor reads the new engine at
    // the next choice.
    if (s == m_computerSeat && (player.kind != SeatKind::Computer || player.away))
        stopComputer();
    seat(s).player = player;
    emit seatChanged(s);
}

// Seats away count as finished, so a hidden board with an open sheet does not hold up the end of
// the game.
bool Table::isOver() const
{
    follow();
    return std::all_of(m_seats.begin(), m_seats.end(),
                       [](const Seat& s) { return s.player.away || s.game.isOver(); });
}

std::vector<Standing> Table::standings() const
{
    std::vector<int> totals;
    std::vector<int> seats;
    for (int s = 0; s < seatCount(); ++s)
        if (!player(s).away) {
            totals.push_back(game(s).sums().total);
            seats.push_back(s);
        }
    std::vector<Standing> standings = rank(totals);
    // rank numbered the totals it was given, not the seats. With seat 0 away, seat 1 is entry 0
    // there, and seats[0] turns it back into 1.
    for (Standing& standing : standings)
        standing.seat = seats[std::size_t(standing.seat)];
    return standings;
}

void Table::setRules(const TGameRules& rules)
{
    m_rules = rules;
    for (Seat& s : m_seats)
        s.game.setRules(rules);
    emit rulesChanged();
    for (int s = 0; s < seatCount(); ++s)
        emit seatChanged(s);
}

// All seats get their new game before the first signal, so a slot called for seat 0 already finds
// seat 1 begun anew and the turn back at seat 0.
void Table::newGame(DiceRandom& random)
{
    stopComputer();
    for (int s = 0; s < seatCount(); ++s) {
        TRollTable rolls;
        rolls.draw(random);
        seat(s).game.setRules(m_rules);
        seat(s).game.start(rolls);
        seat(s).fellBack = false;
    }
    m_toPlay = 0;
    for (int s = 0; s < seatCount(); ++s)
        started(s);
}

void Table::replay()
{
    stopComputer();
    for (Seat& s : m_seats) {
        s.game.restart();
        s.fellBack = false;
    }
    m_toPlay = 0;
    for (int s = 0; s < seatCount(); ++s)
        started(s);
}

void Table::newGame(int s, DiceRandom& random)
{
    if (s == m_computerSeat)
        stopComputer();
    begin(s, random);
}

// Leaves a running computer alone, because tick uses it to go on into the next game within the
// same run; newGame stops the computer first where needed.
void Table::begin(int s, DiceRandom& random)
{
    TRollTable rolls;
    rolls.draw(random);
    seat(s).game.setRules(m_rules);
    seat(s).game.start(rolls);
    seat(s).fellBack = false;
    started(s);
}

void Table::replay(int s)
{
    if (s == m_computerSeat)
        stopComputer();
    seat(s).game.restart();
    seat(s).fellBack = false;
    started(s);
}

void Table::setResultOffered(int s, const QString& name)
{
    seat(s).resultOffered = true;
    seat(s).resultName = name;
}

// Clears what belonged to the seat's last game. With turnsAsked at 0 a run has nothing to play
// until a turn is asked again, and with m_overTold down the next end of the game is told anew.
void Table::started(int s)
{
    seat(s).turnsAsked = 0;
    seat(s).resultOffered = false;
    seat(s).resultName.clear();
    m_overTold = false;
    emit seatStarted(s);
    emit seatChanged(s);
}

void Table::setRolls(int s, const TRollTable& rolls)
{
    seat(s).game.setRolls(rolls);
}

void Table::setGame(int s, const SeatGame& game)
{
    if (s == m_computerSeat)
        stopComputer();
    seat(s).game = game;
    // The game brings the rules it was kept with; the table's replace them so that all seats play
    // by the same ones.
    seat(s).game.setRules(m_rules);
    seat(s).resultOffered = false;
    seat(s).resultName.clear();
    // A finished game put in place counts as already told, so gameOver is not sent a second time
    // for it.
    m_overTold = isOver();
    emit gameSet(s);
    emit seatChanged(s);
}

// The seat is checked first: callers cannot read a game for a seat out of range and pass None for
// it. The rules' own reason comes before NotYourTurn, so a person hears why the decision is
// impossible even while a computer plays.
Refusal Table::whyNotDecide(int s, Refusal rules) const
{
    if (s < 0 || s >= seatCount())
        return Refusal::NotYourTurn;
    if (rules != Refusal::None)
        return rules;
    if (player(s).kind == SeatKind::Computer || computerPlaying())
        return Refusal::NotYourTurn;
    return Refusal::None;
}

Refusal Table::whyNotThrow(int s) const
{
    return whyNotDecide(s, s >= 0 && s < seatCount() ? game(s).whyNotThrow() : Refusal::None);
}

Refusal Table::throwDice(int s)
{
    const Refusal refusal = whyNotThrow(s);
    if (refusal != Refusal::None)
        return refusal;
    // Sent before the throw, while the model still shows the old faces and which dice were kept.
    if (game(s).throwsThisTurn() > 0)
        emit throwingAgain(s);
    seat(s).game.throwDice();
    emit diceThrown(s);
    emit seatChanged(s);
    return Refusal::None;
}

Refusal Table::personDecision(int s, Refusal (SeatGame::*decision)(int), int slot)
{
    // The member pointer tells which check belongs to the decision. The check runs ahead of the
    // decision so that a refusal by the table, too, leaves the dice alone.
    const bool keeping = decision == &SeatGame::keep;
    Refusal refusal = whyNotDecide(s, s >= 0 && s < seatCount()
                                          ? (keeping ? game(s).whyNotKeep(slot) : game(s).whyNotPutBack(slot))
                                          : Refusal::None);
    if (refusal == Refusal::None)
        refusal = (seat(s).game.*decision)(slot);
    if (refusal == Refusal::None) {
        emit dieMoved(s, slot);
        emit seatChanged(s);
    }
    return refusal;
}

Refusal Table::keep(int s, int slot)
{
    return personDecision(s, &SeatGame::keep, slot);
}

Refusal Table::putBack(int s, int slot)
{
    return personDecision(s, &SeatGame::putBack, slot);
}

Refusal Table::fill(int s, Category category)
{
    const Refusal refusal = whyNotDecide(s, s >= 0 && s < seatCount() ? game(s).whyNotFill(category) : Refusal::None);
    if (refusal != Refusal::None)
        return refusal;
    seat(s).game.fill(category);
    afterFill(s, category);
    return Refusal::None;
}

// Needs the category to be filled already, as its entry is read without a test. The turn passes
// last, so the signals of this entry come before those of the next seat's turn, which may start
// inside passTurn.
void Table::afterFill(int s, Category category)
{
    SeatGame& game = seat(s).game;
    // A person's dice go back into the cup at once; a computer's stay in
    // sight until its next step, so its choice can be seen.
    if (seat(s).player.kind == SeatKind::Person || game.isOver())
        game.gatherDice();
    emit categoryFilled(s, category, *game.entry(category));
    emit seatChanged(s);
    passTurn(s);
}

void Table::passTurn(int from)
{
    const int n = seatCount();
    // Counting up to n tries the seat itself last: from seat 0 of two, seat 1 and then seat 0. So
    // a lone seat, or the last one with an open sheet, gets the turn again.
    for (int i = 1; i <= n; ++i) {
        const int next = (from + i) % n;
        const Seat& candidate = m_seats[std::size_t(next)];
        if (!candidate.player.away && !candidate.game.isOver()) {
            m_toPlay = next;
            emit turnPassed(m_toPlay);
            // Often reached from inside tick, when a computer's own entry passes the turn. If it
            // passes back to the same seat, the request adds a turn and the run goes on without
            // ending.
            if (m_autoPlay && player(m_toPlay).kind == SeatKind::Computer)
                askComputerTurn(m_toPlay);
            return;
        }
    }
    if (!m_overTold) {
        m_overTold = true;
        emit gameOver();
    }
}

void Table::setStrategies(const Strategy* piMalDaumen, Chooser choose)
{
    m_piMalDaumen = piMalDaumen;
    m_choose = std::move(choose);
}

void Table::setStepInterval(int ms)
{
    m_pace.setInterval(std::max(0, ms));
}

// Differs from m_playing during the pause after the last entry: the run still has its closing step
// to come, but whyNotDecide already lets a person play.
bool Table::computerPlaying() const
{
    // Over with the entry that reaches the turns asked: the next step only
    // tidies the dice away.
    return m_playing && m_computerSeat >= 0 && game(m_computerSeat).turnsPlayed() < turnsAsked(m_computerSeat);
}

void Table::askComputerTurn(int s)
{
    if (s < 0 || s >= seatCount() || player(s).kind != SeatKind::Computer || player(s).away)
        return;
    if (m_playing && m_computerSeat == s) {
        // Capped at one turn for each category. With 3 turns played and 4 asked, another request
        // makes it 5.
        seat(s).turnsAsked = std::min(kCategoryCount, seat(s).turnsAsked + 1);
        return;
    }
    if (m_playing)
        return;  // one computer plays at a time; the other is asked again at its turn
    m_step = 1;
    if (game(s).isOver())
        return;
    // Turns asked is a target counted from the start of the game, not a number still to play:
    // after 3 turns played, one more means 4.
    seat(s).turnsAsked = game(s).turnsPlayed() + 1;
    m_computerSeat = s;
    m_playing = true;
    tick();
}

void Table::resumeComputerTurn(int s, int turnsAsked, int step)
{
    if (s < 0 || s >= seatCount() || player(s).kind != SeatKind::Computer || player(s).away || game(s).isOver())
        return;
    stopComputer();
    m_computerSeat = s;
    m_playing = true;
    // Kept values are brought into range. A target equal to the turns played is allowed: the next
    // tick then just tidies the dice and ends the run.
    seat(s).turnsAsked = std::clamp(turnsAsked, game(s).turnsPlayed(), kCategoryCount);
    m_step = std::max(1, step);
    m_pace.start();
}

void Table::tidy(int s)
{
    SeatGame& g = seat(s).game;
    // With a throw made, the dice on the table are part of the turn and must stay. The signals go
    // out only when a die really moved.
    if (g.throwsThisTurn() == 0 && g.gatherDice()) {
        emit dieMoved(s, 0);
        emit seatChanged(s);
    }
}

void Table::stopComputer()
{
    m_pace.stop();
    // Dropped along with the run, or a later release of the hold would start the timer for play
    // that has ended.
    m_held = false;
    if (!m_playing)
        return;
    const int s = m_computerSeat;
    // The run is closed before the signal, so a slot may start a new one without having it wiped
    // here.
    m_playing = false;
    m_computerSeat = -1;
    emit computerTurnsEnded(s, false);
}

void Table::holdComputer(bool held)
{
    if (held) {
        // A second hold finds the timer already stopped; the old value keeps it from forgetting
        // that the pace ran. Release starts a full pause, not the rest of the old one.
        m_held = m_held || m_pace.isActive();
        m_pace.stop();
    } else if (m_held) {
        m_held = false;
        m_pace.start();
    }
}

// Slots called during a step may have stopped the run; the timer then stays off.
void Table::restartPace()
{
    if (m_playing)
        m_pace.start();
}

// Takes one step of the run. An odd m_step gathers or throws and an even one chooses, so a turn
// without gathering goes 1 throw, 2 choose, 3 throw, 4 choose. After a gathering the even step
// finds no throw made and just lets a pause pass. Once the target of turns is reached, the dice
// are tidied and the run ends.
void Table::tick()
{
    // computerStep calls this directly while a timed step may be pending; without the stop that
    // one would follow as an extra step.
    m_pace.stop();
    if (!m_playing)
        return;
    const int s = m_computerSeat;
    // The demo goes on into a new game once the last one has been seen.
    if (m_playOn && isOver() && game(s).isOver()) {
        begin(s, *m_playOn);
        // begin has set the target to 0, which would end the run at once; 1 asks for the new
        // game's first turn.
        seat(s).turnsAsked = 1;
        m_step = 1;
    }
    SeatGame& g = seat(s).game;
    if (g.turnsPlayed() < turnsAsked(s)) {
        if (m_step % 2 == 1) {
            const bool moved = g.throwsThisTurn() == 0 && g.gatherDice();
            if (moved) {
                emit dieMoved(s, 0);
                emit seatChanged(s);
            } else if (g.whyNotThrow() == Refusal::None) {
                if (g.throwsThisTurn() > 0)
                    emit throwingAgain(s);
                g.throwDice();
                emit diceThrown(s);
                emit seatChanged(s);
            } else if (g.throwsThisTurn() > 0) {
                // Nothing left to throw (the throws used up before the
                // computer took the seat, or their limit lowered in its
                // turn): it chooses with what lies there, and the next step
                // begins its next turn.
                decide(s);
                // Together with the increment below this adds two, say 3 to 5, so the step stays
                // odd and the next tick gathers or throws instead of choosing again.
                ++m_step;
            } else {
                // Cancels the increment below: nothing could be done, and the same odd step is
                // tried after the next pause.
                --m_step;
            }
        } else if (g.throwsThisTurn() > 0) {
            decide(s);
        }
        ++m_step;
        restartPace();
        return;
    }

    m_playing = false;
    m_computerSeat = -1;
    tidy(s);
    emit computerTurnsEnded(s, g.turnsPlayed() >= turnsAsked(s));
}

// The chooser is asked only for engine 1 and only until the seat has fallen back. It may answer
// null, which decide treats like a strategy without a move.
const Strategy* Table::strategyFor(int s) const
{
    const Seat& st = m_seats[std::size_t(s)];
    if (st.player.engine == 1 && !st.fellBack && m_choose)
        return m_choose(s);
    return m_piMalDaumen;
}

// A move that leaves nothing to throw and fills nothing would stall the
// seat: then the first free category takes the dice.
Move Table::finished(const SeatGame& game, const std::optional<Move>& move)
{
    Move done = move.value_or(Move{});
    if (done.fill)
        return done;
    const int dice = game.rules().DiceCount;
    // Only the flags of dice in play count: with 5 dice, the sixth cannot keep the move from being
    // all kept.
    const bool allKept = done.onTable && std::all_of(done.onTable->begin(), done.onTable->begin() + dice,
                                                     [](bool kept) { return kept; });
    // A move that keeps 2 of 5 dice with a throw left passes as it is. With no throw left, all 5
    // kept or no move at all, an entry is added below, and the dice chosen are still laid out
    // first.
    if (move && game.throwsLeft() > 0 && !allKept)
        return done;
    for (Category c : kAllCategories)
        if (game.isFree(c)) {
            done.fill = c;
            break;
        }
    return done;
}

void Table::decide(int s)
{
    const Strategy* strategy = strategyFor(s);
    std::optional<Move> decided;
    if (strategy)
        decided = strategy->decide(game(s));
    if (!decided && strategy != m_piMalDaumen && m_piMalDaumen) {
        // Lasts until the seat's game begins anew, so later choices in this game go straight to
        // the fallback.
        seat(s).fellBack = true;
        decided = m_piMalDaumen->decide(game(s));
    }
    const Move move = finished(game(s), decided);
    emit moveDecided(s, move);
    SeatGame& g = seat(s).game;
    if (move.onTable) {
        // The dice are moved without the entry, so they are shown in their places before
        // categoryFilled is told.
        applyMove(g, Move{move.onTable, std::nullopt});
        emit dieMoved(s, 0);
        emit seatChanged(s);
    }
    if (move.fill && g.fill(*move.fill) == Refusal::None)
        afterFill(s, *move.fill);
    emit moveMade(s, move);
}

// Starts a run for the seat to play if none is on, even with auto play off; a person's turn or a
// finished game gives false.
bool Table::computerStep()
{
    if (m_seats.empty())
        return false;
    if (!m_playing) {
        const int s = m_toPlay;
        if (player(s).kind != SeatKind::Computer || player(s).away || game(s).isOver())
            return false;
        seat(s).turnsAsked = game(s).turnsPlayed() + 1;
        m_computerSeat = s;
        m_playing = true;
        m_step = 1;
    }
    tick();
    return true;
}

// Each pass takes a step without waiting for the timer. In a demo with setPlayOn in force a new
// game would follow each finished one, and the loop would not return.
void Table::playComputerTurns()
{
    while (computerStep()) {
    }
    m_pace.stop();
}

void Table::saveInto(SavedGame& saved) const
{
    follow();
    saved.rules = m_rules;
    saved.boards.resize(m_seats.size());
    for (std::size_t s = 0; s < m_seats.size(); ++s) {
        SavedBoard& board = saved.boards[s];
        m_seats[s].game.saveInto(board);
        board.name = m_seats[s].player.name.toStdString();
        board.engine = m_seats[s].player.engine;
        board.computer = m_seats[s].player.kind == SeatKind::Computer;
        board.resultOffered = m_seats[s].resultOffered;
        // The step and the target are kept only for the seat with a run; restore uses this flag to
        // pick the seat to resume.
        board.computerTurn = int(s) == m_computerSeat && m_playing;
        board.stepCounter = board.computerTurn ? m_step : 0;
        board.targetTurns = board.computerTurn ? m_seats[s].turnsAsked : 0;
    }
    saved.boardToPlay = m_toPlay;
}

void Table::restore(const SavedGame& saved)
{
    stopComputer();
    m_rules = saved.rules;
    const std::size_t seated = seatKinds(m_rules.mode()).size();
    m_seats.clear();
    for (std::size_t s = 0; s < saved.boards.size(); ++s) {
        const SavedBoard& board = saved.boards[s];
        // Boards beyond the mode's seats are kept but sit away: two boards in a one-player game
        // leave the second hidden, as a person's.
        const bool away = s >= seated;
        const SeatKind kind = board.computer && !away ? SeatKind::Computer : SeatKind::Person;
        m_seats.push_back(Seat{{kind, QString::fromStdString(board.name), board.engine, away},
                               SeatGame::restored(m_rules, board), false, 0, board.resultOffered,
                               board.resultOffered ? QString::fromStdString(board.name) : QString()});
    }
    // The inner max keeps the upper bound from falling to -1 without boards, as std::clamp needs
    // bounds in order.
    m_toPlay = std::clamp(saved.boardToPlay, 0, std::max(0, seatCount() - 1));
    m_overTold = isOver();
    for (int s = 0; s < seatCount(); ++s)
        emit seatChanged(s);
    // Comes last, when all seats, the turn and m_overTold are in place, since the resumed run
    // relies on them.
    for (std::size_t s = 0; s < saved.boards.size(); ++s)
        if (saved.boards[s].computerTurn)
            resumeComputerTurn(int(s), saved.boards[s].targetTurns, saved.boards[s].stepCounter);
}
