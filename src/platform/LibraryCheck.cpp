// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/LibraryCheck.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the fields lie in one ELF class.
struct Layout {
    // checkElfImage reads headerSize bytes into a buffer of 64 and phdrSize bytes into one of 56,
    // the larger class's sizes; greater values here need larger buffers.
    std::uint64_t headerSize;
    int word;  // width of offsets and sizes
    // Byte positions within the ELF header. The fields at phoff and shoff are `word` bytes wide,
    // the other four 2 bytes in both classes.
    std::size_t phoff, shoff, phentsize, phnum, shentsize, shnum;
    std::uint64_t phdrSize;
    // Positions within one program header entry, not within the file.
    std::size_t pOffset, pFilesz;
    // Serves only as the least size of a section entry.
    std::uint64_t shdrSize;
};

// The values are matched to the members by position alone, so a member added or moved in Layout
// has to be added or moved in both tables.
constexpr Layout kElf32{52, 4, 28, 32, 42, 44, 46, 48, 32, 4, 16, 40};
constexpr Layout kElf64{64, 8, 32, 40, 54, 56, 58, 60, 56, 8, 32, 64};

constexpr std::uint32_t kPtNull = 0;  // an unused entry whose other fields mean nothing

// Written so that no sum can overflow, whatever a hostile header holds.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // The length is compared first, since size - length would wrap if length were greater. With
    // size 100 and length 40, offset 60 passes and 61 fails.
    return length <= size && offset <= size - length;
}

class Fields {
public:
    explicit Fields(bool bigEndian)
        : m_bigEndian(bigEndian)
    {
    }

    // Takes the most significant byte first, whichever end it lies at, so neither the machine's
    // byte order nor the alignment of `at` matters. Little-endian 34 00 with width 2: at[1] gives
    // 0, then at[0] gives 0x34, which is 52. A width above 8 would push bytes out of the value.
    std::uint64_t get(const unsigned char* at, int width) const
    {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            const std::uint64_t byte = at[m_bigEndian ? i : width - 1 - i];
            value = (value << 8) | byte;
        }
        return value;
    }

private:
    bool m_bigEndian;
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        // A failed open leaves -1 here, and there is nothing to close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice, and by the second time the number may belong
    // to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

LibraryFault checkElfImage(std::uint64_t size, const ReadAt& readAt)
{
    if (size == 0)
        return LibraryFault::Empty;
    std::array<unsigned char, 64> header{};
    constexpr std::uint64_t IdentSize = 16;
    // A file shorter than 16 bytes is still compared as far as it goes: "abc" is NotElf, while the
    // three bytes 7f 45 4c are the start of an ELF file and give HeaderCut.
    const std::size_t identPart = std::size_t(std::min(size, IdentSize));
    if (!readAt(0, identPart, header.data()))
        return LibraryFault::Unreadable;
    constexpr std::array<unsigned char, 4> Magic{0x7f, 'E', 'L', 'F'};
    for (std::size_t i = 0; i < Magic.size() && i < identPart; ++i)
        if (header[i] != Magic[i])
            return LibraryFault::NotElf;
    if (size < IdentSize)
        return LibraryFault::HeaderCut;
    // Class 1 is 32-bit and 2 is 64-bit; data 1 is little-endian and 2 big-endian. Both must be
    // known before any wider field can be read.
    const unsigned char elfClass = header[4];
    const unsigned char data = header[5];
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2))
        return LibraryFault::NotElf;
    const Layout& l = elfClass == 1 ? kElf32 : kElf64;
    const Fields f(data == 2);

    if (!fits(0, l.headerSize, size))
        return LibraryFault::HeaderCut;
    // The rest of the header, whose length depends on the class: 36 more bytes for 32-bit, 48 for
    // 64-bit.
    if (!readAt(IdentSize, std::size_t(l.headerSize - IdentSize), header.data() + IdentSize))
        return LibraryFault::Unreadable;
    const std::uint64_t phoff = f.get(&header[l.phoff], l.word);
    const std::uint64_t phentsize = f.get(&header[l.phentsize], 2);
    const std::uint64_t phnum = f.get(&header[l.phnum], 2);
    const std::uint64_t shoff = f.get(&header[l.shoff], l.word);
    const std::uint64_t shentsize = f.get(&header[l.shentsize], 2);
    const std::uint64_t shnum = f.get(&header[l.shnum], 2);

    // A larger entry is allowed, as phentsize is the step from one to the next. A smaller one
    // would let the loop below read past the table's checked end.
    if (phentsize < l.phdrSize)
        return LibraryFault::BadEntrySize;
    // Both factors are 16-bit fields, so the product cannot overflow. Nine entries of 56 bytes at
    // offset 64 need a file of at least 568 bytes.
    if (!fits(phoff, phnum * phentsize, size))
        return LibraryFault::ProgramHeadersCut;
    std::array<unsigned char, 56> entry{};
    for (std::uint64_t i = 0; i < phnum; ++i) {
        if (!readAt(phoff + i * phentsize, std::size_t(l.phdrSize), entry.data()))
            return LibraryFault::Unreadable;
        if (f.get(&entry[0], 4) == kPtNull)
            continue;
        // Only the size in the file counts: a segment may be larger in memory, where the loader
        // fills the remainder with zeros.
        if (!fits(f.get(&entry[l.pOffset], l.word), f.get(&entry[l.pFilesz], l.word), size))
            return LibraryFault::SegmentCut;
    }

    // Offset 0 means there is no section header table, which loading does not need.
    if (shoff != 0) {
        if (shentsize < l.shdrSize)
            return LibraryFault::BadEntrySize;
        // With more sections than the field holds, it is 0 and entry 0 holds the count.
        const std::uint64_t sections = shnum == 0 ? 1 : shnum;
        if (!fits(shoff, sections * shentsize, size))
            return LibraryFault::SectionHeadersCut;
    }
    return LibraryFault::None;
}

