// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "ArithmeticBound.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A block is sixteen operations of one kind on sixteen registers, each its
// own chain, so that the processor's throughput and not an operation's
// latency sets the pace; the blocks follow one another in the mix's
// proportions. The operands come from volatile numbers, so the compiler
// cannot fold x * 1 or max(x, tiny) away, nor merge the sixteen chains; the
// values stay near 1, never subnormal.
enum Kind : std::uint8_t { Add, Multiply, Maximum };

// Shares the 64 blocks among the three kinds greedily, so that they are interleaved and not run
// one kind after another. The divisions need a total above zero, which arithmeticRate checks
// before it calls this.
std::vector<std::uint8_t> blocksOf(const quintor::engine::Operations& mix)
{
    constexpr int kBlocks = 64;
    std::vector<std::uint8_t> kinds;
    const double total = mix.total();
    double adds = 0, products = 0;
    for (int b = 0; b < kBlocks; ++b) {
        // Whichever kind lags its share most comes next.
        const double want = (b + 1) / double(kBlocks);
        // Each lag is the share due after this block minus the share already given. With 2
        // additions, 1 product and 1 maximum in a total of 4, the first four blocks come out as
        // Add, Multiply, Maximum, Add, and after them every kind has exactly its share.
        const double addLag = want * mix.additions / total - adds / kBlocks;
        const double productLag = want * mix.products / total - products / kBlocks;
        // Each earlier block was one of three kinds, so b - adds - products is the number of
        // maxima so far and needs no counter of its own.
        const double maximumLag = want * mix.maxima / total - (b - adds - products) / kBlocks;
        // Ties go to the addition first and then to the product, so the same mix gives the same
        // order on each call.
        if (addLag >= productLag && addLag >= maximumLag) {
            kinds.push_back(Add);
            ++adds;
        } else if (productLag >= maximumLag) {
            kinds.push_back(Multiply);
            ++products;
        } else {
            kinds.push_back(Maximum);
        }
    }
    return kinds;
}

// Far below the last bit of 1.0: 1.0 + 1e-300 rounds back to 1.0 and max(1.0, 1e-300) is 1.0, so
// the registers hold their value however many rounds run.
volatile double g_tiny = 1e-300;
volatile double g_one = 1.0;
// Takes the sum of all chains at the end of a loop. The volatile write makes the result count as
// used, so the compiler has to keep the arithmetic before it.
volatile double g_sink = 0.0;

// The operations bring their own semicolons, so they stand here without separators.
#define QUINTOR_SIXTEEN(op)                                                                                       \
    op(v0) op(v1) op(v2) op(v3) op(v4) op(v5) op(v6) op(v7) op(v8) op(v9) op(v10) op(v11) op(v12) op(v13) op(v14) \
        op(v15)

// The body of all three loops. It expects `kinds` and `rounds` as names in the function around it,
// V as the register type, SET to fill every lane with one number and SUM to add the lanes up. The
// switch is decided once per block of sixteen operations, which keeps its cost small beside the
// arithmetic.
#define QUINTOR_MIX_LOOP(V, SET, ADD, MUL, MAX, SUM)                                                          \
    const V tiny = SET(g_tiny);                                                                                \
    const V one = SET(g_one);                                                                                  \
    /* Each from a read of its own, or the compiler merges the equal chains. */                              \
    V v0 = SET(g_one), v1 = SET(g_one), v2 = SET(g_one), v3 = SET(g_one), v4 = SET(g_one), v5 = SET(g_one),     \
      v6 = SET(g_one), v7 = SET(g_one), v8 = SET(g_one), v9 = SET(g_one), v10 = SET(g_one), v11 = SET(g_one),  \
      v12 = SET(g_one), v13 = SET(g_one), v14 = SET(g_one), v15 = SET(g_one);                                  \
    for (long r = 0; r < rounds; ++r) {                                                                        \
        for (std::uint8_t kind : kinds) {                                                                      \
            switch (kind) {                                                                                    \
            case Add:                                                                                          \
                QUINTOR_SIXTEEN(QUINTOR_ADD_ONE)                                                               \
                break;                                                                                         \
            case Multiply:                                                                                     \
                QUINTOR_SIXTEEN(QUINTOR_MUL_ONE)                                                               \
                break;                                                                                         \
            default:                                                                                           \
                QUINTOR_SIXTEEN(QUINTOR_MAX_ONE)                                                               \
                break;                                                                                         \
            }                                                                                                  \
        }                                                                                                      \
    }                                                                                                          \
    V all = ADD(ADD(ADD(v0, v1), ADD(v2, v3)), ADD(ADD(v4, v5), ADD(v6, v7)));                                \
    all = ADD(all, ADD(ADD(ADD(v8, v9), ADD(v10, v11)), ADD(ADD(v12, v13), ADD(v14, v15))));                  \
    g_sink = SUM(all);

// ADD, MUL and MAX in these three are not the parameters of QUINTOR_MIX_LOOP but the macros each
// loop function defines just before using it. A new loop must define all three under these names
// and undefine them afterwards, or the next loop would clash with them.
#define QUINTOR_ADD_ONE(v) v = ADD(v, tiny);
#define QUINTOR_MUL_ONE(v) v = MUL(v, one);
#define QUINTOR_MAX_ONE(v) v = MAX(v, tiny);

