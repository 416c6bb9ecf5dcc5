// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/Advisors.h"

#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorPanel.h"
#include "board/MainForm1.h"

Advisors::Advisors(const TGameRules& rules, const std::vector<TForm1*>& boards)
    : m_engine(std::make_unique<AdvisorEngine>())
{
    for (TForm1* board : boards)
        m_panels.emplace_back(board, new AdvisorPanel(*board, rules, *m_engine));
}

Advisors::~Advisors() = default;

AdvisorPanel* Advisors::panel(const TForm1* board) const
{
    for (const auto& [owner, panel] : m_panels)
        if (owner == board)
            return panel;
    return nullptr;
}
