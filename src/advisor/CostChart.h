// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QWidget>

#include <vector>

// A bar chart of what the decisions of each turn cost, one bar per turn,
// the turn's number below and its cost above a bar that has one.
class CostChart : public QWidget {
    Q_OBJECT
public:
    explicit CostChart(QWidget* parent = nullptr);
    void setCosts(std::vector<double> costs);
    [[nodiscard]] const std::vector<double>& costs() const { return m_costs; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_costs;
};
