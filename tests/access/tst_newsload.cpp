// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// What one step of play sends a screen reader. Orca drops the news of a
// step past about 50 accessibility events (its queue "floods"): the
// notification that carries the step's news goes with the rest. Run on a
// real X server with an accessibility bus (with-a11y-bus.sh): on the
// offscreen platform Qt sends no accessibility events at all.
#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorPanel.h"
#include "advisor/Advisors.h"
#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "platform/Announcer.h"
#include "platform/EngineLibrary.h"
#include "support/EnvGuard.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Orca 43 floods past 50 events in its queue; what Qt sends for a step must
// stay well below, for other programs speak too.
constexpr int kMostEventsAStep = 40;

int* s_events = nullptr;
QStringList* s_sources = nullptr;

struct Step {
    const char* name;
    std::function<void()> act;
};

} // namespace

class TestNewsLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aStepStaysUnderTheReadersLimit_data();
    void aStepStaysUnderTheReadersLimit();

private:
    QTemporaryDir m_cache;
    const EnvGuard m_table{"QUINTOR_RESTGEWINN", m_cache.filePath("restgewinn.bin").toLocal8Bit()};
};

void TestNewsLoad::initTestCase()
{
    // Qt finds the bus as the event loop turns.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility here: run through tests/access/with-a11y-bus.sh",
                              10000);
}

void TestNewsLoad::aStepStaysUnderTheReadersLimit_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::addColumn<bool>("advisor");
    QTest::newRow("one player") << GameMode::OnePlayer << false;
    QTest::newRow("one player, advisor on") << GameMode::OnePlayer << true;
    // The computer's first throw comes within the person's entry.
    QTest::newRow("against the computer, advisor on") << GameMode::AgainstComputer << true;
    // The entry hands the turn to the second board.
    QTest::newRow("two players, advisor on") << GameMode::TwoPlayers << true;
}

void TestNewsLoad::aStepStaysUnderTheReadersLimit()
{
    QFETCH(GameMode, mode);
    QFETCH(bool, advisor);
    TestApp game;
    game.app->advisor->engine().library.path = QString::fromUtf8(QUINTOR_DLL);
    TForm1* f1 = game.form1();
    game.rules().setMode(mode);
    for (TForm1* board : game.app->BoardList)
        board->applyMode(mode);
    for (TForm1* board : game.app->BoardList)
        emit board->modeApplied();
    f1->ActionRatgeber1->setChecked(advisor);
    if (advisor)
        QTRY_VERIFY_WITH_TIMEOUT(game.app->advisor->engine().state() == AdvisorEngine::State::Ready, 120000);
    f1->activateWindow();
    QTRY_VERIFY(f1->isActiveWindow());
    QSignalSpy said(f1->announcer(), &Announcer::said);
    said.wait(1000);  // what the set-up said
    said.clear();

    const Step steps[] = {
        {"first roll", [f1] { rollWith(f1, {6, 6, 2, 3, 1}); }},
        {"keep", [f1] { f1->ImageBecherClick(1); }},
        {"keep again", [f1] { f1->ImageBecherClick(2); }},
        {"put back", [f1] { f1->ImageGewuerfeltClick(2); }},
        {"second roll", [f1] { rollWith(f1, {6, 6, 6, 1, 2}); }},
        {"entry", [f1] { f1->BitBtn6Click(f1->BitBtn6); }},
        {"next roll", [f1] { rollWith(f1, {1, 2, 3, 4, 5}); }},
        {"next entry", [f1] { f1->ButtonGrosseStrClick(f1->ButtonGrosseStr); }},
    };
    int events = 0;
    QStringList sources;
    s_events = &events;
    s_sources = &sources;
    // Taken off however the function ends: a handler left behind counts
    // into a list that is gone.
    const auto uninstall = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        // Qt's bridge drops a value change of an object without a value
        // (the roll counter reads as text): it never reaches the reader.
        if (event->type() == QAccessible::ValueChanged) {
            QAccessibleInterface* target = event->accessibleInterface();
            if (!target || !target->valueInterface())
                return;
        }
        ++*s_events;
        const QObject* object = event->object();
        *s_sources << QStringLiteral("%1 %2").arg(object ? object->objectName() : QString()).arg(int(event->type()), 0, 16);
    });
    for (const Step& step : steps) {
        events = 0;
        sources.clear();
        step.act();
        // The step is over once its news has gone out.
        QVERIFY2(said.wait(3000), step.name);
        said.clear();
        QVERIFY2(events <= kMostEventsAStep,
                 qPrintable(QStringLiteral("%1: %2 events: %3").arg(step.name).arg(events).arg(sources.join(", "))));
        qInfo("%s: %d events", step.name, events);
        // The computer's turn runs on its timer: over before the person's
        // next step, so that no step counts its moves.
        if (mode == GameMode::AgainstComputer) {
            QTRY_COMPARE_WITH_TIMEOUT(game.form2()->game().turnsPlayed(), f1->game().turnsPlayed(), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!game.form2()->table().computerPacing(), 10000);
            said.wait(1000);
            said.clear();
        }
    }
}

QTEST_MAIN(TestNewsLoad)
#include "tst_newsload.moc"
