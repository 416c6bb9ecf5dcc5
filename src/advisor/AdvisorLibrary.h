// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "platform/EngineModule.h"

#include <QCoreApplication>
#include <QString>

// The advisor's three functions of the engine library, for any rule set. The
// library is the run's one engine module, which the game shares: loaded by
// either, it is checked and loaded once.
class AdvisorLibrary {
    Q_DECLARE_TR_FUNCTIONS(AdvisorLibrary)

public:
    using PrepareFunction = QuintorPrepareFunction;
    using ChoicesFunction = QuintorChoicesFunction;
    using TurnValueFunction = QuintorTurnValueFunction;

    explicit AdvisorLibrary(EngineModule& module);

    // The module's path, so the advisor and the game load the same file.
    QString& path;

    // Loads the library once; true when all three functions are bound.
    // Otherwise problem() says why in plain German, and the next call tries
    // again (the file may have come back).
    bool load();
    [[nodiscard]] bool loaded() const { return m_functions.prepare && m_functions.choices && m_functions.turnValue; }
    [[nodiscard]] QString problem() const { return m_problem; }

    // Callable from any thread once loaded.
    PrepareFunction prepare() const { return m_functions.prepare; }
    ChoicesFunction choices() const { return m_functions.choices; }
    TurnValueFunction turnValue() const { return m_functions.turnValue; }

private:
    EngineModule& m_module;
    QString m_problem;
    EngineModule::AdvisorFunctions m_functions;
};
