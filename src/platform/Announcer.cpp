// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace {

// Speaks queued news by showing tiny widgets that present themselves to accessibility as
// notifications, and changes labels, names and descriptions only where they differ. News enters
// m_pending through enqueue, which starts the single-shot timer; flush then joins what has
// gathered and shows it in the next widget of the ring m_notes. Qt gets each widget's text through
// notificationFactory, which knows the class by its name as a string, so renaming the class means
// changing it there too. Hiding the host empties the queue.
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

// Null for other objects lets Qt go on to its remaining factories. Qt's accessibility cache takes
// ownership of the interface returned.
QAccessibleInterface* notificationFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("NotificationWidget") && object && object->isWidgetType())
        return new NotificationAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void setAccessibleNameIfChanged(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setAccessibleDescriptionIfChanged(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

Announcer::Announcer(QWidget* host)
    : QObject(host)
    , m_host(host)
{
    // A static, so the factory is installed once per process however many announcers are made.
    static const bool installed = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(installed);
    for (int i = 0; i < kNotes; ++i) {
        auto* note = new NotificationWidget(host);
        note->setObjectName(QStringLiteral("Ansage"));
        note->setGeometry(0, 0, 1, 1);
        note->setFocusPolicy(Qt::NoFocus);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->hide();
        m_notes.push_back(note);
    }
    host->installEventFilter(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Announcer::flush);
}

void Announcer::say(const QString& text)
{
    if (!text.isEmpty())
        enqueue({text, nullptr});
}

void Announcer::enqueue(Pending pending)
{
    m_pending.push_back(std::move(pending));
    if (m_timer.isActive())
        return;
    // Before the first news the full gap counts as passed, so the wait is 0; 50 ms after the last
    // news it is 70. Even a wait of 0 runs through the event loop, which lets news said in the
    // same turn join.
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
        if (auto* box = qobject_cast<QComboBox*>(watched))
            sayComboBox(box);
    // Old news is not news when the window comes back.
    if (watched == m_host && event->type() == QEvent::Hide) {
        m_timer.stop();
        m_pending.clear();
        for (QWidget* note : m_notes)
            note->hide();
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::sayComboBox(QComboBox* box)
{
    // Said once, however often the box gets the focus or changes before the
    // news goes out.
    for (const Pending& pending : m_pending)
        if (pending.box == box)
            return;
    // The empty text marks this as a box's entry: if the box is destroyed first, its QPointer
    // turns null and flush passes over the entry.
    enqueue({QString(), box});
}

void Announcer::flush()
{
    if (m_pending.empty())
        return;
    QStringList parts;
    for (const Pending& pending : m_pending) {
        if (!pending.box) {
            if (!pending.text.isEmpty())  // not a box that is gone
                parts << pending.text;
            continue;
        }
        const QString name = pending.box->accessibleName();
        const QString value = pending.box->currentText();
        parts << (name.isEmpty() ? value : name + QStringLiteral(": ") + value);
    }
    m_pending.clear();
    if (parts.isEmpty())
        return;
    // Joined news is read as sentences.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].endsWith(QLatin1Char('.')) && !parts[i].endsWith(QLatin1Char('!')))
            parts[i] += QLatin1Char('.');
    // Each part but the last has its full stop by now: "Saved" and "Your turn" become "Saved. Your
    // turn". simplified also turns line breaks into single spaces.
    m_last = parts.join(QLatin1Char(' ')).simplified();
    // A reader fetches a notification's text when it comes to it, which may
    // be after the next news: each goes out in a notification of its own,
    // whose text stays until several more have gone out.
    m_notes[m_shown]->hide();
    // With four widgets the index runs 1, 2, 3, 0, so a text is overwritten by the fourth news
    // after it.
    m_shown = (m_shown + 1) % kNotes;
    auto* note = static_cast<NotificationWidget*>(m_notes[m_shown]);
    // Set before show(), because a reader may ask for the text as soon as the notification
    // appears.
    note->text = m_last;
    note->show();
    note->lower();
    m_sinceLast.start();
    emit said(m_last);
}

#include "Announcer.moc"
