// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <bit>
#include <cstdlib>

// Only the pixel size changes, since the copy keeps the family and the other attributes of the
// window's font.
void useCompactFont(QWidget* window)
{
    QFont compact = window->font();
    compact.setPixelSize(11);
    window->setFont(compact);
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // The frame is centred, title bar included, because move() also places the frame's corner and
    // not the client area. The available geometry leaves out task bars and docks.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// QRect's right() is left + width - 1, hence the + 1 in each limit. On a screen from 0 to 1919 a
// frame 400 wide may start at 1520 at most, so one at 1700 moves to 1520 and one at 300 stays.
QPoint keptOnScreen(const QRect& frame, const QRect& screen)
{
    // Left and top win when the frame is larger than the screen: the title
    // bar and the window's start stay reachable.
    const int x = std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
    const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

// With a 400 wide frame, a screen from 0 to 1919 and an anchor from 1000 to 1599, the right side
// would end at 1999, so the frame goes to 600 and ends at 999, just before the anchor. Were the
// anchor's left at 300, that would give -100, and the frame would end flush with the screen's
// right edge, over the anchor.
QPoint besideOnScreen(const QRect& anchor, const QSize& size, const QRect& screen)
{
    QRect frame(QPoint(anchor.right() + 1, anchor.top()), size);
    if (frame.right() > screen.right())
        frame.moveLeft(anchor.left() - size.width());
    if (frame.left() < screen.left())
        frame.moveLeft(screen.right() + 1 - size.width());
    return keptOnScreen(frame, screen);
}

namespace {

QString shownText(const QString& text)
{
    QString shown = text;
    // The doubled "&" is parked under a control character first; otherwise removing the single
    // marks would take it too. "A&&B &C" becomes "A&B C".
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
        QLatin1Char('\x01'), QLatin1Char('&'));
}

int lineWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

// Each branch measures the text and adds what the style puts around it. Where that is the
// control's width less its inner rect, the current width cancels out, so the control need not have
// its final size.
int textRoom(const QWidget* control, const QString& text, const QFont* font)
{
    const QFontMetrics metrics = font ? QFontMetrics(*font, control) : control->fontMetrics();
    QStyle* style = control->style();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // Without a buddy a label draws the "&" itself, so it counts towards the width.
        const QString shown = label->buddy() ? shownText(text) : text;
        int indent = label->indent();
        // A negative indent is QLabel's default: half an "x" when the label has a frame, otherwise
        // nothing.
        if (indent < 0)
            indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        return lineWidth(metrics, shown) + 2 * label->margin() + indent
            + (label->width() - label->contentsRect().width());
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = text;
        option.icon = box->icon();
        option.iconSize = box->iconSize();
        const int textWidth = lineWidth(metrics, shownText(text));
        if (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box)) {
            const auto type = qobject_cast<const QCheckBox*>(box) ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
            // The style adds the indicator and its spacing to the text's size, so the box's
            // present width plays no part.
            return style->sizeFromContents(type, &option, QSize(textWidth, metrics.height()), box).width();
        }
        const int icon = box->icon().isNull() ? 0 : box->iconSize().width() + 4;
        const QRect inside = style->subElementRect(QStyle::SE_PushButtonContents, &option, box);
        return textWidth + icon + (box->width() - inside.width()) + kCaptionRoom;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The edit field leaves out the frame and the arrow. The text is measured as it is, any
        // "&" included.
        return metrics.horizontalAdvance(text) + (combo->width() - field.width()) + 4;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect inside = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels of its own on either side.
        return metrics.horizontalAdvance(text) + (edit->width() - inside.width()) + margins.left()
            + margins.right() + 4;
    }
    // For any other kind of widget only the bare text counts, with nothing around it.
    return metrics.horizontalAdvance(text);
}

// Wishes at one place share the largest amount instead of adding up: need(100, 12) and then
// need(103, 20) leave one entry, 20 pixels at 100. The first wish fixes the place, and later ones
// are compared with that.
void ColumnStretch::need(int at, int extra)
{
    if (extra <= 0)
        return;
    constexpr int kSamePlace = 4;
    for (auto& [place, room] : m_room)
        if (std::abs(place - at) <= kSamePlace) {
            room = std::max(room, extra);
            return;
        }
    m_room.emplace_back(at, extra);
}

// The comparison is strict, so an edge exactly at a place stays and only what lies right of it
// moves. With 20 pixels at 100, x(100) is 100 and x(101) is 121.
int ColumnStretch::x(int designed) const
{
    int moved = designed;
    for (const auto& [place, room] : m_room)
        if (place < designed)
            moved += room;
    return moved;
}

