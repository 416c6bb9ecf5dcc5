// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"
#include "QuintorDLL.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class EngineModule;
class MessageService;

// The game's three functions of the engine library. Each is bound either to
// the library's function or to a placeholder of our own, which says that the
// function has yet to be read from the library and answers -2. The library
// is the run's one engine module, which the advisor shares; it is loaded on
// first use and never released.
class EngineLibrary {
public:
    using TableFunction = QuintorDLL_TableFunction;
    using QueryFunction = QuintorDLL_QueryFunction;

    EngineLibrary(EngineModule& module, MessageService& messages);

    // The module's path, so the game and the advisor load the same file.
    QString& path;

    // Loads the library and binds what it has; a missing function gets its
    // placeholder back. Returns whether the library loaded and the names of
    // the missing functions. A file that is no complete library is not handed
    // to the loader.
    struct LoadResult {
        bool loaded = false;
        QStringList missing;
    };
    LoadResult load();

    std::int32_t ReadRestgewinn();
    std::int32_t WriteRestgewinn();
    std::int32_t EinzelAbfrage(std::int32_t count, char** texts);

    [[nodiscard]] bool readRestgewinnBound() const { return m_read != nullptr; }
    // The library's own functions are bound and hold a whole table: a query
    // gets a real answer. Reading a table drops the one loaded before, so
    // this is false again until a read or a build succeeds.
    [[nodiscard]] bool tableLoaded() const { return m_tableLoaded && m_query != nullptr; }

    // The library's choices for any rule set, its table of these rules made
    // ready first (read from its file, or built while the caller waits);
    // null when the library has no such function or the table cannot be had.
    [[nodiscard]] QuintorChoicesFunction preparedChoices(const QuintorRules& rules);

private:
    std::int32_t placeholder(const char* name);

    EngineModule& m_module;
    MessageService& m_messages;
    TableFunction m_read = nullptr;
    TableFunction m_write = nullptr;
    QueryFunction m_query = nullptr;
    bool m_tableLoaded = false;
};
