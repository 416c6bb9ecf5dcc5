// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

#include <chrono>

// Where the game may read and write its own files. A path may be a link to
// a regular file (players keep such links on purpose), but a folder, a fifo
// or a device in a file's place is never opened, read or replaced: reading a
// fifo would hang, and replacing a device would destroy it.

// True when the path, followed through any links, is a regular file or
// nothing at all.
[[nodiscard]] bool isFileTarget(const QString& path);
// True when the path, followed through any links, is a regular file.
[[nodiscard]] bool isRegularFile(const QString& path);

// How long a save waits for another copy of the game to finish its own:
// 1.5 s unless set otherwise. Tests set it shorter, since the locks they lay
// are never let go. For the whole process.
[[nodiscard]] std::chrono::milliseconds saveLockTimeout();
void setSaveLockTimeout(std::chrono::milliseconds timeout);

// A write past the file size limit (ulimit -f) ends the process by SIGXFSZ,
// without a word, leaving a lock and a temporary file behind. Ignored, the
// signal turns such a write into a failed one (EFBIG), as on a full disk,
// which every save of the game reports and survives. For the whole process.
void treatFileSizeLimitAsFullDisk();
