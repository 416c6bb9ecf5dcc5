// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// The engine's figures: table build and read, query time, memory, and a
// strength check that plays whole games exactly as the game asks the engine.
#include "ArithmeticBound.h"
#include "LibraryComparison.h"
#include "QuintorAdvisor.h"
#include "QuintorDLL.h"

#include "Outcomes.h"
#include "Solver.h"
#include "TableFile.h"
#include "ThreadBudget.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

using namespace quintor::engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kGames = 100000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// One board as the game keeps it: the texts of its fields, "-1" when free.
struct Board {
    std::array<std::string, 13> fields;
    std::array<int, 5> dice{};
    std::array<bool, 5> inCup{};
    std::vector<char> buffer = std::vector<char>(32768 + 1);

    Board() { fields.fill("-1"); }

    int ask(int stage)
    {
        const std::string stageText = std::to_string(stage);
        int code = 0;
        for (int i = 4; i >= 0; --i)
            code = code * 10 + dice[i];  // die 1 is the last digit
        const std::string diceText = std::to_string(code);
        std::array<char*, 16> texts{};
        texts[0] = buffer.data();
        for (int c = 0; c < 13; ++c)
            texts[c + 1] = fields[c].data();
        texts[14] = const_cast<char*>(stageText.c_str());
        texts[15] = const_cast<char*>(diceText.c_str());
        return EinzelAbfrage(16, texts.data());
    }

    FaceCounts counts() const
    {
        FaceCounts c{};
        for (int d : dice)
            ++c[d - 1];
        return c;
    }

    int total() const
    {
        int upper = 0, lower = 0;
        for (int c = 0; c < 13; ++c)
            (c < 6 ? upper : lower) += std::atoi(fields[c].c_str());
        return upper + (upper >= 63 ? 35 : 0) + lower;
    }
};

// One game of thirteen turns, three rolls each, queried as the game does.
// Returns -1 when the engine gave an answer the game could not carry out.
int playGame(std::mt19937& random)
{
    Board board;
    std::uniform_int_distribution<int> die(1, 6);
    for (int turn = 0; turn < 13; ++turn) {
        board.inCup.fill(true);
        for (int rolls = 1;; ++rolls) {
            for (int i = 0; i < 5; ++i)
                if (board.inCup[i])
                    board.dice[i] = die(random);
            int stage = rolls;
            int answer = board.ask(stage);
            while (answer > 11110)
                answer = board.ask(++stage);
            if (stage >= 3) {
                if (answer < 1 || answer > 13 || board.fields[answer - 1] != "-1")
                    return -1;
                board.fields[answer - 1] = std::to_string(points(answer - 1, board.counts(), true));
                break;
            }
            board.inCup.fill(true);
            for (; answer > 0; answer /= 10) {
                for (int i = 0; i < 5; ++i) {
                    if (board.inCup[i] && board.dice[i] == answer % 10) {
                        board.inCup[i] = false;
                        break;
                    }
                }
            }
        }
    }
    return board.total();
}

// A sheet some way into a game, with random valid entries.
Board randomBoard(std::mt19937& random)
{
    Board board;
    std::uniform_int_distribution<int> die(1, 6);
    const int entries = static_cast<int>(random() % 13);
    for (int e = 0; e < entries; ++e) {
        int c;
        do
            c = static_cast<int>(random() % 13);
        while (board.fields[c] != "-1");
        for (int& d : board.dice)
            d = die(random);
        board.fields[c] = std::to_string(points(c, board.counts(), true));
    }
    for (int& d : board.dice)
        d = die(random);
    return board;
}

} // namespace

double medianBuildSeconds(const Rules& rules, unsigned cores, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        (void)buildTable(rules, cores);
        times.push_back(seconds(Clock::now() - start));
    }
    return median(times);
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "unknown" : one;
}

// The doubles in one register of the kernel in use.
int registerDoubles(const TurnKernel& kernel)
{
    const std::string name = kernel.name;
    return name == "avx512" ? 8 : name == "avx2" ? 4 : name == "baseline" ? 2 : 1;
}

// The build's time on 1, 2, 4 and all its threads, against the time its
// arithmetic alone would take on as many threads.
void benchThreads(unsigned all)
{
    std::printf("\nthreads (in-process builds, median of 7; load average %s at the start). The bound is the\n"
                "essential operations at the rate of a register-only loop of the kernels' mix on as many threads.\n",
                loadAverage().c_str());
    std::printf("%-34s %7s %9s %8s %10s %8s\n", "rule set", "threads", "time", "speed-up", "bound", "distance");
    const int width = registerDoubles(fastestKernel());
    for (const int dice : {5, 6}) {
        Rules rules;
        rules.diceCount = dice;
        rules.rollsPerTurn = dice == 5 ? 3 : 10;
        const Operations ops = essentialOperations(rules);
        char name[64];
        std::snprintf(name, sizeof name, "%d dice, %d rolls, bonus 35 at 63", dice, rules.rollsPerTurn);
        double one = 0.0;
        for (unsigned n : timedThreadCounts(all)) {
            const double t = medianBuildSeconds(rules, n, 7);
            if (n == 1)
                one = t;
            const double rate = arithmeticRate(ops, width, n);
            const double bound = rate > 0 ? ops.total() / rate : 0.0;
            std::printf("%-34s %7u %8.4fs %8.2f %9.4fs %8.2f\n", name, n, t, one / t, bound,
                        bound > 0 ? t / bound : 0.0);
        }
        std::printf("%-34s essential operations %.3f G: %.3f G additions, %.3f G products, %.3f G maxima\n", "",
                    ops.total() * 1e-9, ops.additions * 1e-9, ops.products * 1e-9, ops.maxima * 1e-9);
    }
    std::printf("\n");
}

