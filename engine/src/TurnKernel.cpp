// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Built once per instruction set, with QUINTOR_KERNEL_AVX512, QUINTOR_KERNEL_AVX2
// or neither (the baseline, which also gives the single lane). Every lane runs
// the same additions, products and maxima in the same order in every copy,
// and contraction into fused multiply-adds is off, so all copies give the
// same bits.
#include "TurnKernel.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace quintor::engine {

namespace {

// N doubles in one register: load, store, broadcast and maximum. The maximum
// is the processor's (the second operand when they are equal); no NaN and no
// negative zero ever enter these values, so every width agrees.
template <int N>
struct Native;

template <>
struct Native<1> {
    using V = double;
    static V load(const double* p) { return *p; }
    static void store(double* p, V v) { *p = v; }
    static V set(double x) { return x; }
    static V max(V a, V b) { return a > b ? a : b; }
};

#if defined(__SSE2__)
template <>
struct Native<2> {
    using V = __m128d;
    static V load(const double* p) { return _mm_loadu_pd(p); }
    static void store(double* p, V v) { _mm_storeu_pd(p, v); }
    static V set(double x) { return _mm_set1_pd(x); }
    static V max(V a, V b) { return _mm_max_pd(a, b); }
};
#endif

#if defined(__AVX__)
template <>
struct Native<4> {
    using V = __m256d;
    static V load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
    static V set(double x) { return _mm256_set1_pd(x); }
    static V max(V a, V b) { return _mm256_max_pd(a, b); }
};
#endif

#if defined(__AVX512F__)
template <>
struct Native<8> {
    using V = __m512d;
    static V load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
    static V set(double x) { return _mm512_set1_pd(x); }
    // The masked form: the plain one reads an undefined register that GCC 12
    // warns about.
    static V max(V a, V b) { return _mm512_mask_max_pd(a, 0xFF, a, b); }
};
#endif

#if defined(__AVX512F__)
constexpr int kWidest = 8;
#elif defined(__AVX__)
constexpr int kWidest = 4;
#elif defined(__SSE2__)
constexpr int kWidest = 2;
#else
constexpr int kWidest = 1;
#endif

// W lanes as registers of the widest width that divides W. The registers of
// a step are worked side by side, so that their chains of maxima and sums
// overlap.
template <int W>
struct Lanes {
    static constexpr int N = W % kWidest == 0 ? kWidest : (W % 2 == 0 && kWidest >= 2 ? 2 : 1);
    static constexpr int kRegisters = W / N;
    static_assert(W <= FinalOptions::kMaxLanes);
    using R = Native<N>;
    using V = typename R::V;

    static void scoreFinalRolls(const TurnShape& shape, const FinalOptions& options, double* a)
    {
        for (int r = 0; r < shape.rolls; ++r) {
            V v[kRegisters];
            const int pattern = options.patternOfRoll[r];
            for (int o = 0; o < kRegisters; ++o)
                v[o] = R::load(&options.zeroBest[pattern][o * N]);
            for (int k = 0; k < options.scoringCount[pattern]; ++k) {
                const int j = options.scoring[pattern][k];
                const V points = R::set(options.lowerPoints[j][r]);
                for (int o = 0; o < kRegisters; ++o)
                    v[o] = R::max(v[o], points + R::load(&options.lowerRest[j][o * N]));
            }
            for (int j = 0; j < options.upperCount; ++j) {
                const double* byCount = options.byCount[j][options.upperDice[j][r]];
                for (int o = 0; o < kRegisters; ++o)
                    v[o] = R::max(v[o], R::load(&byCount[o * N]));
            }
            for (int o = 0; o < kRegisters; ++o)
                R::store(&a[r * W + o * N], v[o]);
        }
    }

