// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/CostChart.h"

#include "advisor/AdvisorTexts.h"
#include "platform/Language.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

namespace {

// Colours the chart again whenever its view's palette changes (a dark
// theme chosen while the game runs).
class PaletteFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            followPalette(static_cast<QChartView*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void styleChart(QChartView* view)
{
    view->setRenderHint(QPainter::Antialiasing);
    QChart* chart = view->chart();
    chart->legend()->hide();
    chart->setLocalizeNumbers(true);
    chart->setLocale(gameLocale());
    view->installEventFilter(new PaletteFollower(view));
    followPalette(view);
}

void followPalette(QChartView* view)
{
    const QPalette& palette = view->palette();
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    QChart* chart = view->chart();
    chart->setBackgroundBrush(palette.brush(QPalette::Window));
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundBrush(base);
    chart->setPlotAreaBackgroundVisible(true);
    // The title stands on the window, the rest on the plot or beside it.
    chart->setTitleBrush(palette.brush(QPalette::WindowText));
    chart->legend()->setLabelColor(palette.color(QPalette::WindowText));
    QColor grid = text;
    grid.setAlphaF(0.25);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(palette.brush(QPalette::WindowText));
        axis->setTitleBrush(palette.brush(QPalette::WindowText));
        axis->setLinePenColor(palette.color(QPalette::WindowText));
        axis->setGridLineColor(grid);
    }
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                set->setLabelColor(text);  // above the bars, on the plot
}

CostChart::CostChart(QWidget* parent)
    : QChartView(parent)
    , m_bars(new QBarSet(tr("Kosten je Zug")))
    , m_turns(new QBarCategoryAxis)
    , m_points(new QValueAxis)
{
    setObjectName(QStringLiteral("CostChart"));
    setAccessibleName(tr("Kosten je Zug"));
    setMinimumSize(360, 180);
    styleChart(this);
    m_bars->setColor(QColor(200, 70, 50));
    auto* series = new QBarSeries;
    series->append(m_bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(2);
    QChart* chart = this->chart();
    chart->addSeries(series);
    chart->addAxis(m_turns, Qt::AlignBottom);
    chart->addAxis(m_points, Qt::AlignLeft);
    series->attachAxis(m_turns);
    series->attachAxis(m_points);
    m_points->setLabelFormat(QStringLiteral("%.1f"));
    followPalette(this);
}

void CostChart::setCosts(std::vector<double> costs)
{
    m_costs = std::move(costs);
    QStringList words;
    QStringList turns;
    QList<qreal> values;
    for (std::size_t i = 0; i < m_costs.size(); ++i) {
        if (m_costs[i] > 0.0)
            words << tr("Zug %1: %2").arg(i + 1).arg(costText(m_costs[i]));
        turns << QString::number(i + 1);
        values << m_costs[i];
    }
    setAccessibleDescription(words.isEmpty() ? tr("In keinem Zug ein Verlust") : words.join(QStringLiteral("; ")));
    m_bars->remove(0, m_bars->count());
    m_bars->append(values);
    m_turns->clear();
    m_turns->append(turns);
    // At least one point high, so small losses do not look like big ones.
    const double top = m_costs.empty() ? 1.0 : std::max(1.0, *std::max_element(m_costs.begin(), m_costs.end()));
    m_points->setRange(0.0, top * 1.15);
}

QSize CostChart::sizeHint() const
{
    return {460, 220};
}
