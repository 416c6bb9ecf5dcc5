// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

// Queues short texts and shows them through a one-pixel child widget whose text the accessibility
// layer reads as its name. Callers and watched combo boxes both feed one pending list; a
// single-shot timer then empties it in flush, which hides the widget, gives it the joined text and
// shows it again. The clock restarted there sets how long the next text has to wait.
class NotificationWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QString text;
};

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const NotificationWidget*>(widget())->text;
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* notificationFactory(const QString& className, QObject* object)
{
    // Null for every other class leaves those widgets to Qt's remaining factories.
    if (className == QLatin1String("NotificationWidget") && object && object->isWidgetType())
        return new NotificationAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* host)
    : QObject(host)
{
    // Runs once per process, so a second Announcer doesn't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(installed);
    auto* note = new NotificationWidget(host);
    note->setObjectName(QStringLiteral("Ansage"));
    note->setGeometry(0, 0, 1, 1);
    note->setFocusPolicy(Qt::NoFocus);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->hide();
    m_note = note;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Announcer::flush);
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    m_pending << text;
    // A running timer is left alone, so a steady stream of news can't keep putting off the
    // notification.
    if (m_timer.isActive())
        return;
    // 50 ms after the last notification the wait is 70 ms; after 200 ms, or before the first one,
    // it is 0. Even then the timer fires from the event loop, not inside this call.
    const qint64 since = m_sinceLast.isValid() ? m_sinceLast.elapsed() : kGapMs;
    m_timer.start(int(std::max<qint64>(0, kGapMs - since)));
}

void Announcer::followComboBox(QComboBox* box)
{
    box->installEventFilter(this);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
        if (box->hasFocus())
            sayComboBox(box);
    });
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (const auto* box = qobject_cast<const QComboBox*>(watched))
            sayComboBox(box);
    return QObject::eventFilter(watched, event);
}

void Announcer::sayComboBox(const QComboBox* box)
{
    const QString name = box->accessibleName();
    say(name.isEmpty() ? box->currentText() : name + QStringLiteral(": ") + box->currentText());
}

void Announcer::flush()
{
    if (m_pending.isEmpty())
        return;
    // Joined news is read as sentences.
    for (qsizetype i = 0; i + 1 < m_pending.size(); ++i)
        if (!m_pending[i].endsWith(QLatin1Char('.')) && !m_pending[i].endsWith(QLatin1Char('!')))
            m_pending[i] += QLatin1Char('.');
    // "Saved" and "Your turn" become "Saved. Your turn": the last piece keeps its ending, and line
    // breaks shrink to single spaces.
    m_last = m_pending.join(QLatin1Char(' ')).simplified();
    m_pending.clear();
    auto* note = static_cast<NotificationWidget*>(m_note);
    // Showing a visible widget does nothing, so it is hidden first; the text must be in place
    // before show.
    note->hide();
    note->text = m_last;
    note->show();
    note->lower();
    m_sinceLast.start();
    emit said(m_last);
}

#include "Announcer.moc"