    static void averageKeeps(const TurnShape& shape, double* a)
    {
        const V sixth = R::set(1.0 / 6.0);
        const std::uint16_t* ch = shape.children;
        for (int k = shape.rolls; k < shape.keeps; ++k, ch += 6) {
            const double* c[6];
            for (int f = 0; f < 6; ++f)
                c[f] = &a[ch[f] * W];
            for (int o = 0; o < kRegisters; ++o) {
                const int i = o * N;
                const V sum = R::load(c[0] + i) + R::load(c[1] + i) + R::load(c[2] + i) + R::load(c[3] + i)
                    + R::load(c[4] + i) + R::load(c[5] + i);
                R::store(&a[k * W + i], sum * sixth);
            }
        }
    }

    // In place, so that one buffer stays close in the cache: each keep comes
    // after its parents, which already hold their best. A run's keeps all
    // have P parents, which spares the processor a guess at each keep.
    template <int P>
    static void bestOf(const std::uint16_t* keep, int count, const std::uint16_t* parents, double* a)
    {
        for (int i = 0; i < count; ++i, parents += P) {
            double* self = &a[keep[i] * W];
            V v[kRegisters];
#pragma GCC unroll 8
            for (int o = 0; o < kRegisters; ++o)
                v[o] = R::load(self + o * N);
#pragma GCC unroll 6
            for (int p = 0; p < P; ++p) {
                const double* parent = &a[parents[p] * W];
#pragma GCC unroll 8
                for (int o = 0; o < kRegisters; ++o)
                    v[o] = R::max(v[o], R::load(parent + o * N));
            }
#pragma GCC unroll 8
            for (int o = 0; o < kRegisters; ++o)
                R::store(self + o * N, v[o]);
        }
    }

    static void chooseBestKeeps(const TurnShape& shape, double* a)
    {
        const std::uint16_t* keep = shape.bestOrder;
        const std::uint16_t* parents = shape.bestParents;
        for (int r = 0; r < shape.runCount; ++r) {
            const int count = shape.runs[r].keeps;
            const int each = shape.runs[r].parents;
            switch (each) {
            case 1: bestOf<1>(keep, count, parents, a); break;
            case 2: bestOf<2>(keep, count, parents, a); break;
            case 3: bestOf<3>(keep, count, parents, a); break;
            case 4: bestOf<4>(keep, count, parents, a); break;
            case 5: bestOf<5>(keep, count, parents, a); break;
            case 6: bestOf<6>(keep, count, parents, a); break;
            default: break;  // the empty keep has none
            }
            keep += count;
            parents += count * each;
        }
    }

    static void meanOfRolls(const TurnShape& shape, const double* a, double* out)
    {
        V sum[kRegisters];
        for (int o = 0; o < kRegisters; ++o)
            sum[o] = R::set(0.0);
        for (int r = 0; r < shape.rolls; ++r) {
            const V p = R::set(shape.probability[r]);
            for (int o = 0; o < kRegisters; ++o)
                sum[o] = sum[o] + p * R::load(&a[r * W + o * N]);
        }
        for (int o = 0; o < kRegisters; ++o)
            R::store(&out[o * N], sum[o]);
    }

    static constexpr TurnKernel kernel(const char* name)
    {
        return {name, W, scoreFinalRolls, averageKeeps, chooseBestKeeps, meanOfRolls};
    }
};

} // namespace

#if defined(QUINTOR_KERNEL_AVX512)
static_assert(kWidest == 8, "the AVX-512 kernel needs -mavx512f");
constinit const TurnKernel kAvx512Kernel = Lanes<32>::kernel("avx512");
#elif defined(QUINTOR_KERNEL_AVX2)
static_assert(kWidest == 4, "the AVX2 kernel needs -mavx2");
constinit const TurnKernel kAvx2Kernel = Lanes<16>::kernel("avx2");
#else
constinit const TurnKernel kBaselineKernel = Lanes<8>::kernel("baseline");
constinit const TurnKernel kSingleLaneKernel = Lanes<1>::kernel("single lane");
#endif

} // namespace quintor::engine
