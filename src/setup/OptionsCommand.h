// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <vector>

class TForm1;
class TInputsDlg;
struct TGameRules;

// The options command: the dialog edits the rules in place, and a confirmed
// dialog applies them to every board of the running game, then runs the
// chosen mode. Nothing is reset and no new game starts.
class OptionsCommand {
public:
    OptionsCommand(TInputsDlg& dialog, TGameRules& rules, const std::vector<TForm1*>& boards);

    // Run from `board`, whose engine the dialog starts from.
    void run(TForm1& board);

private:
    TInputsDlg& m_dialog;
    TGameRules& m_rules;
    const std::vector<TForm1*>& m_boards;
};
