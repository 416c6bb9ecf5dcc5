// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/EngineLibrary.h"

#include "platform/EngineModule.h"
#include "platform/MessageService.h"

#include <QCoreApplication>

EngineLibrary::EngineLibrary(EngineModule& module, MessageService& messages)
    : path(module.path)
    , m_module(module)
    , m_messages(messages)
{
}

EngineLibrary::LoadResult EngineLibrary::load()
{
    LoadResult result;
    if (!m_module.load())
        return result;
    result.loaded = true;
    // Bound here and not looked up at each call: until the game's own load,
    // its functions answer with their placeholders, whatever the advisor
    // loaded meanwhile.
    const EngineModule::GameFunctions& functions = m_module.game();
    m_read = functions.readRestgewinn;
    m_write = functions.writeRestgewinn;
    m_query = functions.einzelAbfrage;
    if (!m_read)
        result.missing << QStringLiteral("ReadRestgewinn");
    if (!m_write)
        result.missing << QStringLiteral("WriteRestgewinn");
    if (!m_query)
        result.missing << QStringLiteral("EinzelAbfrage");
    return result;
}

std::int32_t EngineLibrary::placeholder(const char* name)
{
    m_messages.showMessage(
        nullptr,
        QCoreApplication::translate("EngineLibrary", "Funktion %1 muss erst aus der DLL gelesen werden.")
            .arg(QLatin1String(name)));
    return -2;
}

std::int32_t EngineLibrary::ReadRestgewinn()
{
    if (!m_read)
        return placeholder("ReadRestgewinn");
    const std::int32_t n = m_read();
    m_tableLoaded = n == 0;
    return n;
}

std::int32_t EngineLibrary::WriteRestgewinn()
{
    if (!m_write)
        return placeholder("WriteRestgewinn");
    const std::int32_t w = m_write();
    // A table that was built but could not be written stays loaded for the run.
    if (w == 0 || w == -1)
        m_tableLoaded = true;
    return w;
}

std::int32_t EngineLibrary::EinzelAbfrage(std::int32_t count, char** texts)
{
    return m_query ? m_query(count, texts) : placeholder("EinzelAbfrage");
}

QuintorChoicesFunction EngineLibrary::preparedChoices(const QuintorRules& rules)
{
    if (!m_module.load())
        return nullptr;
    const EngineModule::AdvisorFunctions& functions = m_module.advisor();
    if (!functions.prepare || !functions.choices)
        return nullptr;
    // From memory when these rules were the last prepared, else from the
    // table's file, else built here.
    return functions.prepare(&rules, nullptr, nullptr, nullptr) == QUINTOR_OK ? functions.choices : nullptr;
}
