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