QRect ColumnStretch::rect(const QRect& designed) const
{
    const int left = x(designed.left());
    // The edge is left + width, not right(), which is one less. With 20 pixels at 100, a control
    // at 100 that is 50 wide becomes 70 wide, and one at 160 moves to 180 with its width kept.
    const int right = x(designed.left() + designed.width());
    return {left, designed.top(), right - left, designed.height()};
}

int ColumnStretch::total() const
{
    int sum = 0;
    for (const auto& entry : m_room)
        sum += entry.second;
    return sum;
}

// Chooses first which panels go below, then sets the frames at their present corners and resolves
// overlaps in passes that move them only sideways.
std::vector<RowPlace> arrangeRow(const std::vector<RowWindow>& windows, const QRect& screen)
{
    const std::size_t n = windows.size();
    std::vector<std::size_t> withPanel;
    for (std::size_t i = 0; i < n; ++i)
        if (windows[i].panel)
            withPanel.push_back(i);

    // Each choice of panels below, fewest first, and the later windows'
    // panels below before the earlier ones'.
    std::vector<unsigned> choices;
    // Bit k stands for the k-th window that shows a panel, not for the k-th window. The number of
    // choices doubles with each panel.
    for (unsigned mask = 0; mask < (1u << withPanel.size()); ++mask)
        choices.push_back(mask);
    std::stable_sort(choices.begin(), choices.end(), [](unsigned a, unsigned b) {
        const int ca = std::popcount(a);
        const int cb = std::popcount(b);
        // A higher bit is a later window, so the larger mask goes first among equals. Two panels
        // give the order 00, 10, 01, 11.
        return ca != cb ? ca < cb : a > b;
    });

    const auto sizes = [&](unsigned mask) {
        std::vector<QSize> s(n);
        std::vector<bool> below(n, false);
        for (std::size_t k = 0; k < withPanel.size(); ++k)
            below[withPanel[k]] = (mask >> k) & 1u;
        for (std::size_t i = 0; i < n; ++i)
            s[i] = !windows[i].panel ? windows[i].alone : below[i] ? windows[i].below : windows[i].beside;
        return std::pair(s, below);
    };
    // What reaches past the screen's edges, in pixels: the choice that keeps
    // most of the boards in sight.
    const auto overflow = [&](const std::vector<QSize>& s) {
        // Widths add up along the row, while each window's excess height counts by itself.
        int width = 0;
        int over = 0;
        for (const QSize& size : s) {
            width += size.width();
            over += std::max(0, size.height() - screen.height());
        }
        return over + std::max(0, width - screen.width());
    };

    unsigned best = 0;
    int bestOverflow = -1;
    for (unsigned mask : choices) {
        const int over = overflow(sizes(mask).first);
        // Only a strictly smaller overflow replaces the best, so a tie keeps the earlier choice,
        // with fewer panels below. The -1 lets the first choice in.
        if (bestOverflow < 0 || over < bestOverflow) {
            best = mask;
            bestOverflow = over;
        }
        if (over == 0)
            break;
    }
    const auto [s, below] = sizes(best);

    std::vector<RowPlace> places(n);
    std::vector<QRect> frames(n);
    for (std::size_t i = 0; i < n; ++i) {
        frames[i] = QRect(windows[i].frame.topLeft(), s[i]);
        frames[i].moveTopLeft(keptOnScreen(frames[i], screen));
    }
    // Left to right, none over the one before it ...
    for (std::size_t i = 1; i < n; ++i)
        if (frames[i].left() <= frames[i - 1].right())
            frames[i].moveLeft(frames[i - 1].right() + 1);
    // ... and back from the screen's right edge as far as needed. On a screen
    // too narrow for the row, the windows still cover none of each other:
    // the last one reaches past the right edge.
    for (std::size_t i = n; i-- > 0;) {
        // Going from right to left, each window's limit is the already settled left edge of the
        // next. On a screen from 0 to 999, two 400 wide windows at 500 and 600 are first spread to
        // 500 and 900, then pulled back to 200 and 600.
        const int limit = i + 1 < n ? frames[i + 1].left() : screen.right() + 1;
        if (frames[i].right() >= limit)
            frames[i].moveRight(limit - 1);
    }
    // The first frame is the leftmost by now. Shifting the whole row by one amount keeps the
    // windows clear of each other: three of 400 on that screen start at -200 and move to 0, 400
    // and 800.
    const int offLeft = n > 0 ? screen.left() - frames[0].left() : 0;
    if (offLeft > 0)
        for (QRect& frame : frames)
            frame.translate(offLeft, 0);
    for (std::size_t i = 0; i < n; ++i)
        places[i] = {frames[i].topLeft(), below[i]};
    return places;
}
