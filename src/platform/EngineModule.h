// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"
#include "QuintorDLL.h"

#include <QLibrary>
#include <QString>

// The expected-value library of a run, loaded once for the game's three
// functions and the advisor's three. Its file is checked before the loader
// sees it, since a cut library kills the game inside the loader; once loaded
// from a path, the library answers from memory whatever becomes of the file.
// A function the library lacks stays null: which ones a caller needs is its
// own affair, so a library without the advisor's functions still plays. It
// is never unloaded: build threads call into it until the process ends.
class EngineModule {
public:
    struct GameFunctions {
        QuintorDLL_TableFunction readRestgewinn = nullptr;
        QuintorDLL_TableFunction writeRestgewinn = nullptr;
        QuintorDLL_QueryFunction einzelAbfrage = nullptr;
    };
    struct AdvisorFunctions {
        QuintorPrepareFunction prepare = nullptr;
        QuintorChoicesFunction choices = nullptr;
        QuintorTurnValueFunction turnValue = nullptr;
    };

    EngineModule();

    // The library beside the executable, unless set otherwise.
    QString path;

    // True once the library at path is loaded; otherwise problem() says why
    // in plain German, and the next call tries again.
    bool load();
    [[nodiscard]] QString problem() const { return m_problem; }

    // What the last successful load bound.
    [[nodiscard]] const GameFunctions& game() const { return m_game; }
    [[nodiscard]] const AdvisorFunctions& advisor() const { return m_advisor; }

private:
    void bind();

    QLibrary m_library;
    QString m_loadedFrom;
    QString m_problem;
    GameFunctions m_game;
    AdvisorFunctions m_advisor;
};
