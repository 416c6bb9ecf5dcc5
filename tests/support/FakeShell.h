// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QUrl>

// The desktop's "open" without a desktop: records each target and answers
// with a scripted code, so no test ever starts a browser.
class FakeShell final : public ShellService {
public:
    int open(const QUrl& target) override
    {
        targets << target;
        return code;
    }

    QList<QUrl> targets;
    int code = kOpened;
};