// Build time and start value of the table for every dice count at a few roll
// counts under the start bonus; the slowest offered rule set and the largest
// table against their targets.
void benchRuleSets(unsigned cores)
{
    for (int dice = 1; dice <= Rules::kMaxDice; ++dice) {
        for (int rolls : {1, 3, 10}) {
            Rules rules;
            rules.diceCount = dice;
            rules.rollsPerTurn = rolls;
            const auto start = Clock::now();
            const Table table = buildTable(rules, cores);
            std::printf("table for %d dice, %2d rolls: %.3f s, start value %.6f\n", dice, rolls,
                        seconds(Clock::now() - start), table.startValue());
        }
    }
    Rules slowest;
    slowest.diceCount = Rules::kMaxDice;
    slowest.rollsPerTurn = Rules::kMaxRolls;
    std::printf("slowest rule set (6 dice, 10 rolls, bonus at 63): median %.3f s over 3 runs  "
                "[target < 3 s on 2 cores]\n",
                medianBuildSeconds(slowest, cores, 3));
    Rules noBonus = slowest;
    noBonus.bonusPoints = 0;
    std::printf("6 dice, 10 rolls, no bonus: median %.3f s over 5 runs\n", medianBuildSeconds(noBonus, cores, 5));
    double most = 0.0;
    for (int threshold : {63, Rules::kMaxThreshold}) {
        Rules largest;
        largest.diceCount = Rules::kMaxDice;
        largest.rollsPerTurn = 1;
        largest.bonusThreshold = threshold;
        most = std::max(most, buildTable(largest, cores).memoryBytes() / 1048576.0);
    }
    std::printf("largest table in memory (6 dice): %.2f MiB  [target <= 16 MiB]\n", most);
}

