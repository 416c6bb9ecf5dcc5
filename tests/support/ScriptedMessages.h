// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "platform/MessageService.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

// A message service that records every call and answers from a script at
// once, so no test ever waits on a box or a modal dialog.
class ScriptedMessages final : public MessageService {
public:
    struct Call {
        enum class Kind { Message, Confirm, Modal } kind;
        QString text;             // the message, or the dialog's object name
        QWidget* parent = nullptr;
        std::optional<QPoint> topLeft;
    };

    void showMessage(QWidget* parent, const QString& text, Icon icon) override;
    Answer confirm(QWidget* parent, const QString& text, std::optional<QPoint> topLeft) override;
    int showModal(QDialog* dialog) override;

    // The texts of the calls of one kind, in order (a dialog's object name).
    [[nodiscard]] QStringList texts(Call::Kind kind) const;
    [[nodiscard]] QStringList messages() const { return texts(Call::Kind::Message); }
    [[nodiscard]] QStringList confirmations() const { return texts(Call::Kind::Confirm); }
    [[nodiscard]] QStringList modalDialogs() const { return texts(Call::Kind::Modal); }
    void clear() { calls.clear(); }

    QList<Call> calls;
    std::deque<Answer> answers;                    // answers to the next confirmations
    Answer defaultAnswer = Answer::Yes;            // when the script has run out
    std::function<int(QDialog*)> onModal;          // plays the person in a modal dialog
    std::function<void(const QString&)> onMessage; // runs while a box "is open"
    std::function<void(const QString&)> onConfirm; // runs while a question "is open"
};
