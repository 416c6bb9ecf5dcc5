// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/GameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

// Where the base style draws the ticks, as Fusion and the common style
// place them: at every interval from the minimum, a line at the edge.
void drawTicks(const QStyle& style, const QStyleOptionSlider& slider, QPainter& painter, const QWidget* widget)
{
    const bool horizontal = slider.orientation == Qt::Horizontal;
    const int length = style.pixelMetric(QStyle::PM_SliderLength, &slider, widget);
    const int tickSize = style.pixelMetric(QStyle::PM_SliderTickmarkOffset, &slider, widget);
    // The handle's leading edge travels this far, so a tick adds half the handle's length to stand
    // under its middle: 200 pixels with a 20 pixel handle leave 180, and the ticks run from 10 to
    // 190.
    const int span = (horizontal ? slider.rect.width() : slider.rect.height()) - length;
    int interval = slider.tickInterval;
    // Without an interval of its own the slider is ticked at single steps, unless these lie under
    // 3 pixels apart: for 0 to 100 over 180 pixels a step of 1 moves about 2, so a page step of 10
    // is taken, 18 pixels apart.
    if (interval <= 0) {
        interval = slider.singleStep;
        if (QStyle::sliderPositionFromValue(slider.minimum, slider.maximum, interval, span)
                - QStyle::sliderPositionFromValue(slider.minimum, slider.maximum, 0, span)
            < 3)
            interval = slider.pageStep;
    }
    // Steps may be zero too, and the loop below would then never end.
    interval = std::max(interval, 1);

    const QPalette::ColorGroup group = slider.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter.save();
    painter.setPen(slider.palette.color(group, QPalette::WindowText));
    const QRect r = slider.rect;
    // Counted in 64 bits: with a maximum near the top of int, the last addition would overflow
    // before the comparison could stop the loop.
    for (qint64 v = slider.minimum; v <= slider.maximum; v += interval) {
        const int value = int(v);
        const int pos = (horizontal ? r.x() : r.y()) + length / 2
                        + QStyle::sliderPositionFromValue(slider.minimum, slider.maximum, value, span,
                                                          slider.upsideDown);
        // The ticks at both ends start one pixel nearer the edge and so come out one pixel longer.
        const int inset = value == slider.minimum || value == slider.maximum ? 1 : 2;
        if (horizontal) {
            if (slider.tickPosition & QSlider::TicksAbove)
                painter.drawLine(pos, r.top() + inset, pos, r.top() + tickSize);
            if (slider.tickPosition & QSlider::TicksBelow)
                painter.drawLine(pos, r.bottom() - inset, pos, r.bottom() - tickSize);
        } else {
            // On an upright slider Qt's TicksAbove means left and TicksBelow right.
            if (slider.tickPosition & QSlider::TicksAbove)
                painter.drawLine(r.left() + inset, pos, r.left() + tickSize, pos);
            if (slider.tickPosition & QSlider::TicksBelow)
                painter.drawLine(r.right() - inset, pos, r.right() - tickSize, pos);
        }
    }
    painter.restore();
}

// The picture's shape in one colour.
QPixmap tinted(QPixmap pixmap, const QColor& colour)
{
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha already in the picture and replaces only its colour, so clear
    // pixels stay clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

} // namespace

void GameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // The cast also gives null for a missing option or one of another type; the base style then
    // handles the call unchanged.
    if (control != CC_Slider || !slider || !(slider->subControls & SC_SliderTickmarks)
        || slider->tickPosition == QSlider::NoTicks) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The option is const, so the tick flag is cleared in a copy; the original still describes the
    // ticks drawn afterwards.
    QStyleOptionSlider withoutTicks = *slider;
    withoutTicks.subControls &= ~SC_SliderTickmarks;
    QProxyStyle::drawComplexControl(control, &withoutTicks, painter, widget);
    drawTicks(*this, *slider, *painter, widget);
}

void GameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element != PE_PanelButtonCommand || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion lifts a dark button's face towards white, and the default
    // button's further towards the highlight: a light caption loses its
    // contrast there. The face starts from a darker shade instead.
    QStyleOption darker = *option;
    const QColor face = option->palette.color(QPalette::Button);
    // Only a face darker than its caption is changed, which leaves light palettes alone; 125
    // divides the brightness by 1.25, so 100 becomes 80.
    if (face.lightness() < option->palette.color(QPalette::ButtonText).lightness())
        darker.palette.setColor(QPalette::Button, face.darker(125));
    QProxyStyle::drawPrimitive(element, &darker, painter, widget);
}

QIcon GameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    QIcon base = QProxyStyle::standardIcon(icon, option, widget);
    if (icon != SP_DialogCloseButton || base.isNull())
        return base;
    const QPalette palette = option ? option->palette : widget ? widget->palette() : QApplication::palette();
    QIcon drawn;
    // QIcon derives the modes not given here from these two.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QColor colour =
            palette.color(mode == QIcon::Normal ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText);
        QList<QSize> sizes = base.availableSizes();
        // An icon may list no sizes, and without these two the result would be empty.
        if (sizes.isEmpty())
            sizes = {QSize(16, 16), QSize(32, 32)};
        // Tinting keeps nothing but the shape, so the same base picture serves both modes.
        for (const QSize& size : sizes)
            drawn.addPixmap(tinted(base.pixmap(size), colour), mode);
    }
    return drawn;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve, since luminance adds up only in linear light; the darkest values
        // lie on its straight part.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. White on the grey 128, 128, 128 gives 1.05 / 0.266, about 3.9, short of
    // kReadableContrast.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Wraps a new style made from the current one's name, not the live object, which belongs to the
// application and is replaced by this very call.
void useGameStyle()
{
    // The proxy takes the desktop's style over and owns it.
    QApplication::setStyle(new GameStyle(QStyleFactory::create(QApplication::style()->name())));
}
