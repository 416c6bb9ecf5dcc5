// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The strength of "Pi mal Daumen": whole games without a window, played
// through the decision the board uses, and beside it the expected-value
// library when it is built, in the same games and with the same scoring.
#include "core/Categories.h"
#include "core/Dice.h"
#include "core/GameRules.h"
#include "core/PiMalDaumen.h"
#include "core/RollTable.h"
#include "core/ScoreSheet.h"

#include "QuintorDLL.h"
#include "TableFile.h"

#include <filesystem>
#include <string>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGames = 100000;
// Each chunk of games has its own fixed seed and the sums are integers, so
// the figures are the same whatever the number of cores.
constexpr int kChunks = 100;
constexpr int kGamesPerChunk = kGames / kChunks;
constexpr std::uint64_t kSeed = 2026;

struct Tally {
    long long games = 0;
    long long sum = 0;
    long long squares = 0;
    long long emptyCupRolls = 0;  // rolls with every die on the table and no entry made
    long long stopped = 0;        // games the board could not carry on

    void add(const Tally& o)
    {
        games += o.games;
        sum += o.sum;
        squares += o.squares;
        emptyCupRolls += o.emptyCupRolls;
        stopped += o.stopped;
    }
    double mean() const { return double(sum) / double(games); }
    double standardError() const
    {
        const double n = double(games);
        const double variance = (double(squares) - double(sum) * double(sum) / n) / (n - 1);
        return std::sqrt(variance / n);
    }
};

// One game on one board, as the computer's board plays it: roll, let the
// engine arrange the dice or enter, and roll again until it enters. The faces
// are drawn only where the board would read its roll table, which gives the
// same fair dice with far fewer draws. Returns -1 when the board could not go on.
template <class Engine>
int playGame(Engine& engine, const TGameRules& rules, DiceRandom& random, Tally& tally)
{
    const int n = rules.DiceCount;
    PiMalDaumenView view;
    std::array<int, kCategoryCount> points{};
    for (int turn = 0; turn < 13; ++turn) {
        view.rollsThisTurn = 0;
        for (;;) {
            if (view.rollsThisTurn == 0)
                std::fill(view.inCup.begin(), view.inCup.begin() + n, true);
            // With every die on the table the computer's board still counts
            // the roll but throws nothing. "Pi mal Daumen" never gets here:
            // keeping every die enters at once.
            bool thrown = false;
            for (int i = 0; i < n; ++i)
                if (view.inCup[i]) {
                    view.faces[i] = random.nextFace();
                    thrown = true;
                }
            if (!thrown)
                ++tally.emptyCupRolls;
            ++view.rollsThisTurn;

            const PiMalDaumenMove move = engine(view, rules);
            if (move.onTable)
                for (int i = 0; i < n; ++i)
                    view.inCup[i] = !(*move.onTable)[i];
            if (move.entry) {
                const int c = index(*move.entry);
                if (!view.sheet[c].free)
                    return -1;
                const DiceCounts dice(std::span<const int>(view.faces.data(), size_t(n)));
                points[c] = categoryPoints(*move.entry, dice, rules.QuintorIsFullHouse);
                view.sheet[c] = {false, points[c]};
                break;
            }
            if (view.rollsThisTurn >= rules.RollsPerTurn)
                return -1;  // no entry and no roll left: the turn cannot end
        }
    }
    return computeSums(points, rules).total;
}

// Plays kGames games on every core; makeEngine() gives each worker its own engine.
template <class MakeEngine>
Tally playGames(const TGameRules& rules, unsigned workers, MakeEngine makeEngine)
{
    std::vector<Tally> chunks(kChunks);
    std::atomic<int> next{0};
    {
        std::vector<std::jthread> threads;
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back([&] {
                auto engine = makeEngine();
                for (int chunk = next++; chunk < kChunks; chunk = next++) {
                    DiceRandom random(kSeed + std::uint64_t(chunk));
                    Tally& tally = chunks[chunk];
                    for (int g = 0; g < kGamesPerChunk; ++g) {
                        const int score = playGame(engine, rules, random, tally);
                        if (score < 0) {
                            ++tally.stopped;
                            continue;
                        }
                        ++tally.games;
                        tally.sum += score;
                        tally.squares += static_cast<long long>(score) * score;
                    }
                }
            });
    }
    Tally total;
    for (const Tally& t : chunks)
        total.add(t);
    return total;
}

