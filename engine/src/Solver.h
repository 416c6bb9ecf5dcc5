// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "EngineRules.h"
#include "TurnValues.h"
#include "Numbers.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quintor::engine {

// The table "Restgewinn": for every state between turns, the expected score
// still to come under optimal play, the bonus included while it is still open.
class Table {
public:
    // Throws std::invalid_argument when the values do not fit the rules.
    Table(const Rules& rules, Numbers values);

    [[nodiscard]] const Rules& rules() const { return m_model.rules(); }
    [[nodiscard]] const TurnModel& model() const { return m_model; }
    [[nodiscard]] const Numbers& values() const { return m_values; }
    // NaN for a state no game reaches.
    [[nodiscard]] double value(unsigned filled, int upperSum) const;
    [[nodiscard]] double startValue() const { return value(0, 0); }
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    TurnModel m_model;
    Numbers m_values;
};

// Solves the game for the rules, backwards from the full sheet, on the
// fastest kernel. The states of one number of filled categories depend only
// on those with one more, so each such layer is shared among `threads`
// threads; every state is computed by the same steps whatever the thread
// count and the kernel, so the result is bit-identical.
// Throws std::invalid_argument for invalid rules and std::bad_alloc.
[[nodiscard]] Table buildTable(const Rules& rules, unsigned threads);

// Feedback for a long build: `report` gets the done fraction after each layer
// (from the thread that called buildTable), and a nonzero `*cancel` stops the
// build within one state group per thread. Another thread sets the flag, so
// it is read only through cancelRequested.
struct BuildControl {
    void (*report)(void* user, double fraction) = nullptr;
    void* user = nullptr;
    const std::int32_t* cancel = nullptr;
    // Gets the threads the build ran on: fewer than asked when the system
    // would not start more.
    unsigned* threadsStarted = nullptr;
};

// An atomic load: the flag belongs to the caller, who stores into it with
// atomic stores from any thread while the build reads it.
[[nodiscard]] inline bool cancelRequested(const std::int32_t* cancel)
{
    return cancel != nullptr && __atomic_load_n(cancel, __ATOMIC_ACQUIRE) != 0;
}

class BuildCancelled : public std::runtime_error {
public:
    BuildCancelled() : std::runtime_error("build cancelled") {}
};

// As above; throws BuildCancelled when cancelled.
[[nodiscard]] Table buildTable(const Rules& rules, unsigned threads, const BuildControl& control);

// As above with a kernel of supportedKernels(); every one gives the same table.
[[nodiscard]] Table buildTable(const Rules& rules, unsigned threads, const BuildControl& control,
                               const TurnKernel& kernel);

// The additions, multiplications and maxima the turn kernels make for the
// rules' table, lane by lane for the states solved (not those copied), each
// with its own free categories: the least arithmetic any build of these
// steps needs, for a benchmark to set its times against.
struct Operations {
    double additions = 0;
    double products = 0;
    double maxima = 0;
    [[nodiscard]] double total() const { return additions + products + maxima; }
};
[[nodiscard]] Operations essentialOperations(const Rules& rules);

} // namespace quintor::engine
