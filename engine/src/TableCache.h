// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "Solver.h"
#include "ThreadBudget.h"

#include <memory>
#include <mutex>

namespace quintor::engine {

// A table that the C functions hand between threads. A reader takes its own
// reference under the lock and works without it, so a table replaced
// meanwhile lives on until that reader is done.
class TableCache {
public:
    [[nodiscard]] std::shared_ptr<const Table> get() const;
    void set(std::shared_ptr<const Table> table);

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const Table> m_table;
};

// The game's table (ReadRestgewinn, WriteRestgewinn, EinzelAbfrage) and the
// last one QuintorPrepare readied, apart: neither interface drops the other's.
// Never destroyed: a build still running when the process ends through exit()
// stores its table after the static destructors have run.
[[nodiscard]] TableCache& gameTable();
[[nodiscard]] TableCache& preparedTable();

// A build for one of the C functions, on the threads buildThreads gives for
// its use. With QUINTOR_ENGINE_LOG set and not empty, each build prints a line
// to stderr: the rules, the threads it ran on and its seconds.
[[nodiscard]] Table buildForCaller(const Rules& rules, BuildUse use, const BuildControl& control);

} // namespace quintor::engine
