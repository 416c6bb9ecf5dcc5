// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/EngineModule.h"

#include "platform/HilfsFkt.h"
#include "platform/LibraryCheck.h"

#include <QCoreApplication>

#include <type_traits>

// The casts below trust these types: they must be the declarations' own, so
// that a changed header is a compile error here and not a crash in play.
static_assert(std::is_same_v<QuintorDLL_TableFunction, decltype(&ReadRestgewinn)>);
static_assert(std::is_same_v<QuintorDLL_TableFunction, decltype(&WriteRestgewinn)>);
static_assert(std::is_same_v<QuintorDLL_QueryFunction, decltype(&EinzelAbfrage)>);
static_assert(std::is_same_v<QuintorPrepareFunction, decltype(&QuintorPrepare)>);
static_assert(std::is_same_v<QuintorChoicesFunction, decltype(&QuintorChoices)>);
static_assert(std::is_same_v<QuintorTurnValueFunction, decltype(&QuintorTurnValue)>);

EngineModule::EngineModule()
    : path(JoinPath(ExeDir(), QStringLiteral("QuintorDLL.so")))
{
}

bool EngineModule::load()
{
    if (!m_loadedFrom.isNull() && m_loadedFrom == path)
        return true;
    m_library.setFileName(path);
    QString why;
    // A library already loaded is in memory and not read from its file again.
    if (!m_library.isLoaded() && !looksLikeCompleteLibrary(path, &why)) {
        m_problem
            = QCoreApplication::translate("EngineModule", "Die Bibliothek %1 ist nicht brauchbar: %2.").arg(path, why);
        return false;
    }
    if (!m_library.load()) {
        m_problem = QCoreApplication::translate("EngineModule", "Die Bibliothek %1 lässt sich nicht laden.").arg(path);
        return false;
    }
    bind();
    m_loadedFrom = path;
    m_problem.clear();
    return true;
}

void EngineModule::bind()
{
    const auto resolve = [this]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(m_library.resolve(name));
    };
    resolve(m_game.readRestgewinn, "ReadRestgewinn");
    resolve(m_game.writeRestgewinn, "WriteRestgewinn");
    resolve(m_game.einzelAbfrage, "EinzelAbfrage");
    resolve(m_advisor.prepare, "QuintorPrepare");
    resolve(m_advisor.choices, "QuintorChoices");
    resolve(m_advisor.turnValue, "QuintorTurnValue");
}
