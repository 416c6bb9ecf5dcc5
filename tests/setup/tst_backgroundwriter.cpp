// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/BackgroundWriter.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

class TestBackgroundWriter : public QObject {
    Q_OBJECT

private slots:
    void writesOffTheCallersThreadNewestLast();
    void failedWriteIsTriedAgainByItself();
    void finishTriesTheFailedWriteOnceMore();
};

// The caller never runs a write; a write waiting behind a slow one is
// replaced by a newer one, and the newest is always the last to run.
void TestBackgroundWriter::writesOffTheCallersThreadNewestLast()
{
    BackgroundWriter writer;
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<QThread*> threads;
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    const auto job = [&](int number) {
        return [&, number] {
            started = true;
            while (number == 1 && !release)
                QThread::msleep(1);
            const std::lock_guard lock(mutex);
            ran.push_back(number);
            threads.push_back(QThread::currentThread());
            return true;
        };
    };
    writer.submit(job(1));
    QTRY_VERIFY(started);  // the first job has begun, and waits
    for (int number = 2; number <= 5; ++number)
        writer.submit(job(number));  // returns at once while the first one waits
    release = true;
    QVERIFY(writer.finish());
    const std::lock_guard lock(mutex);
    QCOMPARE(ran, (std::vector<int>{1, 5}));
    for (QThread* thread : threads)
        QVERIFY(thread != QThread::currentThread());
}

void TestBackgroundWriter::failedWriteIsTriedAgainByItself()
{
    BackgroundWriter writer(std::chrono::milliseconds(20));
    QSignalSpy tried(&writer, &BackgroundWriter::tried);
    std::atomic<int> attempts = 0;
    writer.submit([&] { return ++attempts >= 3; });
    QTRY_COMPARE(tried.size(), 3);
    QCOMPARE(tried.at(0).at(0).toBool(), false);
    QCOMPARE(tried.at(2).at(0).toBool(), true);
    QTest::qWait(100);
    QCOMPARE(attempts.load(), 3);  // no more once it succeeded
}

// The end of a run waits for one more try of a write that failed, not for
// the pause before the next.
void TestBackgroundWriter::finishTriesTheFailedWriteOnceMore()
{
    BackgroundWriter writer(std::chrono::hours(1));
    QSignalSpy tried(&writer, &BackgroundWriter::tried);
    std::atomic<int> attempts = 0;
    std::atomic<bool> succeed = false;
    writer.submit([&] {
        ++attempts;
        return succeed.load();
    });
    QTRY_COMPARE(tried.size(), 1);
    QVERIFY(!writer.finish());
    QCOMPARE(attempts.load(), 2);
    succeed = true;
    QVERIFY(writer.finish());
    QCOMPARE(attempts.load(), 3);
    QVERIFY(writer.finish());  // nothing left to do
    QCOMPARE(attempts.load(), 3);
}

QTEST_GUILESS_MAIN(TestBackgroundWriter)
#include "tst_backgroundwriter.moc"
