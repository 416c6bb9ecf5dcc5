// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/GameRules.h"
#include "core/RollTable.h"

#include <memory>
#include <vector>

class Advisors;
class EngineLibrary;
class EngineModule;
class MessageService;
class ShellService;
class TAboutBox;
class TInputsDlg;
class QSettings;
class TEnterNameForm;
class TForm1;
class TForm2;
class TextFieldKeys;
class TFormDemo;
class THighForm;

// What exists once per run: the rules, the windows, the settings file and the
// platform services. Every window is created at start-up, in a fixed order,
// and lives until the run ends. Windows reach each other and the shared state
// through this object.
class AppContext {
public:
    AppContext(MessageService& messages, ShellService& shell);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Program start: creates the windows in their order, each running its
    // creation handler, and shows Form1 alone.
    void Start();

    MessageService& Messages;
    ShellService& Shell;                     // the desktop's "open"
    TGameRules GameRules;
    DiceRandom Random;                       // reseeded from the clock by Form1's creation
    std::unique_ptr<QSettings> SettingsFile;
    std::vector<TForm1*> BoardList;          // the boards in creation order
    int PlaceholderPoints = 0;
    bool FirstActivation = true;             // Form1's first activation chooses the mode
    bool ClosingMainBoard = false;           // Form1's close is closing Form2 first
    std::unique_ptr<EngineModule> Library;   // the expected-value library, one for the game and the advisor
    std::unique_ptr<EngineLibrary> Engine;   // the game's functions of it

    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    // Form2 as a board, for the board's own code, which knows no TForm2.
    [[nodiscard]] TForm1* secondBoard() const;
    TFormDemo* FormDemo = nullptr;
    TAboutBox* AboutBox = nullptr;
    TInputsDlg* InputsDlg = nullptr;
    THighForm* HighForm = nullptr;
    TEnterNameForm* EnterNameForm = nullptr;
    Advisors* Advisor = nullptr;             // the advisor panels of the boards and their engine

private:
    std::unique_ptr<TextFieldKeys> m_textFieldKeys;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TFormDemo> m_formDemo;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TInputsDlg> m_inputsDlg;
    std::unique_ptr<TEnterNameForm> m_enterNameForm;  // before the list, which asks it
    std::unique_ptr<THighForm> m_highForm;
    // After the boards: their panels end with them, the engine after them.
    std::unique_ptr<Advisors> m_advisors;
};
