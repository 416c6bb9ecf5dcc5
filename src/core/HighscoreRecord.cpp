// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/HighscoreRecord.h"

#include <algorithm>

namespace {

constexpr std::size_t kNameAt = 4;
constexpr std::size_t kRemarkAt = kNameAt + 1 + THighscoreEntry::kNameMax;

std::string readText(const THighscoreEntry::Bytes& bytes, std::size_t at, std::size_t max)
{
    const std::size_t length = std::min<std::size_t>(bytes[at], max);
    return {reinterpret_cast<const char*>(bytes.data() + at + 1), length};
}

void writeText(THighscoreEntry::Bytes& bytes, std::size_t at, std::size_t max, std::string_view text)
{
    const std::size_t length = std::min(text.size(), max);
    bytes[at] = std::uint8_t(length);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), length, bytes.begin() + long(at) + 1);
}

} // namespace

THighscoreEntry::THighscoreEntry(std::int32_t points, std::string_view name, std::string_view remark)
{
    const auto value = std::uint32_t(points);
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes[i] = std::uint8_t(value >> (8 * i));
    writeText(m_bytes, kNameAt, kNameMax, name);
    writeText(m_bytes, kRemarkAt, kRemarkMax, remark);
}

std::int32_t THighscoreEntry::Points() const
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(m_bytes[i]) << (8 * i);
    return std::int32_t(value);
}

std::string THighscoreEntry::Name() const
{
    return readText(m_bytes, kNameAt, kNameMax);
}

std::string THighscoreEntry::Remark() const
{
    return readText(m_bytes, kRemarkAt, kRemarkMax);
}

THighscoreEntry placeholderEntry(std::int32_t points)
{
    return THighscoreEntry(points, "???", {});
}

int readHighscoreRecords(std::span<const std::uint8_t> file, THighscoreList& entries)
{
    const int count = int(std::min<std::size_t>(file.size() / THighscoreEntry::kSize, entries.size()));
    for (int i = 0; i < count; ++i) {
        THighscoreEntry::Bytes bytes;
        std::copy_n(file.begin() + long(i) * long(THighscoreEntry::kSize), bytes.size(), bytes.begin());
        entries[std::size_t(i)] = THighscoreEntry(bytes);
    }
    return count;
}

std::vector<std::uint8_t> writeHighscoreRecords(const THighscoreList& entries)
{
    std::vector<std::uint8_t> file;
    file.reserve(entries.size() * THighscoreEntry::kSize);
    for (const THighscoreEntry& entry : entries)
        file.insert(file.end(), entry.bytes().begin(), entry.bytes().end());
    return file;
}

int highscorePlace(const THighscoreList& entries, int lastShown, std::int32_t points)
{
    if (!(entries[std::size_t(lastShown)].Points() < points))
        return -1;
    for (int i = 0; i <= lastShown; ++i)
        if (entries[std::size_t(i)].Points() < points)
            return i;
    return lastShown;
}

void insertHighscore(THighscoreList& entries, int lastShown, int place, const THighscoreEntry& entry)
{
    for (int j = lastShown; j > place; --j)
        entries[std::size_t(j)] = entries[std::size_t(j - 1)];
    entries[std::size_t(place)] = entry;
}
