// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/TextFieldKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// True when an enabled command of the game answers this key in the field's
// window, or from every window.
bool isCommandKey(const QKeyEvent* key, const QWidget* field)
{
    const QKeySequence pressed(key->keyCombination());
    const QKeySequence withoutKeypad(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (const QWidget* window : QApplication::topLevelWidgets())
        for (const QAction* action : window->actions()) {
            if (!action->isEnabled())
                continue;
            if (action->shortcutContext() != Qt::ApplicationShortcut && window != field->window())
                continue;
            const QList<QKeySequence> keys = action->shortcuts();
            if (keys.contains(pressed) || keys.contains(withoutKeypad))
                return true;
        }
    return false;
}

} // namespace

bool TextFieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const Qt::KeyboardModifiers mods = static_cast<QKeyEvent*>(event)->modifiers();
        // Alt alone, or with Shift: an access key that pressed nothing.
        if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return true;
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The field would keep Ctrl+Del (delete a word) from the command
        // that has it; as on the game's home platform, the command wins.
        if (isCommandKey(static_cast<QKeyEvent*>(event), field)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
