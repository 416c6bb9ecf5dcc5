// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "MainForm2.h"

#include <QStatusBar>

TForm2::TForm2(AppContext& app, QWidget* parent)
    : TForm1(app, parent)
{
    setWindowTitle(QStringLiteral("Form2"));
    StatusBar->hide();
    move(512, 115);
}

void TForm2::FormCreate(QObject* Sender)
{
    TForm1::FormCreate(Sender);
}
