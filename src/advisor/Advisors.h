// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "advisor/AdvisorPanel.h"
#include "core/FinishedGame.h"

#include <QJsonObject>
#include <QObject>
#include <QRect>

#include <memory>
#include <optional>
#include <vector>

class AdvisorEngine;
class EngineModule;
class QMainWindow;
class Table;
struct TGameRules;

// The advisor of a run: one engine for all seats, one panel for each. The
// engine asks the run's engine module, which the game shares. The panels
// belong to their seats' windows (the boards) and end with them; the engine
// ends after them and stops a build that still runs. The boards stand side
// by side on the screen, none over another; a panel stands at its board's
// right edge, or below it when the screen is too narrow for all of them.
class Advisors : public QObject {
    Q_OBJECT
public:
    // A host for each seat of the table, in the seats' order.
    Advisors(const TGameRules& rules, const Table& table, const std::vector<AdvisorHost>& hosts,
             EngineModule& module);
    ~Advisors() override;

    [[nodiscard]] AdvisorEngine& engine() const { return *m_engine; }
    // The panel of the seat; null for a seat it was not made for or whose
    // window is gone.
    [[nodiscard]] AdvisorPanel* panel(int seat) const;
    // A perfect player's mean under the rules, when the engine has their
    // table; only the rules in force are asked for, so that the panels keep
    // the table they advise from.
    [[nodiscard]] std::optional<double> perfectMean(const RuleSet& rules) const;
    // Places the shown boards and their panels on a screen of this size.
    void arrangeBoards(const QRect& screen);

    // Every panel's state, in the boards' order, for a saved game.
    [[nodiscard]] QJsonObject saveState() const;
    // Takes back the panels' states once the boards are restored; false,
    // with no panel changed, when any of them is damaged or the number of
    // boards differs.
    bool restoreState(const QJsonObject& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_arrangePending = false;

    const TGameRules& m_rules;
    std::unique_ptr<AdvisorEngine> m_engine;
    struct Seat {
        int seat = 0;
        QMainWindow* window = nullptr;
        AdvisorPanel* panel = nullptr;
    };
    std::vector<Seat> m_panels;
};
