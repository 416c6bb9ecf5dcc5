// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <vector>

class DiceRandom;
class EngineLibrary;
class MessageService;
class QSettings;
class ShellService;
class TForm1;
class THighForm;
class Table;
struct TGameRules;

// What the app hands every board: the run's rules and services, the
// highscore list a finished game goes to, and the boards of the run in
// creation order (the main board first), which play beside each other.
struct BoardServices {
    TGameRules& rules;
    DiceRandom& random;
    MessageService& messages;
    ShellService& shell;      // the desktop's "open", for the help page
    QSettings& settings;      // names, engines and advisors of the boards
    EngineLibrary& engine;    // the expected-value library's three functions
    THighForm& highscores;
    Table& table;             // the game: the board shows its seat of it
    std::vector<TForm1*>& boards;
};
