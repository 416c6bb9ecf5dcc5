// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/Advisors.h"

#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorPanel.h"
#include "platform/Widgets.h"
#include "platform/WidgetsRow.h"

#include <QDockWidget>
#include <QEvent>
#include <QJsonArray>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

Advisors::Advisors(const TGameRules& rules, const Table& table, const std::vector<AdvisorHost>& hosts,
                   EngineModule& module)
    : m_rules(rules)
    , m_engine(std::make_unique<AdvisorEngine>(module))
{
    for (std::size_t seat = 0; seat < hosts.size(); ++seat) {
        QMainWindow* board = hosts[seat].window;
        m_panels.push_back({int(seat), board, new AdvisorPanel(table, int(seat), hosts[seat], rules, *m_engine)});
        board->installEventFilter(this);
        connect(board, &QObject::destroyed, this, [this, board] {
            std::erase_if(m_panels, [board](const Seat& entry) { return entry.window == board; });
        });
    }
}

Advisors::~Advisors() = default;

std::optional<double> Advisors::perfectMean(const RuleSet& rules) const
{
    // Nor does a table get built for the window alone: only while a panel
    // advises, which has it built anyway.
    const bool advising = std::any_of(m_panels.begin(), m_panels.end(),
                                      [](const Seat& entry) { return entry.panel->active(); });
    if (!advising || !(rules == RuleSet::of(m_rules)))
        return std::nullopt;
    return m_engine->perfectMean(AdvisorPanel::engineRules(m_rules));
}

AdvisorPanel* Advisors::panel(int seat) const
{
    for (const Seat& entry : m_panels)
        if (entry.seat == seat)
            return entry.panel;
    return nullptr;
}

QJsonObject Advisors::saveState() const
{
    QJsonArray boards;
    for (const auto& entry : m_panels)
        boards.append(entry.panel->saveState());
    return {{QStringLiteral("boards"), boards}};
}

bool Advisors::restoreState(const QJsonObject& state)
{
    const QJsonValue boards = state.value(QStringLiteral("boards"));
    if (!boards.isArray() || boards.toArray().size() != qsizetype(m_panels.size()))
        return false;
    std::vector<AdvisorPanel::SavedState> read;
    for (const QJsonValue& board : boards.toArray()) {
        std::optional<AdvisorPanel::SavedState> panelState =
            board.isObject() ? AdvisorPanel::readState(board.toObject()) : std::nullopt;
        if (!panelState)
            return false;
        read.push_back(std::move(*panelState));
    }
    for (std::size_t i = 0; i < read.size(); ++i)
        m_panels[i].panel->applyState(std::move(read[i]));
    return true;
}

bool Advisors::eventFilter(QObject* watched, QEvent* event)
{
    // Once the sizes have settled: a panel moved below makes its window grow
    // after the move, and that size counts.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && !m_arrangePending) {
        m_arrangePending = true;
        auto* board = static_cast<QMainWindow*>(watched);
        QTimer::singleShot(0, this, [this, board] {
            m_arrangePending = false;
            if (const QScreen* screen = board->screen())
                arrangeBoards(screen->availableGeometry());
        });
    }
    return QObject::eventFilter(watched, event);
}

void Advisors::arrangeBoards(const QRect& screen)
{
    std::vector<std::pair<QMainWindow*, AdvisorPanel*>> shown;
    std::vector<RowWindow> row;
    // Boards shown in one row window stand where its layout puts them; only
    // their panels' sides are chosen, for the screen less what the row adds.
    // The compositor places that window and draws its frame (under XWayland
    // with a shadow, told late), so the frame does not count: a choice that
    // follows it could flip once the frame is known.
    const BoardRowWindow* rowWindow = nullptr;
    for (const auto& [seat, board, panel] : m_panels) {
        if (!board->isVisible())
            continue;
        if (!board->isWindow())
            rowWindow = qobject_cast<const BoardRowWindow*>(board->window());
        const QWidget* central = board->centralWidget();
        const QSize decoration = board->frameGeometry().size() - board->geometry().size();
        const int bars = board->statusBar()->isVisible() ? board->statusBar()->height() : 0;
        const QSize alone = QSize(central->width(), central->geometry().bottom() + 1 + bars) + decoration;
        // The panel and the separator the window puts before it.
        const int separator = board->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, board);
        const QSize dock = panel->dock()->sizeHint().expandedTo(panel->dock()->minimumSizeHint())
            + QSize(separator, separator);
        RowWindow window;
        window.frame = board->frameGeometry();
        window.alone = alone;
        window.beside = QSize(alone.width() + dock.width(),
                              std::max(alone.height(), alone.height() - central->height() + dock.height()));
        window.below = QSize(std::max(alone.width(), dock.width()), alone.height() + dock.height());
        window.panel = panel->dock()->isVisibleTo(board);
        // Where the panel stands now, the window's own size is the true one.
        if (window.panel && board->dockWidgetArea(panel->dock()) == Qt::BottomDockWidgetArea)
            window.below = window.frame.size();
        else if (window.panel)
            window.beside = window.frame.size();
        row.push_back(window);
        shown.emplace_back(board, panel);
    }
    QRect room = screen;
    if (rowWindow)
        room.setSize(screen.size() - rowWindow->overhead(int(row.size())));
    const std::vector<RowPlace> places = arrangeRow(row, room);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [board, panel] = shown[i];
        const Qt::DockWidgetArea area = places[i].panelBelow ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea;
        if (row[i].panel && board->dockWidgetArea(panel->dock()) != area)
            board->addDockWidget(area, panel->dock());
        if (!rowWindow && board->pos() != places[i].at)
            board->move(places[i].at);
    }
}
