// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quintor::engine {

class Table;

// The environment variable that names the table file, for tests and tools.
inline constexpr const char* kTableFileVariable = "QUINTOR_RESTGEWINN";

// The table file of this user: $QUINTOR_RESTGEWINN when set and not empty,
// else restgewinn.bin in $XDG_CACHE_HOME/quintor (or ~/.cache/quintor). Empty
// when no home folder is known.
[[nodiscard]] std::string tableFilePath();

// The table file of any rules, beside the game's and named by everything the
// table depends on. Empty when tableFilePath() is.
[[nodiscard]] std::string ruleTableFilePath(const Rules& rules);

// The whole file: a text header naming the format, the rules, the count of
// numbers and their checksum, then the numbers as little-endian doubles.
[[nodiscard]] std::string encodeTable(const Table& table);

struct TableRead {
    // -1: no file; 0: loaded; otherwise the numbers missing (all of them for a
    // file whose header, rules, length, checksum or numbers are wrong).
    std::int32_t missing = -1;
    std::unique_ptr<Table> table;  // only when nothing is missing
};

[[nodiscard]] TableRead decodeTable(std::string_view bytes, const Rules& rules);
[[nodiscard]] TableRead readTableFile(const std::string& path, const Rules& rules);

// Writes to a temporary file beside `path` and renames it, so that `path`
// holds either the old file or the whole new one. Creates missing folders and
// removes such temporary files older than a minute that a write cut short
// before its rename left behind.
[[nodiscard]] bool writeTableFile(const std::string& path, const Table& table);

} // namespace quintor::engine
