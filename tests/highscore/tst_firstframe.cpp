// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "support/EnvGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Of the window's pixels, the share that the window system shows as the
// window itself draws them: near 1 once it is painted; an unpainted X11
// window shows black or what lay beneath.
double shownAsDrawn(QWidget* window)
{
    const QImage shown =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size() || drawn.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            same += shown.pixel(x, y) == drawn.pixel(x, y) ? 1 : 0;
    return double(same) / (qint64(drawn.width()) * drawn.height());
}

} // namespace

// The game's real message service on a real X server (Xvfb, the xcb
// platform): every window it shows modally is on the screen, painted, before
// the window's event loop runs anything else. At a game's end a save of the
// kept game and the computer's next step are timers already due when the
// name dialog, the list or the result box appears; on a busy disk they held
// the thread for seconds while the mapped window stood black.
class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void modalWindowsArePaintedBeforeDueTimersRun_data();
    void modalWindowsArePaintedBeforeDueTimersRun();
};

void TestFirstFrame::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform on an X server (run under xvfb-run)");
}

void TestFirstFrame::modalWindowsArePaintedBeforeDueTimersRun_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("name dialog and list at a game's end") << QStringLiteral("result");
    QTest::newRow("message box") << QStringLiteral("message");
    QTest::newRow("question") << QStringLiteral("question");
}

void TestFirstFrame::modalWindowsArePaintedBeforeDueTimersRun()
{
    QFETCH(QString, shown);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const EnvGuard appData("AppData", home.path().toLocal8Bit());
    resetPathCaches();
    QtMessageService real;
    MessageService& messages = real;
    TEnterNameForm nameDialog(messages);
    THighForm list(messages, nameDialog, 0);
    list.FormCreate(nullptr);
    QWidget board;
    board.resize(400, 300);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    // Due at once, as a save scheduled by the last entry is: each modal
    // window it meets first is measured as it stands on the screen, then
    // closed, as a player would close it.
    QList<std::pair<QString, double>> met;
    QTimer due;
    due.setInterval(0);
    connect(&due, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        met.append({QString::fromLatin1(modal->metaObject()->className()), shownAsDrawn(modal)});
        modal->close();
    });
    due.start();
    if (shown == QLatin1String("result"))
        list.offerResult(250, QStringLiteral("Anna"), false);
    else if (shown == QLatin1String("message"))
        messages.showMessage(&board, QStringLiteral("Das Spiel ist aus."));
    else
        messages.confirm(&board, QStringLiteral("Vorschlag annehmen ?"));
    due.stop();

    QCOMPARE(met.size(), shown == QLatin1String("result") ? 2 : 1);
    for (const auto& [window, share] : met)
        QVERIFY2(share > 0.95, qPrintable(QStringLiteral("%1: %2 % of it shown as drawn")
                                              .arg(window)
                                              .arg(share * 100, 0, 'f', 0)));
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
