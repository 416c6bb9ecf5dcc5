// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorLibrary.h"

AdvisorLibrary::AdvisorLibrary(EngineModule& module)
    : path(module.path)
    , m_module(module)
{
}

bool AdvisorLibrary::load()
{
    if (loaded())
        return true;
    if (!m_module.load()) {
        m_problem = m_module.problem();
        return false;
    }
    // All three or none: the advisor cannot do with part of them.
    const EngineModule::AdvisorFunctions& functions = m_module.advisor();
    if (!functions.prepare || !functions.choices || !functions.turnValue) {
        m_problem = tr("Die Bibliothek %1 ist zu alt für den Ratgeber.").arg(path);
        return false;
    }
    m_functions = functions;
    m_problem.clear();
    return true;
}
