// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QProxyStyle>

// The desktop's style with the marks it draws in fixed or derived shades
// drawn in the palette's text colours instead, so that they stay readable
// in dark palettes as in light ones: a slider's tick marks (Fusion draws
// them a shade darker than the window, 1.2:1 on dark grey) and the close
// icon of dialog buttons (a black picture); and a push button's face, which
// Fusion lightens on a dark palette, kept dark enough for its light caption.
class GameStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The contrast of two colours as the accessibility guidelines measure it:
// 1 for equal colours, 21 for black on white; text wants kReadableContrast.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;

// Puts GameStyle over the style the desktop chose.
void useGameStyle();
