// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <memory>
#include <mutex>

namespace quintor::engine {

class Table;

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

// The threads a build runs on: every core.
[[nodiscard]] unsigned threadCount();

} // namespace quintor::engine
