// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Widgets.h"

#include <QScreen>

#include <algorithm>

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QPoint KeptOnScreen(const QRect& frame, const QRect& screen)
{
    // Left and top win when the frame is larger than the screen: the title
    // bar and the window's start stay reachable.
    const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
    const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

QPoint BesideOnScreen(const QRect& anchor, const QSize& size, const QRect& screen)
{
    QRect frame(QPoint(anchor.right() + 1, anchor.top()), size);
    if (frame.right() > screen.right())
        frame.moveLeft(anchor.left() - size.width());
    if (frame.left() < screen.left())
        frame.moveLeft(screen.right() + 1 - size.width());
    return KeptOnScreen(frame, screen);
}
