// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "QuintorDLL.h"

#include "Advisor.h"
#include "Query.h"
#include "Solver.h"
#include "TableCache.h"
#include "TableFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

using namespace quintor::engine;

namespace {

constexpr std::int32_t kNoAnswer = QUINTORDLL_NO_ANSWER;
constexpr std::size_t kBufferSize = QUINTORDLL_QUERY_BUFFER_SIZE;  // the game's buffer at index 0

// The account of an answer: nothing the game reads, but useful by hand.
void report(char* buffer, std::string_view text) noexcept
{
    if (buffer == nullptr)
        return;
    const std::size_t length = std::min(text.size(), kBufferSize - 1);
    text.copy(buffer, length);
    buffer[length] = '\0';
}

void report(char* buffer, std::string_view why, std::string_view detail) noexcept
{
    char text[160];
    std::snprintf(text, sizeof text, "%.*s: %.*s", static_cast<int>(why.size()), why.data(),
                  static_cast<int>(detail.size()), detail.data());
    report(buffer, text);
}

std::int32_t allNumbers() noexcept
{
    try {
        return static_cast<std::int32_t>(StateSpace(Rules{}.bonusThreshold, Rules{}.diceCount).size());
    } catch (...) {
        return 1;
    }
}

std::string choiceText(int answer, int stage)
{
    if (stage >= 3)
        return std::string(categoryLabel(answer - 1));
    return "behalte " + std::to_string(answer);
}

std::string account(const Advice& advice, int stage)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.4f", advice.expected);
    std::string text = "Stufe " + std::to_string(stage) + ": " + choiceText(advice.answer, stage)
        + ", erwartet " + number + " weitere Punkte";
    if (advice.runnerUp >= 0) {
        std::snprintf(number, sizeof number, "%.4f", advice.runnerUpExpected);
        text += "; zweitbeste Wahl: " + choiceText(advice.runnerUp, stage) + ", " + number;
    }
    return text;
}

} // namespace

extern "C" {

QUINTORDLL_EXPORT int32_t ReadRestgewinn(void)
{
    gameTable().set(nullptr);
    try {
        TableRead read = readTableFile(tableFilePath(), Rules{});
        if (read.missing == 0)
            gameTable().set(std::move(read.table));
        return read.missing;
    } catch (...) {
        // Out of memory while reading: nothing usable was loaded.
        return allNumbers();
    }
}

QUINTORDLL_EXPORT int32_t WriteRestgewinn(void)
{
    std::shared_ptr<const Table> table;
    try {
        table = std::make_shared<const Table>(buildForCaller(Rules{}, BuildUse::Foreground, BuildControl{}));
    } catch (...) {
        return 1;
    }
    // The numbers are right even when the file cannot be written: play from them.
    gameTable().set(table);
    try {
        return writeTableFile(tableFilePath(), *table) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

QUINTORDLL_EXPORT int32_t EinzelAbfrage(int32_t count, char** texts)
{
    // Only a full query promises the buffer's size.
    char* buffer = count == QUINTORDLL_QUERY_TEXTS && texts != nullptr ? texts[0] : nullptr;
    try {
        Query query;
        const QueryError error = parseQuery(count, texts, query);
        if (error != QueryError::None) {
            report(buffer, "keine Antwort", describe(error));
            return kNoAnswer;
        }
        const auto table = gameTable().get();
        if (!table) {
            report(buffer, "keine Antwort", "keine Tabelle geladen");
            return kNoAnswer;
        }
        const Advice advice = advise(*table, query.filled, query.upperSum, query.dice, 3 - query.stage);
        report(buffer, account(advice, query.stage));
        return advice.answer;
    } catch (...) {
        report(buffer, "keine Antwort", "kein Speicher");
        return kNoAnswer;
    }
}

} // extern "C"
