// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's info and help commands.
#include "board/MainForm1.h"
#include "info/Hilfe.h"
#include "platform/MessageService.h"

#include <QPlainTextEdit>

void TForm1::ActionHelpAbout1Execute(QObject*)
{
    emit aboutRequested();
}

void TForm1::ActionHilfe1Execute(QObject*)
{
    ShowHelpPage(HlpMemo->toPlainText().split(QLatin1Char('\n')), m_services.shell, m_services.messages, mainBoard());
}
