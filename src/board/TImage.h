// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QIcon>
#include <QWidget>

// A picture control: draws its picture scaled to its size, crisp at any
// screen scale since the pictures are vector drawings, and reports clicks.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    [[nodiscard]] const QIcon& picture() const { return m_picture; }
    void setPicture(const QIcon& picture);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QIcon m_picture;
    bool m_pressed = false;
};
