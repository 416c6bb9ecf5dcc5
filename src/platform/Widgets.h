// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>
#include <QWidget>

// Windows laid out as designed: each control at its pixel place, by name.

template <typename W>
W* place(QWidget* parent, W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Moves a window so that its frame stands in the middle of its screen.
void CentreOnScreen(QWidget* window);

// Where a window of frame size `size` stands beside `anchor` (a window's
// frame): to its right when it fits on the screen, else to its left, else
// as far right as the screen allows; its top at the anchor's, kept on the
// screen. The result's frame always lies on the screen as far as it fits.
[[nodiscard]] QPoint BesideOnScreen(const QRect& anchor, const QSize& size, const QRect& screen);

// The top left that keeps a frame on the screen, moving it as little as possible.
[[nodiscard]] QPoint KeptOnScreen(const QRect& frame, const QRect& screen);