#if defined(__x86_64__)
// Through memory: GCC 12 warns inside its own reduction intrinsic.
__attribute__((target("avx512f"))) double sum512(__m512d v)
{
    // The aligned store faults on an address that is not a multiple of 64.
    alignas(64) double d[8];
    _mm512_store_pd(d, v);
    return d[0] + d[1] + d[2] + d[3] + d[4] + d[5] + d[6] + d[7];
}

// The attribute lets the compiler use AVX-512 in this function alone, whatever the rest of the
// file is built for. It must run only on a CPU that has these instructions, so the caller's
// register width has to be one the CPU supports.
__attribute__((target("avx512f"))) void loop512(const std::vector<std::uint8_t>& kinds, long rounds)
{
#define ADD _mm512_add_pd
#define MUL _mm512_mul_pd
// The mask 0xFF selects all eight lanes, so this is the plain maximum and nothing is taken over
// from the first argument.
#define MAX(a, b) _mm512_mask_max_pd(a, 0xFF, a, b)
    QUINTOR_MIX_LOOP(__m512d, _mm512_set1_pd, ADD, MUL, MAX, sum512)
#undef ADD
#undef MUL
#undef MAX
}

__attribute__((target("avx2"))) double sum256(__m256d v)
{
    // _mm256_store_pd needs an address that is a multiple of 32.
    alignas(32) double d[4];
    _mm256_store_pd(d, v);
    return d[0] + d[1] + d[2] + d[3];
}

__attribute__((target("avx2"))) void loop256(const std::vector<std::uint8_t>& kinds, long rounds)
{
#define ADD _mm256_add_pd
#define MUL _mm256_mul_pd
#define MAX _mm256_max_pd
    QUINTOR_MIX_LOOP(__m256d, _mm256_set1_pd, ADD, MUL, MAX, sum256)
#undef ADD
#undef MUL
#undef MAX
}

// Lane 0 is read directly; unpackhi brings lane 1 down to where it can be read the same way.
double sum128(__m128d v) { return _mm_cvtsd_f64(v) + _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// No target attribute here, as SSE2 belongs to every x86-64 CPU.
void loop128(const std::vector<std::uint8_t>& kinds, long rounds)
{
#define ADD _mm_add_pd
#define MUL _mm_mul_pd
#define MAX _mm_max_pd
    QUINTOR_MIX_LOOP(__m128d, _mm_set1_pd, ADD, MUL, MAX, sum128)
#undef ADD
#undef MUL
#undef MAX
}
#endif

using Loop = void (*)(const std::vector<std::uint8_t>&, long);

// Chooses by width alone and does not ask the CPU what it supports. Any other width, and any other
// processor family, gives nullptr, which arithmeticRate turns into a rate of 0.
Loop loopFor(int registerDoubles)
{
#if defined(__x86_64__)
    switch (registerDoubles) {
    case 8: return loop512;
    case 4: return loop256;
    case 2: return loop128;
    default: break;
    }
#endif
    (void)registerDoubles;
    return nullptr;
}

} // namespace

double arithmeticRate(const quintor::engine::Operations& mix, int registerDoubles, unsigned threads)
{
    const Loop loop = loopFor(registerDoubles);
    // A total of zero would be a divisor in blocksOf, and with no threads there would be no
    // slowest time to look up below.
    if (loop == nullptr || mix.total() <= 0 || threads == 0)
        return 0.0;
    const std::vector<std::uint8_t> kinds = blocksOf(mix);
    // Operations of one thread in one round: with 4 doubles to a register, 16 * 4 * 64 = 4096.
    const double perRound = 16.0 * registerDoubles * static_cast<double>(kinds.size());
    // Long enough that starting the threads does not count (about 50 ms);
    // the best of five, as another program may take a CPU for a while.
    constexpr long kRounds = 200000;
    double best = 0.0;
    for (int run = 0; run < 5; ++run) {
        // Start gate, new for each run: the workers report in and spin until `go`, so that they
        // all compute at the same time and none is timed while others are still being created.
        std::atomic<unsigned> ready{0};
        std::atomic<bool> go{false};
        std::vector<double> seconds(threads);
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                ready.fetch_add(1);
                while (!go.load())
                    std::this_thread::yield();
                const auto start = std::chrono::steady_clock::now();
                loop(kinds, kRounds);
                // Each worker writes only its own element, and the vector is read after the joins,
                // so no lock is needed.
                seconds[t] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        }
        while (ready.load() < threads)
            std::this_thread::yield();
        go.store(true);
        for (auto& w : workers)
            w.join();
        // All threads' work over the slowest one's time.
        const double slowest = *std::max_element(seconds.begin(), seconds.end());
        // For 8 threads with 4096 operations a round, 200000 rounds make 6.55e9 operations; a
        // slowest time of 0.05 s gives about 1.31e11 a second.
        best = std::max(best, perRound * kRounds * threads / slowest);
    }
    return best;
}
