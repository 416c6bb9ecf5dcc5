// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/TShape.h"

#include <QPainter>

// Paints one of four simple shapes over the widget's full area. Kind, fill and pen width are fixed
// at construction, while outline colours are read from the palette at each paint.
TShape::TShape(Kind kind, const QColor& brush, int penWidth, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_brush(brush)
    , m_penWidth(penWidth)
{
    // Clicks go to whatever lies beneath, so a shape laid over other controls does not block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_kind == Kind::Ellipse || m_kind == Kind::RoundRect);
    QPen pen(palette().color(QPalette::WindowText), m_penWidth);
    painter.setPen(pen);
    painter.setBrush(m_brush);
    // Keep the whole pen inside the widget.
    const qreal inset = m_penWidth / 2.0;
    // With a pen of 3 the inset is 1.5: in a widget 100 wide the outline runs from 1.5 to 98.5 and
    // its stroke covers exactly 0 to 100.
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    switch (m_kind) {
    case Kind::Rectangle: painter.drawRect(r); break;
    case Kind::RoundRect: painter.drawRoundedRect(r, 12, 12); break;
    case Kind::Ellipse: painter.drawEllipse(r); break;
    case Kind::Line: {
        // A sunken rule: a dark line over a light one.
        painter.setPen(QPen(palette().color(QPalette::Dark), 1));
        // The half pixel centres the pen on row 0, and 1.5 below on row 1, so the widget must be
        // at least two pixels high.
        painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
        painter.setPen(QPen(palette().color(QPalette::Light), 1));
        painter.drawLine(QPointF(0, 1.5), QPointF(width(), 1.5));
        break;
    }
    }
}
