// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "computer/EngineLibrary.h"

#include "platform/HilfsFkt.h"
#include "platform/LibraryCheck.h"
#include "platform/MessageService.h"

EngineLibrary::EngineLibrary(MessageService& messages)
    : path(JoinPath(ExeDir(), QStringLiteral("QuintorDLL.so")))
    , m_messages(messages)
{
}

EngineLibrary::LoadResult EngineLibrary::Load()
{
    LoadResult result;
    m_library.setFileName(path);
    // A cut file would kill the game inside the dynamic loader. A library
    // already loaded is in memory and not read from its file again.
    if (!m_library.isLoaded() && !LooksLikeCompleteLibrary(path))
        return result;
    if (!m_library.load())
        return result;
    result.loaded = true;
    m_read = reinterpret_cast<TableFunction>(m_library.resolve("ReadRestgewinn"));
    m_write = reinterpret_cast<TableFunction>(m_library.resolve("WriteRestgewinn"));
    m_query = reinterpret_cast<QueryFunction>(m_library.resolve("EinzelAbfrage"));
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
    m_messages.ShowMessage(nullptr, QStringLiteral("Funktion %1 muss erst aus der DLL gelesen werden.")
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
