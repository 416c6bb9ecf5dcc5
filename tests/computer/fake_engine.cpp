// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// A stand-in for the expected-value library whose answers a test scripts and
// whose queries it reads back. Built once with all three of the game's table
// functions and once without EinzelAbfrage (FAKE_WITHOUT_QUERY); both answer
// the typed choices the same way: keep nothing while throws are left, else
// fill the first free category.
#include "QuintorAdvisor.h"

#include <cstdint>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::int32_t g_read = 0;
std::int32_t g_write = 0;
std::vector<std::int32_t> g_answers;
std::vector<std::vector<std::string>> g_queries;

} // namespace

FAKE_EXPORT void FakeScript(std::int32_t read, std::int32_t write, const std::int32_t* answers, std::int32_t count)
{
    g_read = read;
    g_write = write;
    g_answers.assign(answers, answers + count);
    g_queries.clear();
}

FAKE_EXPORT std::int32_t FakeQueryCount()
{
    return std::int32_t(g_queries.size());
}

// Text i of query q, or nullptr.
FAKE_EXPORT const char* FakeQueryText(std::int32_t q, std::int32_t i)
{
    if (q < 0 || q >= std::int32_t(g_queries.size()) || i < 0 || i >= std::int32_t(g_queries[q].size()))
        return nullptr;
    return g_queries[q][i].c_str();
}

FAKE_EXPORT std::int32_t ReadRestgewinn()
{
    return g_read;
}

FAKE_EXPORT std::int32_t WriteRestgewinn()
{
    if (g_write == 0)
        g_read = 0;
    return g_write;
}

#ifndef FAKE_WITHOUT_QUERY
FAKE_EXPORT std::int32_t EinzelAbfrage(std::int32_t count, char** texts)
{
    std::vector<std::string> query;
    for (std::int32_t i = 0; i < count; ++i)
        query.emplace_back(i == 0 ? std::string() : std::string(texts[i]));
    g_queries.push_back(query);
    // The last scripted answer stands for every further query.
    const size_t n = g_queries.size() - 1;
    if (g_answers.empty())
        return -1;
    return n < g_answers.size() ? g_answers[n] : g_answers.back();
}
#endif

FAKE_EXPORT std::int32_t QuintorPrepare(const QuintorRules*, void (*)(void*, double), void*, const std::int32_t*)
{
    return QUINTOR_OK;
}

FAKE_EXPORT std::int32_t QuintorChoices(const QuintorRules*, const std::int32_t sheet[QUINTOR_CATEGORIES],
                                        std::int32_t rollsLeft, const std::int32_t* dice, std::int32_t diceCount,
                                        QuintorChoice* out, std::int32_t capacity, double*)
{
    std::vector<std::string> query{"choices", std::to_string(rollsLeft)};
    for (std::int32_t i = 0; i < diceCount; ++i)
        query.push_back(std::to_string(dice[i]));
    g_queries.push_back(query);
    if (capacity < 1)
        return QUINTOR_ERROR_CAPACITY;
    out[0] = QuintorChoice{QUINTOR_CHOICE_KEEP, 0, {}, -1, 0.0};
    if (rollsLeft > 0)
        return 1;
    for (std::int32_t c = 0; c < QUINTOR_CATEGORIES; ++c)
        if (sheet[c] < 0) {
            out[0] = QuintorChoice{QUINTOR_CHOICE_FILL, 0, {}, c, 0.0};
            return 1;
        }
    return QUINTOR_ERROR_SHEET;
}
