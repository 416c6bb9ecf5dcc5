// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

// Windows laid out as designed: each control at its pixel place, by name.

template <typename W>
W* place(QWidget* parent, W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// At its place, as large as its content needs.
template <typename W>
W* place(QWidget* parent, W* widget, const char* name, int x, int y)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->move(x, y);
    widget->adjustSize();
    return widget;
}

// The windows were laid out for a small dialog font: their compact 11 px
// font, which every control of the window takes over.
void useCompactFont(QWidget* window);

// Moves a window so that its frame stands in the middle of its screen.
void centreOnScreen(QWidget* window);

// Where a window of frame size `size` stands beside `anchor` (a window's
// frame): to its right when it fits on the screen, else to its left, else
// as far right as the screen allows; its top at the anchor's, kept on the
// screen. The result's frame always lies on the screen as far as it fits.
[[nodiscard]] QPoint besideOnScreen(const QRect& anchor, const QSize& size, const QRect& screen);

// The top left that keeps a frame on the screen, moving it as little as possible.
[[nodiscard]] QPoint keptOnScreen(const QRect& frame, const QRect& screen);

// The room a button keeps beside its caption: Fusion draws the caption
// inside the contents with a pixel to spare.
inline constexpr int kCaptionRoom = 4;

// The width a control needs to show `text` whole in its own font (or the one
// given) and style: the text, and the frame, margins, icon or indicator
// around it. A "&" that marks an access key takes no room.
[[nodiscard]] int textRoom(const QWidget* control, const QString& text, const QFont* font = nullptr);

// A designed layout stretched to the font: room is put in at designed x
// places, so a control whose text does not fit grows, and everything right
// of it moves along. Places closer than a few pixels count as one, so a
// column of controls grows once.
class ColumnStretch {
public:
    // `extra` more pixels wanted at designed x `at`.
    void need(int at, int extra);
    [[nodiscard]] int x(int designed) const;
    // The rect's left and right edges moved; a control across a place of
    // room grows by it.
    [[nodiscard]] QRect rect(const QRect& designed) const;
    [[nodiscard]] int total() const;

private:
    std::vector<std::pair<int, int>> m_room;  // designed x, extra pixels
};

// A window of a row of board windows, each with an optional panel that can
// stand at its right edge or below it. Sizes are frame sizes.
struct RowWindow {
    QRect frame;          // where it stands now
    QSize alone;          // without its panel
    QSize beside;         // with the panel at its right edge
    QSize below;          // with the panel below it
    bool panel = false;   // the panel is shown
};
struct RowPlace {
    QPoint at;
    bool panelBelow = false;
};
// Places the windows left to right in their order so that none covers
// another and each lies whole on the screen. Panels stand at the right edge
// where the screen is wide enough, else below their window, the last
// window's first. A window keeps its place where it can. On a screen too
// small for all of them no window covers another still, each starts on
// the screen, and the row reaches past its right edge.
[[nodiscard]] std::vector<RowPlace> arrangeRow(const std::vector<RowWindow>& windows, const QRect& screen);
