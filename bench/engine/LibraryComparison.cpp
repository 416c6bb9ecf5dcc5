// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "LibraryComparison.h"

#include "QuintorAdvisor.h"

#include "TableFile.h"
#include "ThreadBudget.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using quintor::engine::kTableFileVariable;
using quintor::engine::ruleTableFilePath;
namespace fs = std::filesystem;

// A small rule set that no comparison times.
constexpr QuintorRules kTiny{1, 2, 63, 35, 1};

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

// Where a library puts its table files. For the timings and the memory, a
// path below a plain file: no file is read or written, and every prepare
// builds (and encodes the table, as it would for its file).
void useTableFile(const std::string& table) { setenv(kTableFileVariable, table.c_str(), 1); }

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "quintor-compare-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A table path that no library can write or read.
    [[nodiscard]] std::string noFiles() const
    {
        std::ofstream(path / "blocker");
        return (path / "blocker" / "restgewinn.bin").string();
    }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return -1.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Starts this program again with the arguments and reads the number it
// prints; `preload` (may be empty) is loaded before everything else.
std::optional<double> childNumber(const char* self, std::vector<std::string> args, const std::string& preload = {})
{
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v)
        if (preload.empty() || std::string_view(*v).substr(0, 11) != "LD_PRELOAD=")
            variables.emplace_back(*v);
    if (!preload.empty())
        variables.push_back("LD_PRELOAD=" + preload);
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), self);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || text.empty())
        return std::nullopt;
    return std::atof(text.c_str());
}

std::vector<std::string> rulesArguments(const QuintorRules& r)
{
    return {std::to_string(r.dice_count), std::to_string(r.rolls_per_turn), std::to_string(r.bonus_threshold),
            std::to_string(r.bonus_points), std::to_string(r.five_equal_is_full_house)};
}

// Seconds of one prepare in a fresh process, as the game builds a table; on
// the first `cpus` CPUs this process may use when not 0.
std::optional<double> timeInChild(const char* self, const std::string& library, const QuintorRules& rules,
                                  unsigned cpus)
{
    std::vector<std::string> args{kTimePrepareArgument, library};
    for (std::string& a : rulesArguments(rules))
        args.push_back(std::move(a));
    if (cpus == 0)
        return childNumber(self, std::move(args));
    args.push_back(std::to_string(cpus));
    return childNumber(self, std::move(args), kCoreCountFromMask);
}

struct Medians {
    double now = -1.0;
    double before = -1.0;
    int failed = 0;
};

// Alternating builds by the two libraries, each in a process of its own.
Medians timeBoth(const char* self, const std::string& current, const std::string& other, const QuintorRules& rules,
                 int runs, unsigned cpus = 0)
{
    std::vector<double> now, before;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        const auto b = timeInChild(self, other, rules, cpus);
        const auto a = timeInChild(self, current, rules, cpus);
        failed += !a + !b;
        if (b)
            before.push_back(*b);
        if (a)
            now.push_back(*a);
    }
    return {median(now), median(before), failed};
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string rulesText(const QuintorRules& r)
{
    return std::to_string(r.dice_count) + " dice, " + std::to_string(r.rolls_per_turn) + " rolls, bonus "
        + std::to_string(r.bonus_points) + " at " + std::to_string(r.bonus_threshold)
        + (r.five_equal_is_full_house ? "" : ", no variant");
}

// Both libraries write the rule set's table file into folders of their own;
// the files must agree to the byte.
enum class Values { Identical, Different, Failed };
Values compareValues(Library& current, Library& other, const fs::path& folder, const QuintorRules& rules)
{
    const std::string name = fs::path(ruleTableFilePath({rules.bonus_threshold, rules.bonus_points,
                                                         rules.five_equal_is_full_house != 0, rules.dice_count,
                                                         rules.rolls_per_turn}))
                                 .filename()
                                 .string();
    int results[2];
    Library* libraries[2] = {&current, &other};
    for (int i = 0; i < 2; ++i) {
        const fs::path own = folder / (i == 0 ? "current" : "other");
        fs::create_directories(own);
        useTableFile((own / "restgewinn.bin").string());
        results[i] = libraries[i]->prepare(&rules, nullptr, nullptr, nullptr);
    }
    if (results[0] != QUINTOR_OK || results[1] != QUINTOR_OK)
        return Values::Failed;
    const std::string a = readAll(folder / "current" / name);
    const std::string b = readAll(folder / "other" / name);
    if (a.empty() || b.empty())
        return Values::Failed;
    return a == b ? Values::Identical : Values::Different;
}

