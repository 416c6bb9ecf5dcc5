// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TableCache.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

Table buildForCaller(const Rules& rules, BuildUse use, const BuildControl& control)
{
    const unsigned threads = buildThreads(use);
    const char* log = std::getenv("QUINTOR_ENGINE_LOG");
    if (log == nullptr || log[0] == '\0')
        return buildTable(rules, threads, control);
    BuildControl counted = control;
    unsigned started = 0;
    counted.threadsStarted = &started;
    const auto start = std::chrono::steady_clock::now();
    Table table = buildTable(rules, threads, counted);
    std::fprintf(stderr, "QuintorDLL: table for %d dice, %d rolls, bonus %d at %d%s built on %u threads in %.3f s\n",
                 rules.diceCount, rules.rollsPerTurn, rules.bonusPoints, rules.bonusThreshold,
                 rules.fiveEqualIsFullHouse ? "" : ", no variant", started,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return table;
}

} // namespace quintor::engine
