// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "game/Table.h"

#include <algorithm>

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
    m_pace.setSingleShot(true);
    m_pace.setInterval(2000);
    connect(&m_pace, &QTimer::timeout, this, [this] {
        if (computerStep())
            scheduleStep();
    });
}

void Table::seatPlayers(const std::vector<SeatPlayer>& players, DiceRandom& random)
{
    stopComputerTurn();
    m_seats.clear();
    for (const SeatPlayer& p : players)
        m_seats.push_back({p, SeatGame(m_rules), false});
    newGame(random);
}

void Table::setPlayer(int s, const SeatPlayer& player)
{
    if (s == m_toPlay && seat(s).player.kind != player.kind)
        stopComputerTurn();
    seat(s).player = player;
    emit seatChanged(s);
}

bool Table::isOver() const
{
    return std::all_of(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.game.isOver(); });
}

std::vector<Standing> Table::standings() const
{
    std::vector<int> totals;
    for (const Seat& s : m_seats)
        totals.push_back(s.game.sums().total);
    return rank(totals);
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

void Table::newGame(DiceRandom& random)
{
    stopComputerTurn();
    for (Seat& s : m_seats) {
        TRollTable rolls;
        rolls.draw(random);
        s.game.setRules(m_rules);
        s.game.start(rolls);
        s.fellBack = false;
    }
    begun();
}

void Table::replay()
{
    stopComputerTurn();
    for (Seat& s : m_seats) {
        s.game.restart();
        s.fellBack = false;
    }
    begun();
}

void Table::begun()
{
    m_toPlay = 0;
    m_overTold = false;
    emit gameStarted();
    for (int s = 0; s < seatCount(); ++s)
        emit seatChanged(s);
    emit turnPassed(m_toPlay);
}

Refusal Table::whyNotDecide(int s) const
{
    if (s < 0 || s >= seatCount())
        return Refusal::NotYourTurn;
    if (m_seats[std::size_t(s)].game.isOver())
        return Refusal::GameOver;
    return s == m_toPlay ? Refusal::None : Refusal::NotYourTurn;
}

Refusal Table::throwDice(int s)
{
    Refusal refusal = whyNotDecide(s);
    if (refusal == Refusal::None)
        refusal = seat(s).game.throwDice();
    if (refusal == Refusal::None) {
        emit diceThrown(s);
        emit seatChanged(s);
    }
    return refusal;
}

Refusal Table::personDecision(int s, Refusal (SeatGame::*decision)(int), int slot)
{
    Refusal refusal = whyNotDecide(s);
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
    Refusal refusal = whyNotDecide(s);
    if (refusal == Refusal::None)
        refusal = seat(s).game.fill(category);
    if (refusal == Refusal::None)
        afterFill(s, category);
    return refusal;
}

void Table::afterFill(int s, Category category)
{
    SeatGame& game = seat(s).game;
    // A person's dice go back into the cup at once; a computer's stay in
    // sight until its next turn begins, so its choice can be seen.
    if (seat(s).player.kind == SeatKind::Person || game.isOver())
        game.gatherDice();
    emit categoryFilled(s, category, *game.entry(category));
    emit seatChanged(s);
    passTurn();
}

void Table::passTurn()
{
    const int n = seatCount();
    for (int i = 1; i <= n; ++i) {
        const int next = (m_toPlay + i) % n;
        if (!m_seats[std::size_t(next)].game.isOver()) {
            m_toPlay = next;
            emit turnPassed(m_toPlay);
            if (m_autoPlay && player(m_toPlay).kind == SeatKind::Computer)
                startComputerTurn();
            return;
        }
    }
    if (!m_overTold) {
        m_overTold = true;
        stopComputerTurn();
        emit gameOver();
    }
}

void Table::setStrategies(const Strategy* piMalDaumen, const Strategy* perfect)
{
    m_piMalDaumen = piMalDaumen;
    m_perfect = perfect;
}

void Table::setStepInterval(int ms)
{
    m_pace.setInterval(std::max(0, ms));
}

void Table::startComputerTurn()
{
    if (m_seats.empty() || player(m_toPlay).kind != SeatKind::Computer || game(m_toPlay).isOver())
        return;
    m_step = 1;
    scheduleStep();
}

void Table::stopComputerTurn()
{
    m_pace.stop();
}

void Table::scheduleStep()
{
    if (!m_seats.empty() && player(m_toPlay).kind == SeatKind::Computer && !game(m_toPlay).isOver())
        m_pace.start();
}

const Strategy* Table::strategyFor(int s) const
{
    const Seat& st = m_seats[std::size_t(s)];
    if (st.player.engine == 1 && m_perfect && !st.fellBack)
        return m_perfect;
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
    const bool allKept = done.onTable && std::all_of(done.onTable->begin(), done.onTable->begin() + dice,
                                                     [](bool kept) { return kept; });
    if (move && game.throwsLeft() > 0 && !allKept)
        return done;
    for (Category c : kAllCategories)
        if (game.isFree(c)) {
            done.fill = c;
            break;
        }
    return done;
}

bool Table::computerStep()
{
    if (m_seats.empty())
        return false;
    const int s = m_toPlay;
    if (player(s).kind != SeatKind::Computer || game(s).isOver())
        return false;
    SeatGame& g = seat(s).game;
    if (m_step % 2 == 1) {
        // A turn's first step shows the dice gathered, the next one throws;
        // with nothing to throw the seat chooses with what lies there.
        if (g.throwsThisTurn() == 0 && g.gatherDice()) {
            emit dieMoved(s, 0);
            emit seatChanged(s);
            return true;
        }
        ++m_step;
        if (g.throwDice() == Refusal::None) {
            emit diceThrown(s);
            emit seatChanged(s);
        }
        return true;
    }
    ++m_step;
    if (g.throwsThisTurn() == 0)
        return true;
    std::optional<Move> decided;
    if (const Strategy* strategy = strategyFor(s))
        decided = strategy->decide(g);
    if (!decided && strategyFor(s) != m_piMalDaumen && m_piMalDaumen) {
        seat(s).fellBack = true;
        decided = m_piMalDaumen->decide(g);
    }
    const Move move = finished(g, decided);
    emit moveDecided(s, move);
    if (move.onTable) {
        applyMove(g, Move{move.onTable, std::nullopt});
        emit dieMoved(s, 0);
        emit seatChanged(s);
    }
    if (move.fill && g.fill(*move.fill) == Refusal::None)
        afterFill(s, *move.fill);
    return true;
}

void Table::playComputerTurns()
{
    while (computerStep()) {
    }
}

void Table::saveInto(SavedGame& saved) const
{
    saved.rules = m_rules;
    saved.boards.resize(m_seats.size());
    for (std::size_t s = 0; s < m_seats.size(); ++s) {
        SavedBoard& board = saved.boards[s];
        m_seats[s].game.saveInto(board);
        board.name = m_seats[s].player.name.toStdString();
        board.engine = m_seats[s].player.engine;
        board.computerTurn = int(s) == m_toPlay && m_seats[s].player.kind == SeatKind::Computer
            && m_pace.isActive();
        board.stepCounter = board.computerTurn ? m_step : 0;
        board.targetTurns = board.computerTurn ? m_seats[s].game.turnsPlayed() + 1 : 0;
    }
    saved.boardToPlay = m_toPlay;
}

void Table::restore(const SavedGame& saved)
{
    stopComputerTurn();
    m_rules = saved.rules;
    const std::vector<SeatKind> kinds = seatKinds(m_rules.mode());
    m_seats.clear();
    for (std::size_t s = 0; s < saved.boards.size(); ++s) {
        const SavedBoard& board = saved.boards[s];
        const SeatKind kind = s < kinds.size() ? kinds[s] : SeatKind::Person;
        m_seats.push_back({{kind, QString::fromStdString(board.name), board.engine},
                           SeatGame::restored(m_rules, board), false});
    }
    m_toPlay = std::clamp(saved.boardToPlay, 0, std::max(0, seatCount() - 1));
    m_overTold = isOver();
    emit gameStarted();
    for (int s = 0; s < seatCount(); ++s)
        emit seatChanged(s);
    emit turnPassed(m_toPlay);
    for (std::size_t s = 0; s < saved.boards.size(); ++s)
        if (saved.boards[s].computerTurn && int(s) == m_toPlay) {
            m_step = std::max(1, saved.boards[s].stepCounter);
            scheduleStep();
        }
}
