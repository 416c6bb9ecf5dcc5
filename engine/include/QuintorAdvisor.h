// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#ifndef QUINTORADVISOR_H
#define QUINTORADVISOR_H

#include <stdint.h>

// The expected-value engine for any rule set, in numbers only: no texts, no
// encodings. Prepare a rule set once, then ask for the choices of positions
// under it. Both functions may be called from any thread.

#if defined(__GNUC__)
#define QUINTOR_ADVISOR_EXPORT __attribute__((visibility("default")))
#else
#define QUINTOR_ADVISOR_EXPORT
#endif

// Error codes; every function returns one of them or a count >= 0.
#define QUINTOR_OK 0
#define QUINTOR_ERROR_ARGUMENT (-1)     // a null pointer where one is needed
#define QUINTOR_ERROR_RULES (-2)        // rules out of range
#define QUINTOR_ERROR_CANCELLED (-3)    // *cancel became nonzero
#define QUINTOR_ERROR_MEMORY (-4)       // out of memory
#define QUINTOR_ERROR_NOT_PREPARED (-5) // QuintorPrepare has not readied these rules
#define QUINTOR_ERROR_SHEET (-6)        // impossible points, or no category free
#define QUINTOR_ERROR_ROLLS (-7)        // rolls_left outside 0 .. rolls_per_turn - 1
#define QUINTOR_ERROR_DICE (-8)         // not dice_count dice, or a face outside 1 .. 6
#define QUINTOR_ERROR_CAPACITY (-9)     // fewer places than choices; QUINTOR_MAX_CHOICES always fits

// The most choices a position has: every sub-multiset of six different faces.
#define QUINTOR_MAX_CHOICES 64
#define QUINTOR_CATEGORIES 13

#define QUINTOR_CHOICE_KEEP 0
#define QUINTOR_CHOICE_FILL 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    int32_t dice_count;               // 1 .. 6
    int32_t rolls_per_turn;           // 1 .. 10
    int32_t bonus_threshold;          // 1 .. 126
    int32_t bonus_points;             // 0 .. 10000
    int32_t five_equal_is_full_house; // 0 or not 0
} QuintorRules;

typedef struct {
    int32_t kind;       // QUINTOR_CHOICE_KEEP or QUINTOR_CHOICE_FILL
    int32_t keep_count; // KEEP: dice kept, 0 .. dice_count; FILL: 0
    int32_t keep[6];    // KEEP: the kept faces ascending in keep[0 .. keep_count - 1]; rest 0
    int32_t category;   // FILL: sheet index 0 .. 12; KEEP: -1
    double expected_total; // expected final total of the game after this choice
} QuintorChoice;

#define QUINTOR_BUILD_FOREGROUND 0
#define QUINTOR_BUILD_BACKGROUND 1

// The functions' types, for a caller that looks them up by name.
typedef int32_t (*QuintorPrepareFunction)(const QuintorRules* rules,
                                          void (*progress)(void* user, double fraction), void* user,
                                          const int32_t* cancel);
typedef int32_t (*QuintorChoicesFunction)(const QuintorRules* rules, const int32_t sheet[QUINTOR_CATEGORIES],
                                          int32_t rolls_left, const int32_t* dice, int32_t dice_count,
                                          QuintorChoice* out, int32_t capacity, double* position_value);
typedef int32_t (*QuintorTurnValueFunction)(const QuintorRules* rules, const int32_t sheet[QUINTOR_CATEGORIES],
                                            double* value);

// Readies the table of the rule set for QuintorChoices: from memory when it
// was the last one prepared, else from its file in the per-user cache folder
// (the folder of the game's table file, one file per rule set), else by
// solving the game on the threads of QuintorThreads(QUINTOR_BUILD_BACKGROUND)
// and writing that file. A file that cannot be
// written is no error. progress (may be null) gets the done fraction of a
// build, 0 .. 1, on the calling thread; cancel (may be null) stops a build
// when it points at a nonzero value, checked throughout. The flag is read
// with atomic loads (acquire), so another thread may set it while the build
// runs, and must do so with an atomic store: C11 atomic_store on an
// _Atomic int32_t, __atomic_store_n, or C++ std::atomic_ref<int32_t>.
// QUINTOR_OK, QUINTOR_ERROR_ARGUMENT, _RULES, _CANCELLED or _MEMORY.
QUINTOR_ADVISOR_EXPORT int32_t QuintorPrepare(const QuintorRules* rules,
                                              void (*progress)(void* user, double fraction),
                                              void* user, const int32_t* cancel);

// Every distinct choice for the dice just rolled, best first, with its
// expected final total under perfect play afterwards: the points on the sheet,
// the bonus, and the expected rest of the game.
//   sheet[13]: -1 for a free category, else the points entered there.
//   rolls_left: rolls still allowed in this turn after the one that showed
//     the dice (rolls_per_turn - 1 after the first roll). A position before a
//     turn's first roll has no choice and cannot be asked; its value is the
//     mean of position_value over the rolls.
//   rolls_left > 0: one KEEP choice per sub-multiset of the dice. Keeping
//     them all ends the turn early, as no throw is made without a die: fill
//     at rolls_left 0 with the same dice; its expected_total is that of the
//     best FILL choice there.
//   rolls_left == 0: one FILL choice per free category.
//   out may be null only with capacity 0; position_value (may be null) gets
//   the best choice's expected total.
// Returns the count of choices, or a negative error code; nothing is written
// on error.
QUINTOR_ADVISOR_EXPORT int32_t QuintorChoices(const QuintorRules* rules,
                                              const int32_t sheet[QUINTOR_CATEGORIES],
                                              int32_t rolls_left, const int32_t* dice,
                                              int32_t dice_count, QuintorChoice* out,
                                              int32_t capacity, double* position_value);

// The expected final total of the game before the first roll of a turn with
// this sheet: the points so far, the bonus, and the expected rest under
// perfect play. A full sheet is allowed and gives its final total; with an
// empty sheet this is what a perfect player scores on average.
// QUINTOR_OK, QUINTOR_ERROR_ARGUMENT, _RULES, _NOT_PREPARED or _SHEET.
QUINTOR_ADVISOR_EXPORT int32_t QuintorTurnValue(const QuintorRules* rules,
                                                const int32_t sheet[QUINTOR_CATEGORIES], double* value);

// The threads a table build started now from the calling thread runs on:
// as many as the CPUs it may use (its affinity, and a CPU quota of its
// control group), at most the positive whole number in the environment
// variable QUINTOR_THREADS when that is set. WriteRestgewinn builds in the
// foreground, while the game waits; QuintorPrepare in the background, leaving
// one of those CPUs to the game's window unless QUINTOR_THREADS is set.
// QUINTOR_BUILD_FOREGROUND or _BACKGROUND; any other use counts as foreground.
QUINTOR_ADVISOR_EXPORT int32_t QuintorThreads(int32_t use);

#ifdef __cplusplus
}
#endif

#endif