LibraryFault checkLibraryFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // ENOTDIR means that a part of the path before the name is not a folder, so the file cannot
    // exist either. Other errors, such as denied access, count as Unreadable.
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? LibraryFault::Missing : LibraryFault::Unreadable;
    if (!S_ISREG(info.st_mode))
        return LibraryFault::NotRegularFile;
    // Should a fifo take the file's place meanwhile, O_NONBLOCK keeps open
    // from waiting for a writer.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return LibraryFault::Unreadable;
    // Asked again of the open descriptor: the path may lead to another file since stat, and type
    // and size must belong to the file that is read.
    if (::fstat(fd.get(), &info) != 0)
        return LibraryFault::Unreadable;
    if (!S_ISREG(info.st_mode))
        return LibraryFault::NotRegularFile;

    // pread may deliver fewer bytes than asked for, so it is repeated until all are there. The
    // lambda refers to fd and must not outlive this function.
    const ReadAt readAt = [&fd](std::uint64_t offset, std::size_t length, unsigned char* out) {
        while (length > 0) {
            const ssize_t n = ::pread(fd.get(), out, length, off_t(offset));
            // Interrupted by a signal before any byte was read: the same read is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            // 0 is the end of the file, reached when it shrank after fstat; checkElfImage then
            // reports Unreadable.
            if (n <= 0)
                return false;
            out += n;
            length -= std::size_t(n);
            offset += std::uint64_t(n);
        }
        return true;
    };
    return checkElfImage(std::uint64_t(info.st_size), readAt);
}

QString describeLibraryFault(LibraryFault fault)
{
    // Without a default, compilers that check enum switches can warn when a new fault has no text
    // here. The literals are the German sources; translate returns the installed translation, or
    // the source if there is none.
    switch (fault) {
    case LibraryFault::None:
        return {};
    case LibraryFault::Missing:
        return QCoreApplication::translate("LibraryCheck", "Datei fehlt");
    case LibraryFault::NotRegularFile:
        return QCoreApplication::translate("LibraryCheck", "keine gewöhnliche Datei");
    case LibraryFault::Unreadable:
        return QCoreApplication::translate("LibraryCheck", "Datei nicht lesbar");
    case LibraryFault::Empty:
        return QCoreApplication::translate("LibraryCheck", "Datei ist leer");
    case LibraryFault::NotElf:
        return QCoreApplication::translate("LibraryCheck", "keine ELF-Datei");
    case LibraryFault::HeaderCut:
        return QCoreApplication::translate("LibraryCheck", "ELF-Kopf unvollständig");
    case LibraryFault::BadEntrySize:
        return QCoreApplication::translate("LibraryCheck", "unmögliche Eintragsgröße in einer Kopftabelle");
    case LibraryFault::ProgramHeadersCut:
        return QCoreApplication::translate("LibraryCheck", "Programmkopftabelle reicht über das Dateiende");
    case LibraryFault::SegmentCut:
        return QCoreApplication::translate("LibraryCheck", "Segment reicht über das Dateiende");
    case LibraryFault::SectionHeadersCut:
        return QCoreApplication::translate("LibraryCheck", "Sektionskopftabelle reicht über das Dateiende");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

bool looksLikeCompleteLibrary(const QString& path, QString* why)
{
    const LibraryFault fault = checkLibraryFile(path);
    // Set on success too, to an empty text, so no earlier reason is left in the caller's string.
    if (why)
        *why = describeLibraryFault(fault);
    return fault == LibraryFault::None;
}