// The advisor's interface on the largest rule set: its cached table read
// back, and the choices of six-dice positions with the most keeps.
void benchAdvisor()
{
    const QuintorRules largest{6, 10, 63, 35, 1};
    const QuintorRules small{1, 1, 63, 35, 1};
    if (QuintorPrepare(&largest, nullptr, nullptr, nullptr) != QUINTOR_OK) {
        std::printf("QuintorPrepare failed\n");
        return;
    }
    std::vector<double> reads;
    for (int run = 0; run < 9; ++run) {
        // Another rule set first, so that the next prepare must read its file.
        (void)QuintorPrepare(&small, nullptr, nullptr, nullptr);
        const auto start = Clock::now();
        const int32_t result = QuintorPrepare(&largest, nullptr, nullptr, nullptr);
        reads.push_back(seconds(Clock::now() - start) * 1e3);
        if (result != QUINTOR_OK) {
            std::printf("QuintorPrepare answered %d\n", result);
            return;
        }
    }
    std::printf("QuintorPrepare reading the cached table of 6 dice, 10 rolls: median %.2f ms over %zu runs  "
                "[target < 50 ms]\n",
                median(reads), reads.size());

    std::mt19937 random(7);
    std::uniform_int_distribution<int> face(1, 6);
    for (int rollsLeft : {9, 1, 0}) {
        std::vector<double> times;
        for (int run = 0; run < 2000; ++run) {
            int32_t sheet[QUINTOR_CATEGORIES];
            std::fill(std::begin(sheet), std::end(sheet), -1);
            int32_t dice[6] = {1, 2, 3, 4, 5, 6};  // every face once: the most keeps
            if (run % 2 == 1)
                for (int32_t& d : dice)
                    d = face(random);
            QuintorChoice out[QUINTOR_MAX_CHOICES];
            const auto start = Clock::now();
            const int32_t n = QuintorChoices(&largest, sheet, rollsLeft, dice, 6, out, QUINTOR_MAX_CHOICES, nullptr);
            times.push_back(seconds(Clock::now() - start) * 1e6);
            if (n <= 0) {
                std::printf("QuintorChoices answered %d\n", n);
                return;
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("QuintorChoices for 6 dice, %d rolls left: median %.1f us, 99th percentile %.1f us, "
                    "slowest %.1f us  [target < 5 ms]\n",
                    rollsLeft, times[times.size() / 2], times[times.size() * 99 / 100], times.back());
    }
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == kPeakMemoryArgument)
        return buildLargestAndReportMemory(argv[2]);
    if ((argc == 8 || argc == 9) && std::string(argv[1]) == kTimePrepareArgument) {
        const QuintorRules rules{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                                 std::atoi(argv[7])};
        return timeOnePrepare(argv[2], rules, argc == 9 ? static_cast<unsigned>(std::atoi(argv[8])) : 0u);
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: %s [another build's QuintorDLL.so to compare with]\n", argv[0]);
        return 2;
    }
    const char* const self = "/proc/self/exe";
    if (argc == 2 && !compareLibraries(self, QUINTORDLL_PATH, argv[1]))
        return 1;
    const unsigned cores = buildThreads(BuildUse::Foreground);
    char folder[] = "/tmp/quintor-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string file = std::string(folder) + "/restgewinn.bin";
    setenv(kTableFileVariable, file.c_str(), 1);
    std::printf("threads: %u (the CPUs this process may use; the machine has %u), turn kernel: %s (%d lanes)\n",
                cores, std::thread::hardware_concurrency(), fastestKernel().name, fastestKernel().lanes);
    benchThreads(cores);
    benchRuleSets(cores);
    std::printf("peak memory of a process that builds 6 dice, 10 rolls: %.1f MiB  [target <= 14.1 MiB]\n",
                largestBuildPeakMiB(self, QUINTORDLL_PATH));
    benchAdvisor();

    std::vector<double> writes, writeCpu;
    for (int run = 0; run < 7; ++run) {
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        const int result = WriteRestgewinn();
        writes.push_back(seconds(Clock::now() - start));
        writeCpu.push_back(cpuSeconds() - cpu);
        if (result != 0) {
            std::printf("WriteRestgewinn answered %d\n", result);
            return 1;
        }
    }
    std::printf("WriteRestgewinn (build and write): median %.3f s wall, %.2f cores busy, "
                "min %.3f s, max %.3f s over %zu runs  [target < 0.5 s]\n",
                median(writes), median(writeCpu) / median(writes),
                *std::min_element(writes.begin(), writes.end()),
                *std::max_element(writes.begin(), writes.end()), writes.size());

    std::vector<double> reads;
    for (int run = 0; run < 21; ++run) {
        const auto start = Clock::now();
        const int result = ReadRestgewinn();
        reads.push_back(seconds(Clock::now() - start));
        if (result != 0) {
            std::printf("ReadRestgewinn answered %d\n", result);
            return 1;
        }
    }
    std::printf("ReadRestgewinn: median %.2f ms over %zu runs, file %.2f MiB  [target < 30 ms]\n",
                median(reads) * 1e3, reads.size(),
                std::filesystem::file_size(file) / 1048576.0);

    std::mt19937 random(1);
    for (int stage = 1; stage <= 3; ++stage) {
        std::vector<double> times;
        for (int q = 0; q < 20000; ++q) {
            Board board = randomBoard(random);
            const auto start = Clock::now();
            const int answer = board.ask(stage);
            times.push_back(seconds(Clock::now() - start));
            if (answer < 0) {
                std::printf("EinzelAbfrage gave no answer\n");
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("EinzelAbfrage at stage %d: median %.1f us, 99th percentile %.1f us%s\n", stage,
                    median(times) * 1e6, times[times.size() * 99 / 100] * 1e6,
                    stage == 1 ? "  [target < 50 us]" : "");
    }

    const Table table = buildTable(Rules{}, cores);
    Rules without;
    without.fiveEqualIsFullHouse = false;
    const double startWithout = buildTable(without, cores).startValue();
    std::printf("table in memory: %.2f MiB (%zu numbers)  [target <= 4 MiB]\n",
                table.memoryBytes() / 1048576.0, table.values().size());
    std::printf("start value: %.6f (published optimum 245.9047); five equal not Full House: "
                "%.6f (published 245.8708)\n",
                table.startValue(), startWithout);

    // Games split over the cores, each with its own fair dice.
    const unsigned workers = cores;
    std::vector<double> sum(workers), squares(workers);
    std::vector<int> illegal(workers);
    const auto start = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (unsigned w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                std::mt19937 dice(1000 + w);
                for (int g = static_cast<int>(w); g < kGames; g += static_cast<int>(workers)) {
                    const int score = playGame(dice);
                    if (score < 0) {
                        ++illegal[w];
                        continue;
                    }
                    sum[w] += score;
                    squares[w] += double(score) * score;
                }
            });
        }
    }
    const double elapsed = seconds(Clock::now() - start);
    double total = 0, totalSquares = 0;
    int bad = 0;
    for (unsigned w = 0; w < workers; ++w) {
        total += sum[w];
        totalSquares += squares[w];
        bad += illegal[w];
    }
    const int played = kGames - bad;
    const double mean = total / played;
    const double deviation = std::sqrt((totalSquares / played - mean * mean) * played / (played - 1));
    const double error = deviation / std::sqrt(double(played));
    std::printf("simulation: %d games through the three functions in %.1f s: mean %.4f, standard "
                "error %.4f, start value %.4f, difference %.2f standard errors  [within 3]\n",
                played, elapsed, mean, error, table.startValue(),
                (mean - table.startValue()) / error);
    if (bad > 0)
        std::printf("games stopped by an answer the game cannot carry out: %d\n", bad);

    std::filesystem::remove_all(folder);
    return 0;
}
