// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QColor>
#include <QWidget>

// A drawn shape on the board (cup, table, frame, rule). It takes no input.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundRect, Ellipse, Line };

    TShape(Kind kind, const QColor& brush, int penWidth, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_brush;
    int m_penWidth;
};
