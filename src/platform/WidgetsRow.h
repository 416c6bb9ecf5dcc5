// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <vector>

class QDialog;
class QGridLayout;

// Whether the desktop lets a program place its own windows and hand the
// keyboard from one to another. A Wayland compositor does neither: it puts
// each new window where it likes and gives it the keyboard, and ignores a
// window's wish to be active; under XWayland its window manager does the
// same to X windows. QUINTOR_WINDOWS=separate or =one decides instead.
[[nodiscard]] bool windowsPlacedByProgram();

// Hands the keyboard to a board: its window becomes the active one, and
// inside a row window the focus goes back to where it last was on that board.
void activateBoard(QWidget* board);
// Puts the focus on a control of a board. A board of a row window that has
// not the keyboard gets the control focused on its next turn instead, as a
// window that is not active would: the keyboard stays where the turn is.
void focusOnBoard(QWidget* board, QWidget* control);

// While it lives, a dialog asked for by a board of a row window (or a
// control of one) is shown inside that window, over it, and the boards take
// no input; a compositor would put a window of its own anywhere. Afterwards
// the keyboard is back where it was. Elsewhere it does nothing.
class DialogOverBoard {
public:
    DialogOverBoard(QDialog* dialog, QWidget* board);
    ~DialogOverBoard();
    DialogOverBoard(const DialogOverBoard&) = delete;
    DialogOverBoard& operator=(const DialogOverBoard&) = delete;

private:
    QDialog* m_dialog;
    QPointer<QWidget> m_row;
    Qt::WindowFlags m_flags;
    QList<QPointer<QWidget>> m_disabled;
};

// One window that shows a row of board windows side by side as its own
// widgets, where the desktop cannot place windows. Its title is the title of
// the board that has the keyboard; each board shows its player's name.
// A board hidden or shown by the game leaves or joins the row, and the
// window takes the size the shown boards need. The keyboard stays on the
// board that has the turn: a board that moves its focus on its own (the
// computer's board after its entry) only notes it for its next turn, and a
// person's click takes the turn's board elsewhere. Each board is a
// sub-window: its shortcuts, access keys and Tab order work while the
// keyboard is on it, as in a window of its own. Closing the window
// closes the first board as its close box would, and the first board's close
// closes the window.
class BoardRowWindow : public QWidget {
    Q_OBJECT
public:
    BoardRowWindow();
    ~BoardRowWindow() override;

    // Takes the board into the row, at its end.
    void host(QWidget* board);
    void activate(QWidget* board);
    // False when the board has the keyboard: the control takes it now.
    bool deferFocus(QWidget* board, QWidget* control);
    // The board the keyboard belongs to; null before any.
    [[nodiscard]] QWidget* activeBoard() const { return m_active; }
    // What the row takes beyond `boards` shown boards themselves: margins
    // and spacing, the frame not included.
    [[nodiscard]] QSize overhead(int boards) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Hosted {
        QWidget* board = nullptr;
        Qt::WindowFlags flags;    // its own, as a window
        QPointer<QWidget> focus;  // where the keyboard was, or goes on the next turn
    };
    Hosted* hostedOf(const QWidget* widget);
    void focusArrived(QWidget* widget, Qt::FocusReason reason);
    void followTitle();

    QGridLayout* m_layout = nullptr;
    std::vector<Hosted> m_boards;
    QPointer<QWidget> m_active;
    bool m_redirecting = false;
};
