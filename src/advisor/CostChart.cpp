// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/CostChart.h"

#include "advisor/AdvisorTexts.h"

#include <QPainter>

#include <algorithm>

CostChart::CostChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CostChart"));
    setAccessibleName(tr("Kosten je Zug"));
    setMinimumSize(360, 180);
}

void CostChart::setCosts(std::vector<double> costs)
{
    m_costs = std::move(costs);
    QStringList words;
    for (std::size_t i = 0; i < m_costs.size(); ++i)
        if (m_costs[i] > 0.0)
            words << tr("Zug %1: %2").arg(i + 1).arg(costText(m_costs[i]));
    setAccessibleDescription(words.isEmpty() ? tr("In keinem Zug ein Verlust") : words.join(QStringLiteral("; ")));
    update();
}

QSize CostChart::sizeHint() const
{
    return {460, 220};
}

void CostChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const QRect plot = rect().adjusted(40, textHeight + 8, -10, -(textHeight + 8));
    if (m_costs.empty() || plot.width() <= 0 || plot.height() <= 0)
        return;

    // At least one point high, so small losses do not look like big ones.
    const double top = std::max(1.0, *std::max_element(m_costs.begin(), m_costs.end()));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRect(0, plot.top() - textHeight / 2, plot.left() - 4, textHeight), Qt::AlignRight,
                     pointsText(top));
    painter.drawText(QRect(0, plot.bottom() - textHeight / 2, plot.left() - 4, textHeight), Qt::AlignRight,
                     QStringLiteral("0"));

    const double slot = double(plot.width()) / double(m_costs.size());
    const QColor bar(200, 70, 50);
    for (std::size_t i = 0; i < m_costs.size(); ++i) {
        const int left = plot.left() + int(slot * double(i) + slot * 0.2);
        const int width = std::max(2, int(slot * 0.6));
        const int height = int(double(plot.height()) * m_costs[i] / top + 0.5);
        if (m_costs[i] > 0.0) {
            const QRect r(left, plot.bottom() - std::max(1, height), width, std::max(1, height));
            painter.fillRect(r, bar);
            painter.drawText(QRect(left - 12, r.top() - textHeight - 2, width + 24, textHeight), Qt::AlignCenter,
                             pointsText(m_costs[i]));
        }
        painter.drawText(QRect(left - 8, plot.bottom() + 4, width + 16, textHeight), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}
