// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's info and help commands.
#include "app/AppContext.h"
#include "board/MainForm1.h"
#include "info/About.h"
#include "info/Hilfe.h"
#include "platform/MessageService.h"

#include <QPlainTextEdit>

void TForm1::ActionHelpAbout1Execute(QObject*)
{
    m_app.Messages.ShowModal(m_app.AboutBox);
}

void TForm1::ActionHilfe1Execute(QObject*)
{
    ShowHelpPage(HlpMemo->toPlainText().split(QLatin1Char('\n')), m_app.Shell, m_app.Messages, m_app.Form1);
}