const char* valuesText(Values v)
{
    switch (v) {
    case Values::Identical: return "identical to the bit";
    case Values::Different: return "DIFFERENT";
    case Values::Failed: return "NOT BUILT";
    }
    return "";
}

bool sameFile(const char* a, const char* b)
{
    struct stat sa {};
    struct stat sb {};
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<Library> loadFreshly(const char* path)
{
    Library library{path};
    if (!library.load())
        return std::nullopt;
    return library;
}

} // namespace

std::vector<unsigned> timedThreadCounts(unsigned all)
{
    std::vector<unsigned> counts{1, 2, 4, all};
    counts.erase(std::remove_if(counts.begin(), counts.end(), [all](unsigned n) { return n > all; }), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

double largestBuildPeakMiB(const char* self, const char* library)
{
    const auto kib = childNumber(self, {kPeakMemoryArgument, library});
    return kib ? *kib / 1024.0 : -1.0;
}

int buildLargestAndReportMemory(const char* path)
{
    const TempFolder folder;
    useTableFile(folder.noFiles());
    Library library{path};
    const QuintorRules largest{6, 10, 63, 35, 1};
    if (!library.load() || library.prepare(&largest, nullptr, nullptr, nullptr) != QUINTOR_OK)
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

int timeOnePrepare(const char* path, const QuintorRules& rules, unsigned cpus)
{
    if (cpus > 0) {
        // As taskset would start it, and with as many threads for either library.
        cpu_set_t allowed;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return 1;
        unsigned taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
            if (CPU_ISSET(cpu, &allowed) && ++taken)
                CPU_SET(cpu, &fewer);
        if (taken < cpus || sched_setaffinity(0, sizeof fewer, &fewer) != 0)
            return 1;
        setenv(quintor::engine::kThreadsVariable, std::to_string(cpus).c_str(), 1);
    }
    const TempFolder folder;
    useTableFile(folder.noFiles());
    Library library{path};
    // What a library sets up once for all rule sets is not the build's.
    if (!library.load() || library.prepare(&kTiny, nullptr, nullptr, nullptr) != QUINTOR_OK)
        return 1;
    const auto start = Clock::now();
    if (library.prepare(&rules, nullptr, nullptr, nullptr) != QUINTOR_OK)
        return 1;
    std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

bool compareLibraries(const char* self, const char* currentPath, const char* otherPath)
{
    if (sameFile(currentPath, otherPath)) {
        std::printf("%s is this build's own library: nothing to compare\n", otherPath);
        return false;
    }
    auto current = loadFreshly(currentPath);
    auto other = loadFreshly(otherPath);
    const TempFolder folder;
    if (!current || !other || folder.path.empty())
        return false;
    const std::string cur = currentPath;
    const std::string oth = otherPath;

    // The advisor's build leaves a CPU to the window; an older library took
    // them all. The comparison gives this one all of them too.
    const unsigned all = quintor::engine::buildThreads(quintor::engine::BuildUse::Foreground);
    if (std::getenv(quintor::engine::kThreadsVariable) == nullptr)
        setenv(quintor::engine::kThreadsVariable, std::to_string(all).c_str(), 1);
    std::printf("this library:    %s\nagainst library: %s\n", currentPath, otherPath);
    std::printf("Both build on %s threads (QUINTOR_THREADS for this one; an older one takes the core count).\n",
                std::getenv(quintor::engine::kThreadsVariable));
    std::printf("Times are QuintorPrepare building a table in a fresh process (and encoding it for its file),\n"
                "medians of alternating runs; values are the two table files compared byte for byte.\n\n");
    std::printf("%-36s %10s %10s %7s  %s\n", "rule set (median of 3)", "before", "now", "ratio", "values");
    bool good = true;
    int failedRuns = 0;
    for (int dice = 1; dice <= 6; ++dice) {
        for (int rolls : {1, 3, 10}) {
            const QuintorRules rules{dice, rolls, 63, 35, 1};
            const Values values = compareValues(*current, *other, folder.path, rules);
            good = good && values == Values::Identical;
            const Medians m = timeBoth(self, cur, oth, rules, 3);
            failedRuns += m.failed;
            std::printf("%-36s %9.3fs %9.3fs %7.2f  %s\n", rulesText(rules).c_str(), m.before, m.now,
                        m.now / m.before, valuesText(values));
        }
    }

    // Where the alike upper sums matter most: no bonus, low and high
    // thresholds, and the other Full House rule.
    int compared = 0;
    int identical = 0;
    for (int dice = 1; dice <= 6; ++dice) {
        for (const QuintorRules rules : {QuintorRules{dice, 3, 63, 0, 1}, QuintorRules{dice, 3, 14, 35, 0},
                                         QuintorRules{dice, 2, 126, 100, 1}, QuintorRules{dice, 10, 40, 50, 0}}) {
            const Values values = compareValues(*current, *other, folder.path, rules);
            ++compared;
            identical += values == Values::Identical;
            if (values != Values::Identical)
                std::printf("%-36s %s\n", rulesText(rules).c_str(), valuesText(values));
        }
    }
    good = good && identical == compared;
    std::printf("also compared: %d rule sets (no bonus; threshold 14 and 40 without the Full House variant; "
                "126), %d identical to the bit\n",
                compared, identical);

    std::printf("\n%-36s %10s %10s %7s  %s\n", "targets (median of 7)", "before", "now", "ratio", "target");
    struct Target {
        QuintorRules rules;
        double ratio;
    };
    for (const Target& t : {Target{{5, 3, 63, 35, 1}, 0.5}, Target{{6, 10, 63, 35, 1}, 0.5},
                            Target{{6, 10, 63, 0, 1}, 0.1}}) {
        const Medians m = timeBoth(self, cur, oth, t.rules, 7);
        failedRuns += m.failed;
        std::printf("%-36s %9.3fs %9.3fs %7.2f  [at most %.1f]\n", rulesText(t.rules).c_str(), m.before, m.now,
                    m.now / m.before, t.ratio);
    }
    std::printf("\n%-36s %7s %10s %10s %7s %8s %8s\n", "on n CPUs (median of 7)", "n", "before", "now", "ratio",
                "speed-up", "before");
    for (const QuintorRules rules : {QuintorRules{5, 3, 63, 35, 1}, QuintorRules{6, 10, 63, 35, 1}}) {
        double oneNow = 0.0;
        double oneBefore = 0.0;
        for (const unsigned cpus : timedThreadCounts(all)) {
            const Medians m = timeBoth(self, cur, oth, rules, 7, cpus);
            failedRuns += m.failed;
            if (cpus == 1) {
                oneNow = m.now;
                oneBefore = m.before;
            }
            std::printf("%-36s %7u %9.3fs %9.3fs %7.2f %8.2f %8.2f\n", rulesText(rules).c_str(), cpus, m.before,
                        m.now, m.now / m.before, oneNow / m.now, oneBefore / m.before);
        }
    }
    std::printf("(each process pinned to its first n CPUs, both libraries on n threads; speed-up over one CPU)\n");
    std::vector<double> memoryNow, memoryBefore;
    // The high-water mark varies by a few hundred KiB with the threads' timing.
    constexpr int kMemoryRuns = 7;
    for (int run = 0; run < kMemoryRuns; ++run) {
        if (const double mib = largestBuildPeakMiB(self, otherPath); mib > 0)
            memoryBefore.push_back(mib);
        if (const double mib = largestBuildPeakMiB(self, currentPath); mib > 0)
            memoryNow.push_back(mib);
    }
    std::printf("%-36s %7.2fMiB %6.2fMiB %7.2f  [at most 1]\n", "peak memory, 6/10 (median of 7)",
                median(memoryBefore), median(memoryNow), median(memoryNow) / median(memoryBefore));
    if (failedRuns > 0 || memoryNow.size() < kMemoryRuns || memoryBefore.size() < kMemoryRuns) {
        std::printf("runs that failed and are left out: %d\n",
                    failedRuns + 2 * kMemoryRuns - static_cast<int>(memoryNow.size() + memoryBefore.size()));
        good = false;
    }
    std::printf("\n");
    return good;
}
