// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "support/ScriptedMessages.h"

#include <QDialog>

void ScriptedMessages::showMessage(QWidget* parent, const QString& text, Icon)
{
    calls.append({Call::Kind::Message, text, parent, {}});
    if (onMessage)
        onMessage(text);
}

MessageService::Answer ScriptedMessages::confirm(QWidget* parent, const QString& text,
                                                 std::optional<QPoint> topLeft)
{
    calls.append({Call::Kind::Confirm, text, parent, topLeft});
    if (onConfirm)
        onConfirm(text);
    if (answers.empty())
        return defaultAnswer;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

int ScriptedMessages::showModal(QDialog* dialog)
{
    calls.append({Call::Kind::Modal, dialog->objectName(), dialog->parentWidget(), {}});
    return onModal ? onModal(dialog) : int(QDialog::Accepted);
}

QStringList ScriptedMessages::texts(Call::Kind kind) const
{
    QStringList texts;
    for (const Call& call : calls)
        if (call.kind == kind)
            texts << call.text;
    return texts;
}
