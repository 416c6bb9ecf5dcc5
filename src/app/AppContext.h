// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/GameRules.h"
#include "core/RollTable.h"

#include <memory>
#include <vector>

class Advisors;
class GameKeeper;
class GameRecorder;
class StatisticsService;
class StatisticsWindow;
class EngineLibrary;
class EngineModule;
class MessageService;
class OptionsCommand;
class ShellService;
class TAboutBox;
class TInputsDlg;
class QSettings;
class TEnterNameForm;
class TForm1;
class TForm2;
class TextFieldKeys;
class BoardRowWindow;
class Table;
class PiMalDaumenStrategy;
class TFormDemo;
class THighForm;

// The composition root: what exists once per run (the rules, the settings
// file, the platform services) and every window, created at start-up in the
// order the game needs and handed what each of them uses; the windows'
// signals are connected here, in one place. Only main, the start check and
// the tests know it.
class AppContext {
public:
    AppContext(MessageService& messages, ShellService& shell);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Program start: creates the windows in their order, each running its
    // creation handler, and shows Form1 alone.
    void start();

    MessageService& messages;
    ShellService& shell;                     // the desktop's "open"
    TGameRules GameRules;
    DiceRandom random;                       // seeded from the clock at the start
    std::unique_ptr<QSettings> SettingsFile;
    std::unique_ptr<Table> table;            // the game: a seat for each board
    std::vector<TForm1*> BoardList;          // the boards in creation order, a board a seat
    int PlaceholderPoints = 0;
    std::unique_ptr<EngineModule> library;   // the expected-value library, one for the game and the advisor
    std::unique_ptr<EngineLibrary> engine;   // the game's functions of it

    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TFormDemo* FormDemo = nullptr;
    TAboutBox* AboutBox = nullptr;
    TInputsDlg* InputsDlg = nullptr;
    THighForm* HighForm = nullptr;
    TEnterNameForm* EnterNameForm = nullptr;
    Advisors* advisor = nullptr;             // the advisor panels of the boards and their engine
    GameKeeper* keeper = nullptr;            // the game in progress, kept between runs
    StatisticsService* statistics = nullptr;  // every finished game
    GameRecorder* recorder = nullptr;        // puts each finished game into it
    StatisticsWindow* StatistikWindow = nullptr;

    // The run ends from outside (a signal, the session's end): the game and
    // the settings are saved as the close box saves them.
    void keepEverything();

private:
    void connectBoards();
    void keepTheGame();
    void keepStatistics();
    // Waits, bounded, for the highscore writes still pending.
    void keepHighscores();
    void showStatistics(const TForm1& board);

    std::unique_ptr<TextFieldKeys> m_textFieldKeys;
    std::unique_ptr<PiMalDaumenStrategy> m_piMalDaumen;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TFormDemo> m_formDemo;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TInputsDlg> m_inputsDlg;
    std::unique_ptr<TEnterNameForm> m_enterNameForm;  // before the list, which asks it
    std::unique_ptr<THighForm> m_highForm;
    std::unique_ptr<OptionsCommand> m_options;
    // After the boards: their panels end with them, the engine after them.
    std::unique_ptr<Advisors> m_advisors;
    std::unique_ptr<GameKeeper> m_keeper;
    std::unique_ptr<StatisticsService> m_statistics;
    std::unique_ptr<GameRecorder> m_recorder;
    std::unique_ptr<StatisticsWindow> m_statistikWindow;
    bool m_boardShown = false;  // Form1 has been on the screen
    std::unique_ptr<BoardRowWindow> m_row;  // the boards' one window, where the desktop places windows
};
