// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#ifndef QUINTORDLL_H
#define QUINTORDLL_H

#include <stdint.h>

// The expected-value engine as the game loads it: three C functions, looked up
// by name. The game takes the function types and the query's shape from here.

#if defined(__GNUC__)
#define QUINTORDLL_EXPORT __attribute__((visibility("default")))
#else
#define QUINTORDLL_EXPORT
#endif

// A query is this many texts; texts[0] is a buffer of this many bytes.
#define QUINTORDLL_QUERY_TEXTS 16
#define QUINTORDLL_QUERY_BUFFER_SIZE (32768 + 1)
// EinzelAbfrage's answer to a query it cannot answer.
#define QUINTORDLL_NO_ANSWER (-1)
// A keep answer of five digits keeps all five dice: the turn is as good as
// over, and the same query one stage higher names the category.
#define QUINTORDLL_KEEP_ALL_MIN 11111

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t (*QuintorDLL_TableFunction)(void);
typedef int32_t (*QuintorDLL_QueryFunction)(int32_t count, char** texts);

// Loads the table file. -1: no file; 0: loaded; n > 0: n numbers missing
// (a file with a wrong header, other rules or a wrong checksum counts every
// number as missing). Every call first drops the table loaded before, so a
// failed read leaves no table.
QUINTORDLL_EXPORT int32_t ReadRestgewinn(void);

// Builds the table on every CPU the process may use (see QuintorThreads in
// QuintorAdvisor.h), writes the file (temporary name, then
// rename) and keeps the table loaded. -1: the file could not be written (the
// table stays loaded, an old file stays as it was); 0: written and loaded;
// 1: the table could not be built.
QUINTORDLL_EXPORT int32_t WriteRestgewinn(void);

// One query: texts[0] a buffer of 32768 characters plus terminator (or null),
// texts[1..13] the categories ("-1" when free), texts[14] the stage, texts[15]
// the dice as five digits 1..6. Stage 1 or 2: the faces to keep as digits (0
// keeps nothing; all five digits only when keeping all five is best). Stage 3
// or more: a free category 1..13. -1 for any query it cannot answer.
QUINTORDLL_EXPORT int32_t EinzelAbfrage(int32_t count, char** texts);

#ifdef __cplusplus
}
#endif

#endif
