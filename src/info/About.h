// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QDialog>
#include <QLabel>

class MessageService;
class ShellService;
class QFrame;
class QPushButton;

// A label that works as a link: a click with the left button, or Space or
// Enter while it has the focus, emits clicked.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followPalette();

    bool m_pressed = false;
};

// The "Info" box: the program's name, version and authors, and links to the
// home page, the mail address and the earlier program's page. A link hands
// its target to the desktop and leaves the box open, whether the desktop
// managed or not (then a message tells why). However the box is closed, by
// OK, Enter, Escape or its close box, its result is Accepted.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(ShellService& shell, MessageService& messages, QWidget* parent = nullptr);

    void LabelWWWClick(QObject* Sender);
    void LabelMailClick(QObject* Sender);
    void LabelWWW2Click(QObject* Sender);

    void reject() override;

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* LabelEng = nullptr;
    QLabel* Copyright = nullptr;
    TLinkLabel* LabelWWW = nullptr;
    TLinkLabel* LabelMail = nullptr;
    QLabel* Label1 = nullptr;
    TLinkLabel* LabelWWW2 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ShellService& m_shell;
    MessageService& m_messages;
};
