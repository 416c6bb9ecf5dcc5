// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/Advisors.h"

#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorPanel.h"
#include "board/MainForm1.h"
#include "platform/Widgets.h"

#include <QDockWidget>
#include <QEvent>
#include <QScreen>

Advisors::Advisors(const TGameRules& rules, const std::vector<TForm1*>& boards)
    : m_engine(std::make_unique<AdvisorEngine>())
{
    for (TForm1* board : boards) {
        m_panels.emplace_back(board, new AdvisorPanel(*board, rules, *m_engine));
        board->installEventFilter(this);
        connect(board, &QObject::destroyed, this, [this, board] {
            std::erase_if(m_panels, [board](const auto& entry) { return entry.first == board; });
        });
    }
}

Advisors::~Advisors() = default;

AdvisorPanel* Advisors::panel(const TForm1* board) const
{
    for (const auto& [owner, panel] : m_panels)
        if (owner == board)
            return panel;
    return nullptr;
}

bool Advisors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        keepBoardsApart();
    return QObject::eventFilter(watched, event);
}

void Advisors::keepBoardsApart()
{
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const auto& [left, panel] = m_panels[i];
        if (!left->isVisible() || panel->dock()->isHidden())
            continue;
        const QRect grown = left->frameGeometry();
        for (std::size_t j = i + 1; j < m_panels.size(); ++j) {
            TForm1* right = m_panels[j].first;
            if (!right->isVisible() || right->x() < left->x() || !right->frameGeometry().intersects(grown))
                continue;
            QRect moved = right->frameGeometry();
            moved.moveLeft(grown.right() + 1);
            // A narrow screen keeps the board on it, over the panel if need be.
            if (const QScreen* screen = right->screen())
                moved.moveTopLeft(KeptOnScreen(moved, screen->availableGeometry()));
            right->move(moved.topLeft());
        }
    }
}
