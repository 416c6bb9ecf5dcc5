// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "LibraryComparison.h"

#include "QuintorAdvisor.h"

#include "TableFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using quintor::engine::kTableFileVariable;
using quintor::engine::ruleTableFilePath;
namespace fs = std::filesystem;

struct Library {
    std::string path;
    void* handle = nullptr;
    QuintorPrepareFunction prepare = nullptr;

    bool load()
    {
        // Local, so that each library keeps its own functions.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
            prepare = reinterpret_cast<QuintorPrepareFunction>(dlsym(handle, "QuintorPrepare"));
        if (prepare == nullptr) {
            std::printf("cannot load %s: %s\n", path.c_str(), handle == nullptr ? dlerror() : "no QuintorPrepare");
            return false;
        }
        return true;
    }
};

// Where the libraries put their table files: a folder of their own each for
// the comparison of values, and a path whose folder is a plain file for the
// timings, so that no file is read or written and every prepare builds.
void useTableFolder(const std::string& table) { setenv(kTableFileVariable, table.c_str(), 1); }

constexpr QuintorRules kTiny{1, 1, 63, 35, 1};

// One build: another rule set first, as a prepare of the rules just prepared
// builds nothing.
double timeBuild(const Library& library, const QuintorRules& rules)
{
    (void)library.prepare(&kTiny, nullptr, nullptr, nullptr);
    const auto start = Clock::now();
    const int32_t result = library.prepare(&rules, nullptr, nullptr, nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result == QUINTOR_OK ? seconds : -1.0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Medians of alternating builds by the two libraries.
std::pair<double, double> timeBoth(const Library& current, const Library& other, const QuintorRules& rules, int runs)
{
    std::vector<double> a, b;
    for (int run = 0; run < runs; ++run) {
        b.push_back(timeBuild(other, rules));
        a.push_back(timeBuild(current, rules));
    }
    return {median(a), median(b)};
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string rulesText(const QuintorRules& r)
{
    return std::to_string(r.dice_count) + " dice, " + std::to_string(r.rolls_per_turn) + " rolls, bonus "
        + std::to_string(r.bonus_points) + " at " + std::to_string(r.bonus_threshold);
}

} // namespace

double largestBuildPeakMiB(const char* self, const char* library)
{
    const char* argv[] = {self, kPeakMemoryArgument, library, nullptr};
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::atof(text.c_str()) / 1024.0;
}

int buildLargestAndReportMemory(const char* path)
{
    const fs::path folder = fs::temp_directory_path() / ("quintor-bench-memory-" + std::to_string(getpid()));
    fs::create_directories(folder);
    { std::ofstream(folder / "blocker"); }
    useTableFolder((folder / "blocker" / "restgewinn.bin").string());
    Library library{path};
    const QuintorRules largest{6, 10, 63, 35, 1};
    const bool built = library.load() && library.prepare(&largest, nullptr, nullptr, nullptr) == QUINTOR_OK;
    fs::remove_all(folder);
    if (!built)
        return 1;
    // The high-water mark of this program's own memory: the resource usage
    // would also count the parent's, which this process shared until its exec.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("%ld\n", std::atol(line.c_str() + 6));
            return 0;
        }
    }
    return 1;
}

bool compareLibraries(const char* self, const char* currentPath, const char* otherPath)
{
    Library current{currentPath};
    Library other{otherPath};
    if (!current.load() || !other.load())
        return false;
    char pattern[] = "/tmp/quintor-compare-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return false;
    const fs::path folder = pattern;
    fs::create_directories(folder / "current");
    fs::create_directories(folder / "other");
    { std::ofstream(folder / "blocker"); }
    const std::string noFiles = (folder / "blocker" / "restgewinn.bin").string();

    std::printf("this library:    %s\nagainst library: %s\n", currentPath, otherPath);
    std::printf("%-34s %10s %10s %7s  %s\n", "table build (median)", "before", "now", "ratio", "values");
    bool same = true;
    for (int dice = 1; dice <= 6; ++dice) {
        for (int rolls : {1, 3, 10}) {
            const QuintorRules rules{dice, rolls, 63, 35, 1};
            const std::string name = ruleTableFilePath(
                {rules.bonus_threshold, rules.bonus_points, true, rules.dice_count, rules.rolls_per_turn});
            const std::string file = fs::path(name).filename().string();
            useTableFolder((folder / "current" / "restgewinn.bin").string());
            (void)current.prepare(&rules, nullptr, nullptr, nullptr);
            useTableFolder((folder / "other" / "restgewinn.bin").string());
            (void)other.prepare(&rules, nullptr, nullptr, nullptr);
            const std::string a = readAll((folder / "current" / file).string());
            const std::string b = readAll((folder / "other" / file).string());
            const bool identical = !a.empty() && a == b;
            same = same && identical;
            useTableFolder(noFiles);
            const auto [now, before] = timeBoth(current, other, rules, 3);
            std::printf("%-34s %9.3fs %9.3fs %7.2f  %s\n", rulesText(rules).c_str(), before, now, now / before,
                        identical ? "identical to the bit" : "DIFFERENT");
        }
    }

    useTableFolder(noFiles);
    std::printf("\n%-34s %10s %10s %7s  %s\n", "targets (median of 7)", "before", "now", "ratio", "target");
    struct Target {
        QuintorRules rules;
        double ratio;
    };
    for (const Target& t : {Target{{5, 3, 63, 35, 1}, 0.5}, Target{{6, 10, 63, 35, 1}, 0.5},
                            Target{{6, 10, 63, 0, 1}, 0.1}}) {
        const auto [now, before] = timeBoth(current, other, t.rules, 7);
        std::printf("%-34s %9.3fs %9.3fs %7.2f  [at most %.1f]\n", rulesText(t.rules).c_str(), before, now,
                    now / before, t.ratio);
    }
    std::vector<double> memoryNow, memoryBefore;
    for (int run = 0; run < 3; ++run) {
        memoryBefore.push_back(largestBuildPeakMiB(self, otherPath));
        memoryNow.push_back(largestBuildPeakMiB(self, currentPath));
    }
    std::printf("%-34s %8.1fMiB %8.1fMiB %7.2f  [at most 1]\n", "peak memory, 6 dice, 10 rolls",
                median(memoryBefore), median(memoryNow), median(memoryNow) / median(memoryBefore));
    fs::remove_all(folder);
    return same;
}
