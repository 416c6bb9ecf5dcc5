// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the desktop's logout), SIGINT and SIGHUP, turned into a signal of
// the event loop: the handler only writes the number into a pipe, and the
// game ends in its own time, saving as the close box does. One per process.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void arrived(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
