// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <sched.h>

// The calling thread on the first `count` CPUs it may use while this lives,
// as taskset would start a program; set() is false when it has fewer.
class OnCpus {
public:
    explicit OnCpus(int count)
    {
        if (sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        }
        m_set = taken == count && sched_setaffinity(0, sizeof fewer, &fewer) == 0;
    }
    ~OnCpus()
    {
        if (m_set)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OnCpus(const OnCpus&) = delete;
    OnCpus& operator=(const OnCpus&) = delete;

    [[nodiscard]] bool set() const { return m_set; }

private:
    cpu_set_t m_before{};
    bool m_set = false;
};
