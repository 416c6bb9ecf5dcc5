// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "ThreadBudget.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace quintor::engine {

namespace {

constexpr unsigned kMostThreads = 1u << 20;

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool contains(const std::vector<std::string_view>& items, std::string_view item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Mount points write a space, tab, newline or backslash as three octal digits.
std::string unescape(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()
            && std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                           [](char c) { return c >= '0' && c <= '7'; })) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Plain reads: the files are small, and streams would bring their locale
// machinery into the memory of a process that uses them nowhere else.
std::string readFile(const char* path, std::size_t most)
{
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (ssize_t n; text.size() < most && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// The first line of a control group's file.
std::string readSmallFile(const std::string& path)
{
    std::string text = readFile(path.c_str(), 256);
    text.erase(std::min(text.find('\n'), text.size()));
    return text;
}

// A whole number of digits alone, or nothing.
bool toNumber(std::string_view text, std::uint64_t& out)
{
    if (text.empty() || text.size() > 18)
        return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

unsigned wholeCpus(std::uint64_t quota, std::uint64_t period)
{
    if (period == 0)
        return 0;
    const std::uint64_t cpus = (quota + period - 1) / period;
    return static_cast<unsigned>(std::clamp<std::uint64_t>(cpus, 1, kMostThreads));
}

// The quota set in one group's folder, 0 for none.
unsigned quotaIn(const std::string& folder, bool version2)
{
    std::uint64_t quota = 0;
    std::uint64_t period = 0;
    if (version2) {
        // "max 100000" or "<quota> <period>"
        const std::string text = readSmallFile(folder + "/cpu.max");
        const auto parts = split(text, ' ');
        if (parts.size() != 2 || !toNumber(parts[0], quota) || !toNumber(parts[1], period))
            return 0;
    } else {
        // -1 for none.
        if (!toNumber(readSmallFile(folder + "/cpu.cfs_quota_us"), quota)
            || !toNumber(readSmallFile(folder + "/cpu.cfs_period_us"), period))
            return 0;
    }
    return wholeCpus(quota, period);
}

struct Mount {
    std::string root;   // the folder of the hierarchy mounted
    std::string point;  // where
};

// The mount of the unified hierarchy, or of the version 1 one with the cpu controller.
bool findMount(std::string_view mounts, bool version2, Mount& out)
{
    for (std::string_view line : split(mounts, '\n')) {
        const auto fields = split(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4)
            continue;
        const std::string_view type = dash[1];
        const bool match = version2 ? type == "cgroup2" : type == "cgroup" && contains(split(dash[3], ','), "cpu");
        if (match) {
            out = {unescape(fields[3]), unescape(fields[4])};
            return true;
        }
    }
    return false;
}

// The least quota from the group's folder up to its mount point.
unsigned quotaUpTo(const Mount& mount, std::string_view group, bool version2, const std::string& root)
{
    std::string relative(group);
    if (mount.root != "/") {
        if (relative.rfind(mount.root, 0) == 0)
            relative.erase(0, mount.root.size());
        else
            relative.clear();  // outside what is mounted: only the mount's own limit can be read
    }
    while (!relative.empty() && relative.back() == '/')
        relative.pop_back();
    unsigned least = 0;
    for (;;) {
        const unsigned here = quotaIn(root + mount.point + relative, version2);
        if (here != 0)
            least = least == 0 ? here : std::min(least, here);
        if (relative.empty())
            return least;
        relative.erase(relative.rfind('/'));
    }
}

unsigned fewest(unsigned a, unsigned b)
{
    if (a == 0)
        return b;
    return b == 0 ? a : std::min(a, b);
}

} // namespace

unsigned affinityCpus()
{
    for (int cpus = 1024; cpus <= static_cast<int>(kMostThreads); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            return 0;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const bool got = sched_getaffinity(0, size, set) == 0;
        const int error = errno;
        const int count = got ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got)
            return static_cast<unsigned>(count);
        if (error != EINVAL)  // EINVAL: the kernel's mask is larger
            return 0;
    }
    return 0;
}

unsigned cgroupCpuQuota(std::string_view ownGroups, std::string_view mounts, const std::string& root)
{
    unsigned least = 0;
    for (std::string_view line : split(ownGroups, '\n')) {
        // "<id>:<controllers>:<path>"; version 2 has id 0 and no controllers.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view group = line.substr(second + 1);
        const bool version2 = id == "0" && controllers.empty();
        if (!version2 && !contains(split(controllers, ','), "cpu"))
            continue;
        Mount mount;
        if (findMount(mounts, version2, mount))
            least = fewest(least, quotaUpTo(mount, group, version2, root));
    }
    return least;
}

unsigned cgroupCpuQuota()
{
    constexpr std::size_t kMost = 1 << 20;
    return cgroupCpuQuota(readFile("/proc/self/cgroup", kMost), readFile("/proc/self/mountinfo", kMost), "");
}

unsigned threadsCap(const char* text)
{
    std::uint64_t n = 0;
    if (text == nullptr || !toNumber(text, n) || n == 0)
        return 0;
    return static_cast<unsigned>(std::min<std::uint64_t>(n, kMostThreads));
}

unsigned buildThreads(BuildUse use)
{
    unsigned usable = affinityCpus();
    if (usable == 0)
        usable = std::max(1u, std::thread::hardware_concurrency());
    usable = fewest(usable, cgroupCpuQuota());
    // A count the user chose stands for the window's share too.
    if (const unsigned cap = threadsCap(std::getenv(kThreadsVariable)); cap != 0)
        return std::min(usable, cap);
    return use == BuildUse::Background && usable > 1 ? usable - 1 : usable;
}

} // namespace quintor::engine
