// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/FinishedGame.h"
#include "core/GameStatistics.h"
#include "stats/StatisticsService.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class Announcer;
class MessageService;
class QChartView;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

// "Statistik": a player's games under one rule set, in figures, a table of
// the categories and three charts with their values as lists beside them,
// with the computer's players and the perfect player to compare; the games
// shown can be exported as CSV. Everything is read and written by the
// statistics' own thread: the window asks, and shows the answer when it
// comes (shown()), so it never waits on the file.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    // A perfect player's mean under the rules, when it can be had now.
    using PerfectMean = std::function<std::optional<double>(const RuleSet&)>;

    StatisticsWindow(StatisticsService& store, MessageService& messages, QWidget* parent = nullptr);

    void setPerfectMean(PerfectMean perfectMean) { m_perfectMean = std::move(perfectMean); }
    // Reads the store anew and shows the player and rules given (the main
    // board's name and the rules in force), or the first there are.
    void showFor(const QString& name, const RuleSet& rules);
    // Reads the store anew and shows the same player and rules again.
    void refresh();
    // Asks for a file and writes the games shown into it; false when the
    // player chose none. exported() tells how it went.
    bool exportShown();
    // Writes the games shown into the file as CSV.
    void exportTo(const QString& path);

    [[nodiscard]] const StatisticsView& shownView() const { return m_view; }
    [[nodiscard]] const PlayerSummary& summary() const { return m_view.overview.summary; }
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
    // Each chart's values as lines to walk.
    QListWidget* ListTotals = nullptr;
    QListWidget* ListRunningMean = nullptr;
    QListWidget* ListCost = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonClose = nullptr;

signals:
    // The answer asked for last is on the screen.
    void shown();
    void exported(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(int ticket, const StatisticsView& view);
    void ask(const QString& name, const std::optional<RuleSet>& rules);
    void showFigures();
    void showCategories();
    void showCharts();
    void exportDone(const QString& path, const QString& problem);

    StatisticsService& m_store;
    MessageService& m_messages;
    Announcer* m_announcer = nullptr;
    PerfectMean m_perfectMean;
    StatisticsView m_view;
    int m_ticket = 0;
    bool m_tellFigures = false;  // a choice of the player's: the new figures are said
};

// How the window names a rule set, e.g. "5 Würfel, 3 Würfe, 35 Bonus ab 63".
[[nodiscard]] QString ruleSetText(const RuleSet& rules);
