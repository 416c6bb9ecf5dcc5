// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// The table reader on arbitrary contents. The first byte chooses: the input
// as the whole file, read through ReadRestgewinn; or a good table file (of
// smaller rules) with the input XORed in at an offset, or cut at an offset
// with the input appended, given to the decoder, so the checks behind the
// header (length, checksum, numbers) are reached too.
#include "FuzzTable.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The decoder is the same for any rules; a low threshold gives a table a
// twentieth of the real one's size, which keeps each run short.
const quintor::engine::Rules& smallRules()
{
    static const quintor::engine::Rules rules{1, 35, true};
    return rules;
}

const std::string& goodFile()
{
    static const std::string bytes = [] {
        const auto& rules = smallRules();
        quintor::engine::Numbers values(
            quintor::engine::StateSpace(rules.bonusThreshold, rules.diceCount).size());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<double>(i % 301);
        return quintor::engine::encodeTable(quintor::engine::Table(smallRules(), std::move(values)));
    }();
    return bytes;
}

std::uint32_t offsetFrom(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        offset = offset << 8 | data[i];
    return offset;
}

// Stage 3 on an empty sheet: a category when a table is loaded, else -1.
std::int32_t askLastRoll()
{
    char buffer[32768 + 1];
    char free[] = "-1";
    char stage[] = "3";
    char dice[] = "12345";
    char* texts[16] = {buffer};
    for (int i = 1; i <= 13; ++i)
        texts[i] = free;
    texts[14] = stage;
    texts[15] = dice;
    return EinzelAbfrage(16, texts);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzTableFile();
    goodFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string& good = goodFile();
    const std::uint8_t mode = data[0] % 16;
    ++data;
    --size;

    if (mode >= 12 && size >= 4) {
        std::string file;
        if (mode < 14) {
            file = good;
            const std::size_t at = offsetFrom(data, size) % file.size();
            for (std::size_t i = 4; i < size && at + i - 4 < file.size(); ++i)
                file[at + i - 4] = static_cast<char>(file[at + i - 4] ^ data[i]);
        } else {
            file = good.substr(0, offsetFrom(data, size) % (good.size() + 1));
            file.append(reinterpret_cast<const char*>(data + 4), size - 4);
        }
        const auto read = quintor::engine::decodeTable(file, smallRules());
        if (file == good)
            check(read.missing == 0 && read.table != nullptr);
        else
            check(read.missing > 0 && read.table == nullptr);  // never taken: its numbers could be wrong
        return 0;
    }

    {
        std::ofstream out(fuzzTableFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        check(out.good());
    }
    const std::int32_t missing = ReadRestgewinn();
    // Far smaller than the table, so never taken, and the last table is gone.
    check(missing > 0 && askLastRoll() == -1);
    return 0;
}
