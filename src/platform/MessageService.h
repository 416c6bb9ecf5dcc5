// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

// Every message, question and modal dialog of the game goes through one
// object of this kind. The game gets the real one; tests hand in a scripted
// one that answers at once, so nothing ever waits for a person.
class MessageService {
public:
    enum class Icon { None, Information, Error };
    enum class Answer { Yes, No, Closed };

    virtual ~MessageService() = default;

    // A box with the text and an OK button.
    virtual void showMessage(QWidget* parent, const QString& text, Icon icon = Icon::None) = 0;
    // A confirmation with the buttons Yes and No; topLeft places its outer
    // corner in screen pixels, otherwise it stands over the parent.
    virtual Answer confirm(QWidget* parent, const QString& text, std::optional<QPoint> topLeft = {}) = 0;
    // Shows the dialog modally and returns its result code.
    virtual int showModal(QDialog* dialog) = 0;
};

// The message service of the running game: Qt's message boxes and exec().
class QtMessageService final : public MessageService {
public:
    void showMessage(QWidget* parent, const QString& text, Icon icon) override;
    Answer confirm(QWidget* parent, const QString& text, std::optional<QPoint> topLeft) override;
    int showModal(QDialog* dialog) override;
};
