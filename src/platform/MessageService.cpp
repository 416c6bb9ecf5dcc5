// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>
#include <QWindow>

namespace {

QString boxTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Quintor") : name;
}

// A Yes/No box closed through its window's close box answered neither: Qt
// would report the escape button, No.
class ConfirmationBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByWindow = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedByWindow = true;
        QMessageBox::closeEvent(event);
    }
};

// The texts use "\r\n" as line breaks; a lone "\r" breaks the line too.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// How long a modal window waits for the window system to show it before its
// own event loop takes over: a few frames; a window that is never exposed
// (on another desktop, say) must not hold the game.
constexpr int kFirstFrameWait = 250;

// Lets a window shown modally draw its first frame before its event loop
// runs anything else. Timers already due when it appears (a save of the
// kept game, the computer's next step) would run first, ahead of the window
// system's expose event; on X11 the window stands mapped and black for as
// long as they keep the thread, on a busy disk for seconds. Wayland shows a
// window only with its first frame, so there it merely comes later.
//
// The show event comes before the window is mapped; what it posts is the
// first thing the modal loop does, ahead of the timers.
class FirstFrame final : public QObject {
public:
    explicit FirstFrame(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(m_window, [window = m_window] { awaitExposure(window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void awaitExposure(const QWidget* window)
    {
        const QWindow* handle = window->windowHandle();
        const QDeadlineTimer deadline(kFirstFrameWait);
        // The expose event paints the window at once; input and timers wait
        // for the window's own loop.
        while (window->isVisible() && handle && !handle->isExposed() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
            if (!handle->isExposed())
                QThread::usleep(500);
        }
    }

    QWidget* m_window;
};

int execShown(QDialog& dialog)
{
    const FirstFrame firstFrame(&dialog);
    return dialog.exec();
}

} // namespace

void QtMessageService::showMessage(QWidget* parent, const QString& text, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(displayText(text));
    box.setIcon(icon == Icon::Error ? QMessageBox::Critical
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    execShown(box);
}

MessageService::Answer QtMessageService::confirm(QWidget* parent, const QString& text,
                                                 std::optional<QPoint> topLeft)
{
    ConfirmationBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(displayText(text));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    if (topLeft)
        box.move(*topLeft);  // a moved dialog is not centred over its parent
    execShown(box);
    if (box.closedByWindow)
        return Answer::Closed;
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}

int QtMessageService::showModal(QDialog* dialog)
{
    return execShown(*dialog);
}
