// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

// The inner loops of a turn, for several states at once (one lane each). They
// are compiled once for each instruction set, each copy in an object file of
// its own, so this header holds plain data and nothing that a copy could emit
// as a shared inline function, not even a default constructor (hence no
// member initialisers): the linker might otherwise hand one copy's vector
// code to a caller on a CPU without it. A test looks for such symbols.

#include <cstdint>

namespace quintor::engine {

// Keeps that have the same number of parents, next to each other in
// TurnShape::bestOrder.
struct ParentRun {
    std::uint16_t parents;
    std::uint16_t keeps;
};

// The outcome numbering as raw arrays (see Outcomes).
struct TurnShape {
    int rolls;
    int keeps;
    const std::uint16_t* children;     // [keeps - rolls][6]
    const double* probability;         // [rolls]
    // Every keep, by dice ascending (each after its parents), in runs of the
    // same number of parents; the parents of each in that order.
    const std::uint16_t* bestOrder;
    const std::uint16_t* bestParents;
    const ParentRun* runs;
    int runCount;
};

// What each category that is free in some lane adds to a final roll, per
// lane; minus infinity in a lane where the category is filled.
struct FinalOptions {
    static constexpr int kMaxLanes = 32;
    // Sets of lower categories that score with some roll (see TurnModel).
    static constexpr int kMaxPatterns = 32;

    int lowerCount;
    const double* lowerPoints[7];          // points by roll
    double lowerRest[7][kMaxLanes] = {};        // the rest of the game after the entry
    // Most rolls score in few lower categories, and an entry of nothing is
    // worth its rest alone: so the best of those is found once per pattern of
    // scoring categories, and each roll adds the few that score.
    const std::uint8_t* patternOfRoll = nullptr;
    double zeroBest[kMaxPatterns][kMaxLanes] = {};
    int scoringCount[kMaxPatterns] = {};
    std::uint8_t scoring[kMaxPatterns][7] = {};  // lower options that score
    int upperCount = 0;
    const std::uint8_t* upperDice[6] = {};      // dice of the face by roll
    double byCount[6][7][kMaxLanes] = {};       // points, bonus and rest by dice of the face
};

// A lane buffer holds one value per outcome and lane: buffer[keep * lanes + lane].
struct TurnKernel {
    const char* name;
    int lanes;
    // Roll values when no roll is left: the best option of each roll.
    void (*scoreFinalRolls)(const TurnShape&, const FinalOptions&, double* buffer);
    // Keep values with one roll to go: the mean over the faces of one more die.
    void (*averageKeeps)(const TurnShape&, double* buffer);
    // Roll values one roll earlier: the best keep within each roll.
    void (*chooseBestKeeps)(const TurnShape&, double* buffer);
    // Expected roll value of all dice fresh.
    void (*meanOfRolls)(const TurnShape&, const double* buffer, double* out);
};

// Each is defined only where it is compiled (see the engine's build file).
extern const TurnKernel kSingleLaneKernel;  // one lane, any CPU
extern const TurnKernel kBaselineKernel;    // any CPU of its architecture
extern const TurnKernel kAvx2Kernel;
extern const TurnKernel kAvx512Kernel;

} // namespace quintor::engine
