// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"
#include "core/GameStatistics.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class MessageService;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class StatisticsStore;

// "Statistik": a player's games under one rule set, in figures, a table of
// the categories and three charts, with the computer's players and the
// perfect player to compare; the games shown can be exported as CSV.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    // A perfect player's mean under the rules, when it can be had now.
    using PerfectMean = std::function<std::optional<double>(const RuleSet&)>;

    StatisticsWindow(StatisticsStore& store, MessageService& messages, QWidget* parent = nullptr);

    void setPerfectMean(PerfectMean perfectMean) { m_perfectMean = std::move(perfectMean); }
    // Reads the store anew and shows the player and rules given (the main
    // board's name and the rules in force), or the first there are.
    void showFor(const QString& name, const RuleSet& rules);
    // Reads the store anew and shows the same player and rules again.
    void refresh();
    // Asks for a file and writes the games shown into it; false when nothing
    // was written.
    bool exportShown();
    // Writes the games shown into the file as CSV; false when it could not.
    bool exportTo(const QString& path);

    [[nodiscard]] const std::vector<FinishedGame>& shownGames() const { return m_games; }
    [[nodiscard]] QString figuresText() const;

    QComboBox* ComboBoxName = nullptr;
    QComboBox* ComboBoxRules = nullptr;
    QLabel* LabelFigures = nullptr;
    QLabel* LabelCompare = nullptr;
    QTableWidget* TableCategories = nullptr;
    QTabWidget* TabCharts = nullptr;
    QChartView* ChartTotals = nullptr;
    QChartView* ChartRunningMean = nullptr;
    QChartView* ChartCost = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonClose = nullptr;

private:
    void fillRules(const std::optional<RuleSet>& wanted);
    void showGames();
    void showFigures();
    void showCategories();
    void showCharts();
    [[nodiscard]] std::optional<RuleSet> chosenRules() const;

    StatisticsStore& m_store;
    MessageService& m_messages;
    PerfectMean m_perfectMean;
    std::vector<RuleSet> m_ruleSets;
    std::vector<FinishedGame> m_games;
    PlayerSummary m_summary;
};

// How the window names a rule set, e.g. "5 Würfel, 3 Würfe, 35 Bonus ab 63".
[[nodiscard]] QString ruleSetText(const RuleSet& rules);
// The games as CSV: a header line, then one line a game.
[[nodiscard]] QByteArray gamesCsv(const std::vector<FinishedGame>& games);
