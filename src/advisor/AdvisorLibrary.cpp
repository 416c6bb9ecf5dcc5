// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorLibrary.h"

#include "platform/HilfsFkt.h"
#include "platform/LibraryCheck.h"

AdvisorLibrary::AdvisorLibrary()
    : path(JoinPath(ExeDir(), QStringLiteral("QuintorDLL.so")))
{
}

bool AdvisorLibrary::load()
{
    if (loaded())
        return true;
    m_library.setFileName(path);
    QString why;
    if (!m_library.isLoaded() && !LooksLikeCompleteLibrary(path, &why)) {
        m_problem = QStringLiteral("Die Bibliothek %1 ist nicht brauchbar: %2.").arg(path, why);
        return false;
    }
    if (!m_library.load()) {
        m_problem = QStringLiteral("Die Bibliothek %1 lässt sich nicht laden.").arg(path);
        return false;
    }
    m_prepare = reinterpret_cast<PrepareFunction>(m_library.resolve("QuintorPrepare"));
    m_choices = reinterpret_cast<ChoicesFunction>(m_library.resolve("QuintorChoices"));
    m_turnValue = reinterpret_cast<TurnValueFunction>(m_library.resolve("QuintorTurnValue"));
    if (!loaded()) {
        m_prepare = nullptr;
        m_choices = nullptr;
        m_turnValue = nullptr;
        m_problem = QStringLiteral("Die Bibliothek %1 ist zu alt für den Ratgeber.").arg(path);
        return false;
    }
    m_problem.clear();
    return true;
}
