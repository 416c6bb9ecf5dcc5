// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/WidgetsRow.h"

#include "platform/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QTimer>

#include <algorithm>

bool windowsPlacedByProgram()
{
    const QByteArray choice = qgetenv("QUINTOR_WINDOWS");
    if (choice == "one")
        return false;
    if (choice == "separate")
        return true;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    // An X client of a Wayland session: XWayland, whose window manager is
    // the compositor's.
    return !(QGuiApplication::platformName() == QLatin1String("xcb")
             && (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"));
}

void activateBoard(QWidget* board)
{
    if (auto* row = qobject_cast<BoardRowWindow*>(board->window()); row && row != board)
        row->activate(board);
    else
        board->activateWindow();
}

void focusOnBoard(QWidget* board, QWidget* control)
{
    auto* row = qobject_cast<BoardRowWindow*>(board->window());
    if (!row || row == board || !row->deferFocus(board, control))
        control->setFocus();
}

namespace {

bool canTakeFocus(const QWidget* widget, const QWidget* board)
{
    return widget && board->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled();
}

// The first control of the board (or dialog) that Tab reaches.
QWidget* firstTabStop(QWidget* board)
{
    for (QWidget* w = board->nextInFocusChain(); w != board; w = w->nextInFocusChain())
        if (canTakeFocus(w, board) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

} // namespace

BoardRowWindow::BoardRowWindow()
{
    setObjectName(QStringLiteral("BoardRow"));
    m_layout = new QGridLayout(this);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(6);
    // Every focus change of the window, and what happens to the boards.
    qApp->installEventFilter(this);
}

BoardRowWindow::~BoardRowWindow()
{
    qApp->removeEventFilter(this);
    // The boards belong to whoever made them.
    for (const Hosted& hosted : m_boards) {
        hosted.board->hide();
        hosted.board->setParent(nullptr, hosted.flags);
    }
}

void BoardRowWindow::host(QWidget* board)
{
    const bool shown = !board->isHidden();
    const Qt::WindowFlags flags = board->windowFlags();
    const int column = int(m_boards.size());
    // A sub-window: its window shortcuts, access keys and Tab stay within it,
    // as they would in a window of its own.
    board->setParent(this, Qt::SubWindow);
    m_layout->addWidget(board, 0, column, Qt::AlignTop | Qt::AlignLeft);
    board->setVisible(shown);
    m_boards.push_back({board, flags, nullptr});
    connect(board, &QObject::destroyed, this, [this, board] {
        std::erase_if(m_boards, [board](const Hosted& h) { return h.board == board; });
    });
    if (!m_active)
        m_active = board;
    followTitle();
}

QSize BoardRowWindow::overhead(int boards) const
{
    const QMargins margins = m_layout->contentsMargins();
    return {margins.left() + margins.right() + std::max(0, boards - 1) * m_layout->horizontalSpacing(),
            margins.top() + margins.bottom()};
}

BoardRowWindow::Hosted* BoardRowWindow::hostedOf(const QWidget* widget)
{
    for (Hosted& hosted : m_boards)
        if (hosted.board == widget || hosted.board->isAncestorOf(widget))
            return &hosted;
    return nullptr;
}

void BoardRowWindow::activate(QWidget* board)
{
    Hosted* hosted = hostedOf(board);
    if (!hosted)
        return;
    m_active = hosted->board;
    followTitle();
    activateWindow();
    QWidget* target = hosted->focus;
    if (!canTakeFocus(target, hosted->board))
        target = canTakeFocus(hosted->board->focusWidget(), hosted->board) ? hosted->board->focusWidget()
                                                                          : firstTabStop(hosted->board);
    if (!target)
        return;
    m_redirecting = true;
    target->setFocus(Qt::ActiveWindowFocusReason);
    m_redirecting = false;
}

bool BoardRowWindow::deferFocus(QWidget* board, QWidget* control)
{
    Hosted* hosted = hostedOf(board);
    if (!hosted || hosted->board == m_active)
        return false;
    hosted->focus = control;
    return true;
}

void BoardRowWindow::focusArrived(QWidget* widget, Qt::FocusReason reason)
{
    Hosted* hosted = hostedOf(widget);
    if (m_redirecting || !hosted)
        return;
    hosted->focus = widget;
    if (hosted->board == m_active)
        return;
    Hosted* active = m_active ? hostedOf(m_active) : nullptr;
    // A click takes the turn's board there, as it activates a window; so
    // does focus that has nowhere else to be.
    if (reason == Qt::MouseFocusReason || !active || !active->board->isVisible()) {
        m_active = hosted->board;
        followTitle();
        return;
    }
    // A board moved the focus on its own (focusOnBoard is the way to): it
    // finds it there on its turn.
    QWidget* back = canTakeFocus(active->focus, active->board) ? active->focus.data()
                                                               : firstTabStop(active->board);
    if (!back) {
        m_active = hosted->board;
        followTitle();
        return;
    }
    m_redirecting = true;
    back->setFocus(Qt::OtherFocusReason);
    m_redirecting = false;
}

void BoardRowWindow::followTitle()
{
    if (m_active)
        setWindowTitle(m_active->windowTitle());
    if (!m_boards.empty())
        setWindowIcon(m_boards.front().board->windowIcon());
}

bool BoardRowWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            focusArrived(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    const auto hosted = std::find_if(m_boards.begin(), m_boards.end(),
                                     [watched](const Hosted& h) { return h.board == watched; });
    if (hosted == m_boards.end())
        return false;
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        if (hosted->board == m_active)
            followTitle();
        break;
    case QEvent::HideToParent:
        // The first board closed by its own command: the run's window goes too.
        if (hosted == m_boards.begin() && isVisible())
            close();
        else if (hosted->board == m_active && !m_boards.empty())
            m_active = m_boards.front().board;
        break;
    default:
        break;
    }
    return false;
}

void BoardRowWindow::closeEvent(QCloseEvent* event)
{
    // The first board's close handler decides, as it would for its own window.
    if (m_boards.empty() || m_boards.front().board->isHidden()) {
        event->accept();
        return;
    }
    event->setAccepted(m_boards.front().board->close());
}

DialogOverBoard::DialogOverBoard(QDialog* dialog, QWidget* board)
    : m_dialog(dialog)
    , m_flags(dialog->windowFlags())
{
    auto* row = board ? qobject_cast<BoardRowWindow*>(board->window()) : nullptr;
    if (!row || row == board)
        return;
    m_row = row;
    // A dialog over another (a box the options dialog opens) leaves that
    // one disabled too until it closes.
    for (QWidget* child : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isEnabled()) {
            child->setEnabled(false);
            m_disabled.append(child);
        }
    dialog->setParent(row, Qt::Widget);
    dialog->setAutoFillBackground(true);
    dialog->adjustSize();
    QRect place(QPoint(), dialog->size());
    place.moveCenter(QRect(board->mapTo(row, QPoint(0, 0)), board->size()).center());
    place.moveTopLeft(keptOnScreen(place, row->rect()));
    dialog->move(place.topLeft());
    dialog->raise();
    // Once it is shown: the keyboard goes where it would in a dialog window.
    QTimer::singleShot(0, dialog, [dialog] {
        QWidget* target = dialog->focusWidget();
        if (!canTakeFocus(target, dialog))
            target = firstTabStop(dialog);
        if (target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    });
}

DialogOverBoard::~DialogOverBoard()
{
    if (!m_row)
        return;
    m_dialog->hide();
    m_dialog->setParent(nullptr, m_flags);
    for (const QPointer<QWidget>& child : std::as_const(m_disabled))
        if (child)
            child->setEnabled(true);
    // The keyboard goes back where it was, as to the window active before.
    auto* row = static_cast<BoardRowWindow*>(m_row.data());
    if (QWidget* outer = row->findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly); outer && outer->isVisible())
        outer->setFocus(Qt::ActiveWindowFocusReason);
    else if (row->activeBoard())
        row->activate(row->activeBoard());
}
