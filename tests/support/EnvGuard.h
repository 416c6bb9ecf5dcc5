// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets an environment variable while it lives and then gives it back the
// value it had, or unsets it again: a test that stops at a failed check
// leaves the variable as it found it.
class EnvGuard {
public:
    // A null value unsets the variable; an empty one sets it empty.
    EnvGuard(const char* name, const QByteArray& value)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        put(m_name, value.isNull() ? std::nullopt : std::optional<QByteArray>(value));
    }
    ~EnvGuard() { put(m_name, m_saved); }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    static void put(const QByteArray& name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }

    QByteArray m_name;
    std::optional<QByteArray> m_saved;  // none: it was not set
};
