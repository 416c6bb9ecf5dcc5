// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QChartView>

#include <vector>

class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

// The look of the game's charts: smooth lines, no legend, numbers in the
// game's language.
void styleChart(QChartView* view);
// The chart in the colours of its view's palette, light or dark: the plot
// on the base colour, texts in the text colours. styleChart() has it follow
// every change of the palette; a chart that gets new axes or series calls
// it again.
void followPalette(QChartView* view);

// A bar chart of what the decisions of each turn cost, one bar per turn,
// the turn's number below and each bar's cost above it; in the look of the
// statistics' charts.
class CostChart : public QChartView {
    Q_OBJECT
public:
    explicit CostChart(QWidget* parent = nullptr);
    void setCosts(std::vector<double> costs);
    [[nodiscard]] const std::vector<double>& costs() const { return m_costs; }
    [[nodiscard]] QSize sizeHint() const override;

private:
    std::vector<double> m_costs;
    QBarSet* m_bars = nullptr;
    QBarCategoryAxis* m_turns = nullptr;
    QValueAxis* m_points = nullptr;
};
