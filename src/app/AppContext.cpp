// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"

#include "advisor/Advisors.h"

#include "board/MainForm1.h"
#include "computer/DlgDemo.h"
#include "computer/EngineLibrary.h"
#include "computer/MainForm2.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "info/About.h"
#include "platform/EngineModule.h"
#include "platform/FileTargets.h"
#include "platform/MessageService.h"
#include "platform/TextFieldKeys.h"
#include "setup/DlgOptions.h"

#include <QApplication>
#include <QSettings>

AppContext::AppContext(MessageService& messages, ShellService& shell)
    : Messages(messages)
    , Shell(shell)
    , Library(std::make_unique<EngineModule>())
    , Engine(std::make_unique<EngineLibrary>(*Library, messages))
{
    // Before the run writes anything: settings, highscores, help pages and
    // the engine's tables all fail cleanly past the limit.
    TreatFileSizeLimitAsFullDisk();
}

AppContext::~AppContext()
{
    // Form2 first: it refers to Form1 until its end.
    m_form2.reset();
    m_form1.reset();
}

TForm1* AppContext::secondBoard() const
{
    return Form2;
}

void AppContext::Start()
{
    m_textFieldKeys = std::make_unique<TextFieldKeys>();
    qApp->installEventFilter(m_textFieldKeys.get());

    m_form1 = std::make_unique<TForm1>(*this);
    Form1 = m_form1.get();
    Form1->MainFormCreate(nullptr);

    m_formDemo = std::make_unique<TFormDemo>(*this);
    FormDemo = m_formDemo.get();
    FormDemo->FormCreate(nullptr);
    FormDemo->setAttribute(Qt::WA_QuitOnClose, false);

    m_aboutBox = std::make_unique<TAboutBox>(Shell, Messages);
    AboutBox = m_aboutBox.get();
    AboutBox->setAttribute(Qt::WA_QuitOnClose, false);
    m_inputsDlg = std::make_unique<TInputsDlg>(Messages);
    InputsDlg = m_inputsDlg.get();
    InputsDlg->FormCreate(nullptr);
    InputsDlg->setAttribute(Qt::WA_QuitOnClose, false);

    // The name dialog first: the list asks it for every new result's name.
    m_enterNameForm = std::make_unique<TEnterNameForm>(Messages);
    EnterNameForm = m_enterNameForm.get();
    m_highForm = std::make_unique<THighForm>(Messages, *EnterNameForm, PlaceholderPoints);
    HighForm = m_highForm.get();
    HighForm->FormCreate(nullptr);
    // Dialogs never end the run when they close.
    HighForm->setAttribute(Qt::WA_QuitOnClose, false);
    EnterNameForm->setAttribute(Qt::WA_QuitOnClose, false);

    m_form2 = std::make_unique<TForm2>(*this);
    Form2 = m_form2.get();
    Form2->FormCreate(nullptr);
    // Only the main window ends the run when it closes.
    Form2->setAttribute(Qt::WA_QuitOnClose, false);

    // Every finished game offers its total to the list, at once.
    for (TForm1* board : BoardList)
        QObject::connect(board, &TForm1::resultReady, HighForm, &THighForm::OfferResult, Qt::DirectConnection);

    m_advisors = std::make_unique<Advisors>(GameRules, BoardList, *Library);
    Advisor = m_advisors.get();

    Form1->show();
}
