// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/FileTargets.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>

namespace {

// Sorts a path by what stat finds there, for the two file checks, and keeps two process-wide
// settings for saving: the lock wait and the handling of SIGXFSZ.
enum class Target { Nothing, RegularFile, Other };

// Read by the threads that write files.
std::atomic<std::chrono::milliseconds::rep> s_saveLockTimeout{1500};

// stat() follows links; a link that leads nowhere is nothing.
Target targetOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Only ENOENT counts as nothing. Any other failure, such as a folder that may not be searched,
    // gives Other, so both checks answer false.
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? Target::Nothing : Target::Other;
    return S_ISREG(info.st_mode) ? Target::RegularFile : Target::Other;
}

} // namespace

bool isFileTarget(const QString& path)
{
    return targetOf(path) != Target::Other;
}

bool isRegularFile(const QString& path)
{
    return targetOf(path) == Target::RegularFile;
}

std::chrono::milliseconds saveLockTimeout()
{
    return std::chrono::milliseconds(s_saveLockTimeout.load());
}

void setSaveLockTimeout(std::chrono::milliseconds timeout)
{
    s_saveLockTimeout = timeout.count();
}

void treatFileSizeLimitAsFullDisk()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
