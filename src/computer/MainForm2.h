// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "MainForm1.h"

// The second board. It is a complete board for a second person; it has no
// status line and no activation handler of its own.
class TForm2 : public TForm1 {
    Q_OBJECT
public:
    explicit TForm2(AppContext& app, QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
};
