// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
// The highscore file's reader on arbitrary bytes, then a ranking and an
// insertion on whatever it read. An odd first byte repeats the input until it
// is longer than 256 records, so the cut behind the last record is reached
// from small inputs too.
#include "core/HighscoreRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr std::size_t FileSize = THighscoreEntry::kSize * kHighscoreRecordCount;

std::vector<std::uint8_t> fileFrom(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(data, data + size);
    if (size > 0 && (data[0] & 1) != 0)
        while (file.size() <= FileSize + THighscoreEntry::kSize)
            file.insert(file.end(), data, data + size);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> file = fileFrom(data, size);
    THighscoreList entries;
    entries.fill(placeholderEntry(0));
    const int read = readHighscoreRecords(file, entries);
    check(read == int(std::min<std::size_t>(file.size() / THighscoreEntry::kSize, kHighscoreRecordCount)));

    for (const THighscoreEntry& entry : entries) {
        const std::string name = entry.Name();
        const std::string remark = entry.Remark();
        check(name.size() <= THighscoreEntry::kNameMax && remark.size() <= THighscoreEntry::kRemarkMax);
        // What was read writes back as the same fields.
        const THighscoreEntry again(entry.Points(), name, remark);
        check(again.Points() == entry.Points() && again.Name() == name && again.Remark() == remark);
    }

    const std::vector<std::uint8_t> written = writeHighscoreRecords(entries);
    check(written.size() == FileSize);
    check(std::equal(file.begin(), file.begin() + long(read) * long(THighscoreEntry::kSize), written.begin()));
    const THighscoreEntry placeholder = placeholderEntry(0);
    for (int i = read; i < kHighscoreRecordCount; ++i)
        check(entries[std::size_t(i)] == placeholder);

    std::int32_t points = 0;
    std::memcpy(&points, data, std::min<std::size_t>(size, sizeof points));
    const int place = highscorePlace(entries, 9, points);
    if (place < 0) {
        check(!(entries[9].Points() < points));
        return 0;
    }
    check(place <= 9 && entries[std::size_t(place)].Points() < points);
    for (int i = 0; i < place; ++i)
        check(entries[std::size_t(i)].Points() >= points);
    const THighscoreList before = entries;
    insertHighscore(entries, 9, place, THighscoreEntry(points, "neu", {}));
    check(std::equal(before.begin() + 10, before.end(), entries.begin() + 10));
    check(std::equal(before.begin() + place, before.begin() + 9, entries.begin() + place + 1));
    return 0;
}
