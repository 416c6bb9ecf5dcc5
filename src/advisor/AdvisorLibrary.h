// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"

#include <QLibrary>
#include <QString>

// The advisor's three functions of the engine library, for any rule set. The
// file is checked before it is loaded, as the game's own engine bridge does:
// a cut library would kill the game inside the loader.
class AdvisorLibrary {
public:
    using PrepareFunction = int32_t (*)(const QuintorRules*, void (*)(void*, double), void*, const int32_t*);
    using ChoicesFunction = int32_t (*)(const QuintorRules*, const int32_t*, int32_t, const int32_t*, int32_t,
                                        QuintorChoice*, int32_t, double*);
    using TurnValueFunction = int32_t (*)(const QuintorRules*, const int32_t*, double*);

    AdvisorLibrary();

    // The library beside the executable, unless set otherwise before the
    // first load.
    QString path;

    // Loads the library once; true when all three functions are bound.
    // Otherwise problem() says why in plain German, and the next call tries
    // again (the file may have come back).
    bool load();
    [[nodiscard]] bool loaded() const { return m_prepare && m_choices && m_turnValue; }
    [[nodiscard]] QString problem() const { return m_problem; }

    // Callable from any thread once loaded.
    PrepareFunction prepare() const { return m_prepare; }
    ChoicesFunction choices() const { return m_choices; }
    TurnValueFunction turnValue() const { return m_turnValue; }

private:
    QLibrary m_library;
    QString m_problem;
    PrepareFunction m_prepare = nullptr;
    ChoicesFunction m_choices = nullptr;
    TurnValueFunction m_turnValue = nullptr;
};
