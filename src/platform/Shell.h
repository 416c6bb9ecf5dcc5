// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QUrl>

// Hands web pages, mail addresses and local files to the desktop, which opens
// them in the program the user chose for them. The game gets the real one;
// tests hand in a fake that records the targets, so no browser ever starts.
//
// Open answers with a code: above 32 when the desktop took the target, 0 to
// 32 when it did not; the codes below are the ones the desktop shell gives.
class ShellService {
public:
    static constexpr int kFileNotFound = 2;     // a file: target that does not exist
    static constexpr int kNoApplication = 31;   // no program for the target, or the desktop refused it
    static constexpr int kOpened = 33;

    virtual ~ShellService() = default;

    // Hands a URL (http(s):, mailto:, file:) to the desktop.
    virtual int open(const QUrl& target) = 0;
};

// The desktop shell of the running game.
class DesktopShell final : public ShellService {
public:
    int open(const QUrl& target) override;
};
