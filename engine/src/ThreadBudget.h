// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <string>
#include <string_view>

namespace quintor::engine {

// How many threads a table build runs on: as many CPUs as the calling thread
// may use at once, which is the smaller of its CPU affinity and the CPU quota
// of its control groups, capped by QUINTOR_THREADS. A machine's core count
// says nothing of this under taskset, a quota or a container of two cores on
// a large host. Asked again for each build: the limits may change while the
// process runs. A background build leaves one CPU to the caller's window,
// unless QUINTOR_THREADS names the count.
inline constexpr const char* kThreadsVariable = "QUINTOR_THREADS";

enum class BuildUse {
    Foreground,  // the caller waits for the table: every usable CPU
    Background,  // the caller's window goes on meanwhile: one usable CPU is left to it
};

[[nodiscard]] unsigned buildThreads(BuildUse use);

// The parts, each 0 where it sets no limit.
[[nodiscard]] unsigned affinityCpus();
// The control groups named in `ownGroups` (the text of /proc/self/cgroup)
// under the mounts in `mounts` (the text of /proc/self/mountinfo), their
// files read below `root` ("" for the real system): the least quota of the
// process's group and those above it, in whole CPUs rounded up. Version 2
// (cpu.max) and version 1 (cpu.cfs_quota_us over cpu.cfs_period_us) alike.
[[nodiscard]] unsigned cgroupCpuQuota(std::string_view ownGroups, std::string_view mounts,
                                      const std::string& root);
[[nodiscard]] unsigned cgroupCpuQuota();
// A positive whole number, nothing else; 0 for no text, an empty one or any other.
[[nodiscard]] unsigned threadsCap(const char* text);

} // namespace quintor::engine
