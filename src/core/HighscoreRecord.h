// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One place of the highscore list, held as the 126 bytes of its record in
// highscore.dat: the points (signed 32 bit, little-endian), the name (a
// length byte and 40 character bytes) and the remark (a length byte and 80
// character bytes). Characters are Windows-1252 bytes; turning them into
// text is the caller's business.
//
// An entry keeps the bytes it was read from, so every record goes back to
// the file exactly as it came, bytes behind the lengths included. A length
// byte above 40 or 80 (a damaged file) reads as 40 or 80: the record's own
// bytes are all there is to show, and reading never leaves the record.
class THighscoreEntry {
public:
    static constexpr std::size_t kSize = 126;
    static constexpr std::size_t kNameMax = 40;
    static constexpr std::size_t kRemarkMax = 80;
    using Bytes = std::array<std::uint8_t, kSize>;

    THighscoreEntry() = default;  // 0 points, empty name and remark
    explicit THighscoreEntry(const Bytes& bytes) : m_bytes(bytes) {}
    // Longer texts are cut to 40 and 80 bytes; the bytes behind the lengths
    // are zero.
    THighscoreEntry(std::int32_t points, std::string_view name, std::string_view remark);

    [[nodiscard]] std::int32_t Points() const;
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string Remark() const;
    [[nodiscard]] const Bytes& bytes() const { return m_bytes; }

    bool operator==(const THighscoreEntry&) const = default;

private:
    Bytes m_bytes{};
};

constexpr int kHighscoreRecordCount = 256;
using THighscoreList = std::array<THighscoreEntry, kHighscoreRecordCount>;

// An empty place: the given points, the name "???" and no remark.
[[nodiscard]] THighscoreEntry placeholderEntry(std::int32_t points);

// Copies the whole records at the start of file into entries, at most 256,
// and returns how many. The entries behind them keep what they held; a
// trailing piece shorter than a record and anything after the 256th record
// are ignored.
int readHighscoreRecords(std::span<const std::uint8_t> file, THighscoreList& entries);
// The whole file: the 256 records in order, 32256 bytes.
[[nodiscard]] std::vector<std::uint8_t> writeHighscoreRecords(const THighscoreList& entries);

// The place a total takes among places 0 to lastShown: below every entry
// with the same or more points, so among equal totals the older one stays
// ahead. -1 when the total is not more than the entry at lastShown. The list
// is taken as it stands, sorted or not.
[[nodiscard]] int highscorePlace(const THighscoreList& entries, int lastShown, std::int32_t points);
// Moves the entries from place to lastShown - 1 one place down, so the entry
// at lastShown drops out, and puts entry at place. Places behind lastShown
// are not touched.
void insertHighscore(THighscoreList& entries, int lastShown, int place, const THighscoreEntry& entry);
