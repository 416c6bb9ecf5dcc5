// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class QComboBox;
class QLabel;
class QWidget;

// A screen reader hears of every change, even to the same text, and drops
// the news of a step that sends too many: these change only what differs.
void setAccessibleNameIfChanged(QWidget* widget, const QString& name);
void setAccessibleDescriptionIfChanged(QWidget* widget, const QString& description);
void setTextIfChanged(QLabel* label, const QString& text);

// Speaks short news through the screen reader at the moment it happens,
// whatever has the focus. A screen reader on this desktop speaks a
// notification when it appears; a changed name or description it reads only
// later, if at all. So each piece of news is an invisible notification shown
// anew. News said within one turn of the event loop is joined into one
// notification (a reader keeps only the last of several at once), and
// notifications come at least kGapMs apart. A notification lives only while
// its window is shown: shown again, the window would have it read anew.
class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int kGapMs = 120;

    // The notification lives in the host window, one pixel under its other
    // controls; the host must be a window that stays open.
    explicit Announcer(QWidget* host);

    void say(const QString& text);
    // The last notification shown; for tests.
    [[nodiscard]] QString lastSaid() const { return m_last; }

    // Speaks a combo box's name and value when it gets the focus and when
    // its value changes under the focus: this desktop's screen reader reads
    // neither from the box itself.
    void followComboBox(QComboBox* box);

signals:
    void said(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box's value is read as the news goes out: what it was when the box
    // got the focus may have changed by then.
    struct Pending {
        QString text;
        QPointer<QComboBox> box;
    };
    void enqueue(Pending pending);
    void flush();
    void sayComboBox(QComboBox* box);

    static constexpr int kNotes = 4;
    QWidget* m_host = nullptr;
    std::vector<QWidget*> m_notes;
    int m_shown = 0;
    std::vector<Pending> m_pending;
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    QString m_last;
};
