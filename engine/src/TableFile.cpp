// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "TableFile.h"

#include "Solver.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quintor::engine {

namespace {

constexpr std::string_view kChecksumLabel = "checksum fnv1a64: ";
constexpr std::size_t kChecksumDigits = 16;

// Everything of the header up to the checksum's digits; what follows them is "\n\n".
std::string headerStart(const Rules& rules, std::size_t numbers)
{
    std::string header = "Quintor Restgewinn 1\n";
    header += "rules: " + std::to_string(rules.diceCount) + " dice, "
        + std::to_string(rules.rollsPerTurn) + " rolls, bonus " + std::to_string(rules.bonusPoints) + " at "
        + std::to_string(rules.bonusThreshold) + ", five equal is Full House: "
        + (rules.fiveEqualIsFullHouse ? "yes" : "no") + "\n";
    header += "numbers: " + std::to_string(numbers) + " float64 little-endian\n";
    header += kChecksumLabel;
    return header;
}

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hex(std::uint64_t value)
{
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

void putNumber(char* out, double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        out[i] = static_cast<char>(bits & 0xff);
}

double getNumber(const char* in)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(in[i]);
    return std::bit_cast<double>(bits);
}

// More than any sheet can still add: every category at its best, and the bonus.
double mostPossible(const Rules& rules)
{
    const int n = rules.diceCount;
    return 21 * n + 6 * n + 6 * n + 25 + 30 + 40 + 50 + 6 * n + rules.bonusPoints;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Past the process's file size limit a write ends the whole process by
// SIGXFSZ, unless the program ignores that signal; a library cannot count on
// that, so it does not begin such a write.
bool withinFileSizeLimit(std::size_t bytes)
{
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || bytes <= limit.rlim_cur;
}

// What mkostemp makes of "<name>.XXXXXX": the name, a dot, six letters or digits.
bool isTemporaryOf(const std::string& candidate, const std::string& name)
{
    constexpr std::size_t kRandom = 6;
    if (candidate.size() != name.size() + 1 + kRandom || candidate.compare(0, name.size(), name) != 0
        || candidate[name.size()] != '.')
        return false;
    for (std::size_t i = name.size() + 1; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A write cut short before its rename leaves its temporary file for ever.
// Younger ones may be a second game's write in progress, so they stay.
void removeLeftovers(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const std::string name = target.filename().string();
    if (name.empty())
        return;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (!isTemporaryOf(entry.filename().string(), name))
            continue;
        std::error_code entryError;
        if (!fs::is_regular_file(fs::symlink_status(entry, entryError)))
            continue;
        const auto written = fs::last_write_time(entry, entryError);
        // unlink, never remove(): should a folder have taken the file's place
        // meanwhile, it stays; a link would go, never its target.
        if (!entryError && written < oldest)
            ::unlink(entry.c_str());
    }
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr
        && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

} // namespace

std::string tableFilePath()
{
    if (const char* path = std::getenv(kTableFileVariable); path != nullptr && path[0] != '\0')
        return path;
    std::string cache;
    // The XDG rule: a relative value is ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
        cache = xdg;
    else if (const std::string home = homeFolder(); !home.empty())
        cache = home + "/.cache";
    else
        return {};
    return cache + "/quintor/restgewinn.bin";
}

std::string ruleTableFilePath(const Rules& rules)
{
    const std::string game = tableFilePath();
    if (game.empty())
        return {};
    const auto slash = game.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : game.substr(0, slash + 1);
    return folder + "restgewinn-d" + std::to_string(rules.diceCount) + "-r"
        + std::to_string(rules.rollsPerTurn) + "-t" + std::to_string(rules.bonusThreshold) + "-b"
        + std::to_string(rules.bonusPoints) + "-f" + (rules.fiveEqualIsFullHouse ? "1" : "0")
        + ".bin";
}

std::string encodeTable(const Table& table)
{
    // One string, the checksum filled in last: a copy of the numbers would
    // double the memory a write needs.
    const auto& values = table.values();
    std::string bytes = headerStart(table.rules(), values.size());
    const std::size_t checksumAt = bytes.size();
    bytes.append(kChecksumDigits, '0');
    bytes += "\n\n";
    const std::size_t bodyAt = bytes.size();
    bytes.resize(bodyAt + values.size() * 8);
    for (std::size_t i = 0; i < values.size(); ++i)
        putNumber(&bytes[bodyAt + i * 8], values[i]);
    bytes.replace(checksumAt, kChecksumDigits, hex(fnv1a(std::string_view(bytes).substr(bodyAt))));
    return bytes;
}

namespace {

TableRead decode(std::string_view bytes, const Rules& rules, std::size_t numbers)
{
    TableRead result;
    result.missing = static_cast<std::int32_t>(numbers);

    const std::string start = headerStart(rules, numbers);
    const std::size_t headerSize = start.size() + kChecksumDigits + 2;
    if (bytes.size() < headerSize || bytes.substr(0, start.size()) != start
        || bytes.substr(headerSize - 2, 2) != "\n\n")
        return result;
    std::uint64_t checksum = 0;
    for (char c : bytes.substr(start.size(), kChecksumDigits)) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return result;
        checksum = checksum << 4 | static_cast<unsigned>(digit);
    }

    const std::string_view body = bytes.substr(headerSize);
    if (body.size() > numbers * 8)
        return result;
    if (body.size() < numbers * 8) {
        result.missing = static_cast<std::int32_t>(numbers - body.size() / 8);
        return result;
    }
    if (fnv1a(body) != checksum)
        return result;

    Numbers values(numbers);
    const double most = mostPossible(rules);
    for (std::size_t i = 0; i < numbers; ++i) {
        values[i] = getNumber(body.data() + i * 8);
        if (!(values[i] >= 0.0 && values[i] <= most))  // also rejects NaN
            return result;
    }
    result.table = std::make_unique<Table>(rules, std::move(values));
    result.missing = 0;
    return result;
}

} // namespace

TableRead decodeTable(std::string_view bytes, const Rules& rules)
{
    if (!rules.valid())
        return {};
    return decode(bytes, rules, StateSpace(rules.bonusThreshold, rules.diceCount).size());
}

TableRead readTableFile(const std::string& path, const Rules& rules)
{
    TableRead result;
    if (path.empty() || !rules.valid())
        return result;
    const std::size_t numbers = StateSpace(rules.bonusThreshold, rules.diceCount).size();
    // Non-blocking, so a FIFO in its place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            result.missing = static_cast<std::int32_t>(numbers);
        return result;
    }
    std::string bytes;
    struct stat info {};
    // One byte beyond the right size is enough to know the file is too long.
    const std::size_t limit = headerStart(rules, numbers).size() + kChecksumDigits + 3 + numbers * 8;
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!ok) {
        result.missing = static_cast<std::int32_t>(numbers);
        return result;
    }
    return decode(bytes, rules, numbers);
}

bool writeTableFile(const std::string& path, const Table& table)
{
    if (path.empty())
        return false;
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);

    removeLeftovers(target);

    const std::string bytes = encodeTable(table);
    if (!withinFileSizeLimit(bytes.size()))
        return false;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

} // namespace quintor::engine
