// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "Solver.h"

// The rate at which this CPU makes the turn kernels' arithmetic: additions,
// products and maxima of doubles in the kernels' proportions, in registers of
// the kernel's width with nothing to load or store, on `threads` threads at
// once. Operations per second, each lane of a register one operation; 0 when
// the kernel's width has no such loop here.
[[nodiscard]] double arithmeticRate(const quintor::engine::Operations& mix, int registerDoubles, unsigned threads);
