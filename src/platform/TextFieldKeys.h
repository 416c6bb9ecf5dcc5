// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QObject>

// Keeps the game's keys out of its text fields. On this platform a line edit
// types the letter of an Alt+letter that no access key took, so Alt+O on a
// disabled "V&orschlag" would put an "o" into the player's name; and it takes
// keys such as Ctrl+Del for itself before a command sees them. Installed once
// on the application, it swallows such presses in every line edit and lets
// the game's commands have their keys.
class TextFieldKeys final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
