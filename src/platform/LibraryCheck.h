// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// The dynamic loader maps an ELF file as its headers describe it and dies
// with SIGBUS on the first page that lies past the end of a cut file, so a
// library is looked at before it is loaded: every table and segment its
// headers name must lie inside the file.

enum class LibraryFault {
    None,
    Missing,
    NotRegularFile,
    Unreadable,
    Empty,
    NotElf,
    HeaderCut,
    BadEntrySize,
    ProgramHeadersCut,
    SegmentCut,
    SectionHeadersCut,
};

// Fills `out` with `length` bytes from `offset`; false when they cannot all
// be read.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t length, unsigned char* out)>;

// The checks on the headers of a file of `size` bytes (ELF of either class
// and byte order); reads only the headers.
[[nodiscard]] LibraryFault checkElfImage(std::uint64_t size, const ReadAt& readAt);

// The checks on a file; anything but a regular file is turned down before it
// is opened, so a fifo cannot hang the game.
[[nodiscard]] LibraryFault checkLibraryFile(const QString& path);

// A short German text for the fault; empty for None.
[[nodiscard]] QString describeLibraryFault(LibraryFault fault);

[[nodiscard]] bool looksLikeCompleteLibrary(const QString& path, QString* why = nullptr);
