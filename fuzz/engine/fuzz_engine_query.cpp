// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// EinzelAbfrage with arbitrary texts. The first byte shapes the call (the
// count, a null array, a null buffer); the rest are the texts 1 .. 15, one a
// line, and a missing line is a null text. Every text sits in an allocation
// of its own size, so a read past its end is caught.
#include "FuzzTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 32768 + 1;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzTableFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t shape = data[0];
    const std::int32_t count = shape & 0x80 ? static_cast<std::int32_t>(shape & 0x1f) - 8 : 16;
    const bool nullArray = (shape & 0x7f) == 0x7f;
    const bool nullBuffer = shape & 0x40;

    std::vector<std::unique_ptr<char[]>> owned;
    std::vector<char*> texts(32, nullptr);
    if (!nullBuffer) {
        owned.push_back(std::make_unique<char[]>(kBufferSize));
        texts[0] = owned.back().get();
    }
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int i = 1; i < 16 && !rest.empty(); ++i) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        owned.push_back(std::make_unique<char[]>(line.size() + 1));
        std::memcpy(owned.back().get(), line.data(), line.size());
        owned.back()[line.size()] = '\0';
        texts[i] = owned.back().get();
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    const std::int32_t answer = EinzelAbfrage(count, nullArray ? nullptr : texts.data());

    check(answer >= -1);
    if (texts[0] != nullptr)
        check(std::memchr(texts[0], '\0', kBufferSize) != nullptr);
    if (answer == -1)
        return 0;

    // An answer means the query was valid: the stage is a number, the dice five digits.
    if (std::atoi(texts[14]) >= 3) {
        check(answer >= 1 && answer <= 13 && std::string_view(texts[answer]) == "-1");
        return 0;
    }
    if (answer == 0)
        return 0;
    // The kept faces are among those shown; all five only as an answer above 11110.
    std::string kept = std::to_string(answer);
    std::string shown(texts[15]);
    std::sort(kept.begin(), kept.end());
    std::sort(shown.begin(), shown.end());
    check(std::includes(shown.begin(), shown.end(), kept.begin(), kept.end()));
    check((kept.size() == 5) == (answer > 11110));
    return 0;
}
