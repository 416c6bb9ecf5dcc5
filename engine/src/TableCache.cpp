// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TableCache.h"

#include <thread>

namespace quintor::engine {

std::shared_ptr<const Table> TableCache::get() const
{
    const std::lock_guard lock(m_lock);
    return m_table;
}

void TableCache::set(std::shared_ptr<const Table> table)
{
    const std::lock_guard lock(m_lock);
    m_table = std::move(table);
}

TableCache& gameTable()
{
    static auto* const cache = new TableCache;
    return *cache;
}

TableCache& preparedTable()
{
    static auto* const cache = new TableCache;
    return *cache;
}

unsigned threadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

} // namespace quintor::engine
