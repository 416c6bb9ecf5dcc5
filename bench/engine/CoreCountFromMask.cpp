// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Preloaded into the bench's children: an older build of the engine library
// takes the machine's core count (std::thread::hardware_concurrency) for its
// threads whatever CPUs the process may use. In a child pinned to n CPUs this
// answers n instead, so that the two builds are timed on as many threads.
#include <sched.h>

extern "C" unsigned coresOfMask() noexcept __asm__("_ZNSt6thread20hardware_concurrencyEv");

extern "C" __attribute__((visibility("default"))) unsigned coresOfMask() noexcept
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1;
}
