// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "advisor/DecisionBook.h"

#include <QDialog>

#include <optional>

class CostChart;
class QLabel;

// What the analysis of a game shows.
struct GameSummary {
    int total = 0;       // the board's final total
    int diceCount = 5;
    int rated = 0;       // decisions the advisor rated
    double cost = 0.0;   // their expected cost together
    std::array<double, QUINTOR_CATEGORIES> perTurn{};
    std::array<int, QUINTOR_CATEGORIES> ratedPerTurn{};  // a turn without one cost nothing, but was not rated
    std::vector<AdvisorDecision> costliest;
    std::optional<double> perfect;  // a perfect player's mean under the game's rules
    bool perfectComing = false;     // no mean yet, but the table for it is being prepared
};

// "Spielanalyse": a game's decisions against perfect play, in a window of
// its own beside the board (not modal, so the game goes on meanwhile).
class GameAnalysis : public QDialog {
    Q_OBJECT
public:
    explicit GameAnalysis(QWidget* parent = nullptr);
    void setSummary(const GameSummary& summary);
    [[nodiscard]] const GameSummary& summary() const { return m_shown; }

    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QString costliestText() const;
    [[nodiscard]] CostChart* chart() const { return m_chart; }

private:
    GameSummary m_shown;
    QLabel* m_summary = nullptr;
    CostChart* m_chart = nullptr;
    QLabel* m_costliest = nullptr;
};