void report(const char* label, const Tally& t, double seconds)
{
    std::printf("  %-34s mean %7.2f, standard error %.2f  (%lld games, %.1f s)\n", label, t.mean(),
                t.standardError(), t.games, seconds);
    if (t.stopped > 0)
        std::printf("    games stopped, the board could not go on: %lld\n", t.stopped);
    if (t.emptyCupRolls > 0)
        std::printf("    rolls with every die on the table and no entry: %lld\n", t.emptyCupRolls);
}

// The library asked as the game asks it: the query texts, a keep-all answer
// asked again one stage higher, and the answer turned into kept dice or an entry.
class LibraryEngine {
public:
    PiMalDaumenMove operator()(const PiMalDaumenView& view, const TGameRules& rules)
    {
        for (int c = 0; c < kCategoryCount; ++c) {
            const auto& field = view.sheet[c];
            m_fields[c] = field.free ? "-1" : std::to_string(field.number.value_or(0));
        }
        int stage = std::max(1, view.rollsThisTurn + 3 - rules.RollsPerTurn);
        int code = 0;
        for (int i = 4; i >= 0; --i)
            code = code * 10 + view.faces[i];  // die 1 is the last digit
        const std::string diceText = std::to_string(code);

        std::string stageText = std::to_string(stage);
        std::array<char*, 16> texts{};
        texts[0] = m_buffer.data();
        for (int c = 0; c < kCategoryCount; ++c)
            texts[c + 1] = m_fields[c].data();
        texts[14] = stageText.data();
        texts[15] = const_cast<char*>(diceText.c_str());
        int answer = EinzelAbfrage(16, texts.data());
        while (answer > 11110) {
            stageText = std::to_string(++stage);
            texts[14] = stageText.data();
            answer = EinzelAbfrage(16, texts.data());
        }

        PiMalDaumenMove move;
        if (stage >= 3) {
            if (answer >= 1 && answer <= kCategoryCount)
                move.entry = kAllCategories[answer - 1];
            return move;
        }
        std::array<bool, 6> onTable{};
        for (; answer > 0; answer /= 10)
            for (int i = 0; i < rules.DiceCount; ++i)
                if (!onTable[i] && view.faces[i] == answer % 10) {
                    onTable[i] = true;
                    break;
                }
        move.onTable = onTable;
        return move;
    }

private:
    std::array<std::string, kCategoryCount> m_fields;
    std::vector<char> m_buffer = std::vector<char>(32768 + 1);
};

} // namespace

int main()
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("cores: %u\n", cores);

    const auto pimalDaumen = [] {
        return [](const PiMalDaumenView& view, const TGameRules& rules) { return decidePiMalDaumen(view, rules); };
    };
    const TGameRules start;
    std::printf("\"Pi mal Daumen\", %d rolls per turn, bonus %d from %d:\n", start.RollsPerTurn, start.BonusPoints,
                start.BonusThreshold);
    Tally atStart;
    for (int dice : {5, 1, 3, 6}) {
        TGameRules rules = start;
        rules.DiceCount = dice;
        const auto t0 = Clock::now();
        const Tally t = playGames(rules, cores, pimalDaumen);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        char label[64];
        std::snprintf(label, sizeof label, "%d %s%s:", dice, dice == 1 ? "die" : "dice",
                      dice == start.DiceCount ? " (start values)" : "");
        report(label, t, seconds);
        if (dice == start.DiceCount)
            atStart = t;
    }

    char folder[] = "/tmp/quintor-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string file = std::string(folder) + "/restgewinn.bin";
    setenv(quintor::engine::kTableFileVariable, file.c_str(), 1);
    const int written = WriteRestgewinn();
    if (written != 0) {
        std::printf("expected-value library: WriteRestgewinn answered %d, no figures\n", written);
    } else {
        std::printf("\"Erwartungswertmaximierer\" (QuintorDLL), the same games:\n");
        const auto t0 = Clock::now();
        const Tally t = playGames(start, cores, [] { return LibraryEngine(); });
        report("5 dice (start values):", t, std::chrono::duration<double>(Clock::now() - t0).count());
        std::printf("library ahead by %.2f points, standard error %.2f\n", t.mean() - atStart.mean(),
                    std::hypot(t.standardError(), atStart.standardError()));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
