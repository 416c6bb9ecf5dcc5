// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorAdvisor.h"

#include <vector>

// This build's engine library against another build of it, each loaded from
// its file: build times side by side, the tables compared to the last bit,
// and the peak memory of a process that builds the largest table.

// Prints the comparison; false when a library cannot be loaded or a table
// differs. `self` is this program, started again to measure memory.
bool compareLibraries(const char* self, const char* current, const char* other);

// Peak memory in MiB of a fresh process that builds six dice with ten throws
// through the library; negative when that failed.
double largestBuildPeakMiB(const char* self, const char* library);

// The child's part: builds six dice with ten throws through the library and
// prints the process's peak resident memory in KiB. The exit status is 0 on
// success.
int buildLargestAndReportMemory(const char* library);

// The other child's part: one prepare of the rules (dice, rolls, threshold,
// bonus, variant) through the library, after a small one that sets up what
// the library keeps for all rule sets; prints its seconds.
// With `cpus` not 0, on the first that many CPUs the process may use, with a
// thread for each.
int timeOnePrepare(const char* library, const QuintorRules& rules, unsigned cpus);

// 1, 2, 4 and `all`, those up to `all`: the thread counts the bench times.
[[nodiscard]] std::vector<unsigned> timedThreadCounts(unsigned all);

// The arguments that start the children's parts.
inline constexpr const char* kPeakMemoryArgument = "--peak-memory-of";
inline constexpr const char* kTimePrepareArgument = "--time-prepare";
inline constexpr const char* kCoreCountFromMask = CORE_COUNT_FROM_MASK;
