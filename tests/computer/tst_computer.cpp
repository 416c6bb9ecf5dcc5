// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "computer/DlgDemo.h"
#include "platform/EngineLibrary.h"
#include "computer/MainForm2.h"
#include "game/Strategy.h"
#include "support/EnvGuard.h"
#include "support/TestApp.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "platform/Announcer.h"
#include "stats/GameRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdint>

namespace {

// Scripts the stand-in library and reads back what the game asked it.
class FakeEngine {
public:
    explicit FakeEngine(const char* path)
        : m_library(QString::fromUtf8(path))
    {
        m_library.load();
        m_script = reinterpret_cast<decltype(m_script)>(m_library.resolve("FakeScript"));
        m_count = reinterpret_cast<decltype(m_count)>(m_library.resolve("FakeQueryCount"));
        m_text = reinterpret_cast<decltype(m_text)>(m_library.resolve("FakeQueryText"));
    }

    void script(std::int32_t read, std::int32_t write, std::vector<std::int32_t> answers)
    {
        m_script(read, write, answers.data(), std::int32_t(answers.size()));
    }
    int queries() const { return m_count(); }
    QStringList query(int q) const
    {
        QStringList texts;
        for (int i = 0; const char* t = m_text(q, i); ++i)
            texts << QString::fromUtf8(t);
        return texts;
    }

private:
    QLibrary m_library;
    void (*m_script)(std::int32_t, std::int32_t, const std::int32_t*, std::int32_t) = nullptr;
    std::int32_t (*m_count)() = nullptr;
    const char* (*m_text)(std::int32_t, std::int32_t) = nullptr;
};

int filledCount(TForm1* board)
{
    int n = 0;
    for (Category c : kAllCategories)
        n += board->isFree(c) ? 0 : 1;
    return n;
}

// The person fills one category a turn; after each, the computer plays its
// turn to the end.
void playAgainstTheComputer(TForm1* f1, TForm2* f2)
{
    for (int turn = 0; turn < 13; ++turn) {
        f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
        f1->categoryClick(kAllCategories[turn], f1->categoryButton(kAllCategories[turn]));
        QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == turn + 1 && !f2->table().computerPacing(), 10000);
    }
}

} // namespace

// The computer players on the board: the proposal command, the bridge to the
// expected-value library (against stand-in libraries and the real one), the
// computer's timer-driven board and the game modes.
class TestComputer : public QObject {
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup() { m_game.reset(); }

    void proposalWaitsForTheFirstRoll();
    void proposalKeepsDiceAndAsksBeforeAnEntry();
    void perfectPlayerProposesForAnyDiceCount();
    void missingLibraryFallsBackToPiMalDaumen_data();
    void missingLibraryFallsBackToPiMalDaumen();
    void libraryWithoutQueryLeavesTheGameToPiMalDaumen();
    void tablePreparation_data();
    void tablePreparation();
    void realLibraryPlaysFromItsTable();
    void computerFinishesItsGameWithoutATable_data();
    void computerFinishesItsGameWithoutATable();
    void speedTable_data();
    void speedTable();
    void computerPlaysItsTurnAfterThePlayersEntry();
    void startRequestsQueueUpToThirteenTurns();
    void finishedComputerBoardPlaysNothing();
    void messageInAStepHoldsTheTimer();
    void closingForm2StopsTheComputer();
    void modesKeepTheGame();
    void wholeGameAgainstTheComputer();
    void demoPlaysUntilTheGameEnds();
    void demoSpeedTable_data();
    void demoSpeedTable();
    void endOfGameInEveryMode_data();
    void endOfGameInEveryMode();
    void newGameBeforeTheLastTurnAsksFirst_data();
    void newGameBeforeTheLastTurnAsksFirst();
    void closingBeforeTheLastTurnKeepsThePersonsResult();
    void personsRollWaitsForTheComputersTurn();
    void tableQuestionComesAtTheHandOver();

private:
    void useFake(const char* path) { m_game->app->engine->path = QString::fromUtf8(path); }
    void chooseEngine(TForm1* board, int index) { board->ComboBoxComputername->setCurrentIndex(index); }
    // Both boards one entry from the end, the person "Anna" on Form1; the
    // computer's every throw in its last turn is five sixes.
    void lastTurnsAhead(GameMode mode);

    std::unique_ptr<TestApp> m_game;
};

void TestComputer::proposalWaitsForTheFirstRoll()
{
    TForm1* f1 = m_game->form1();
    f1->BitBtn1->setFocus();
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->BitBtn1));
    QVERIFY(m_game->messages.calls.isEmpty());
}

void TestComputer::proposalKeepsDiceAndAsksBeforeAnEntry()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(tableFaces(f1), (QList<int>{5, 5}));
    QVERIFY(m_game->messages.calls.isEmpty());  // dice are moved without asking
    QCOMPARE(f1->game().turnsPlayed(), 0);

    rollWith(f1, {1, 2, 3, 4, 5});  // with the 5s kept: 1 2 3 5 5 after this roll
    rollWith(f1, {1, 2, 3, 4, 5});
    m_game->messages.answers = {MessageService::Answer::No};
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(m_game->messages.confirmations().size(), 1);
    QVERIFY(m_game->messages.confirmations().first().startsWith("Vorschlag: Eintrag bei "));
    QCOMPARE(f1->game().turnsPlayed(), 0);  // declined
    f1->ButtonBerechneClick(f1->ButtonBerechne);  // accepted by default
    QCOMPARE(f1->game().turnsPlayed(), 1);
}

void TestComputer::perfectPlayerProposesForAnyDiceCount()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    m_game->rules().DiceCount = 4;
    f1->applyRules(1);
    m_game->app->engine->path = QString::fromUtf8(QUINTOR_DLL);
    rollWith(f1, {3, 3, 3, 6});
    // What the perfect player does here, asked without the board.
    const QuintorRules rules = engineRules(m_game->rules());
    QCOMPARE(QuintorPrepare(&rules, nullptr, nullptr, nullptr), QUINTOR_OK);
    const std::optional<Move> best = PerfectStrategy(&QuintorChoices).decide(f1->game());
    QVERIFY(best && best->onTable);
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    // No word of another engine: the perfect player plays four dice itself.
    for (const QString& text : m_game->messages.messages())
        QVERIFY2(!text.contains("Pi mal Daumen"), qPrintable(text));
    QCOMPARE(f1->ComboBoxComputername->currentIndex(), 1);
    for (int slot = 1; slot <= 4; ++slot)
        QCOMPARE(f1->die(slot).onTable(), (*best->onTable)[std::size_t(slot - 1)]);
}

void TestComputer::missingLibraryFallsBackToPiMalDaumen_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("no file") << "missing";
    QTest::newRow("not a shared library") << "text";
}

void TestComputer::missingLibraryFallsBackToPiMalDaumen()
{
    QFETCH(QString, what);
    const QString path = m_game->home.filePath("QuintorDLL.so");
    if (what == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no library here\n");
    }
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    m_game->app->engine->path = path;
    chooseEngine(f1, 1);
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(m_game->messages.messages(),
             (QStringList{"DLL konnte nicht geladen werden: " + path,
                          "Kann keinen Zug berechnen, da DLL nicht geladen wurde."}));
    QCOMPARE(tableFaces(f1), (QList<int>{5, 5}));  // Pi mal Daumen's move
    QCOMPARE(f1->ComboBoxComputername->currentIndex(), 1);

    // The rest of the game goes on with Pi mal Daumen and no further box;
    // a new game tries the library again.
    m_game->messages.clear();
    placeDice(f1, "ccccc");
    rollWith(f1, {3, 3, 3, 1, 2});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QVERIFY(m_game->messages.calls.isEmpty());
    QCOMPARE(tableFaces(f1), (QList<int>{3, 3, 3}));
    f1->FileNew1Execute(nullptr);
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(m_game->messages.messages().size(), 2);
}

void TestComputer::libraryWithoutQueryLeavesTheGameToPiMalDaumen()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    useFake(FAKE_ENGINE_NOQUERY);
    FakeEngine fake(FAKE_ENGINE_NOQUERY);
    fake.script(0, 0, {});
    chooseEngine(f1, 1);
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    const QString path = QString::fromUtf8(FAKE_ENGINE_NOQUERY);
    QCOMPARE(m_game->messages.messages(),
             (QStringList{"Funktion EinzelAbfrage() ist nicht definert. DLL: " + path,
                          "Kann keinen Zug berechnen, da DLL nicht geladen wurde."}));
    QCOMPARE(tableFaces(f1), (QList<int>{5, 5}));

    // Without a way to query, later moves are Pi mal Daumen's too, silently,
    // and the turn ends with an entry.
    m_game->messages.clear();
    rollWith(f1, {1, 1, 1, 1, 1});
    rollWith(f1, {1, 1, 1, 1, 1});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(f1->game().turnsPlayed(), 1);
    QCOMPARE(m_game->messages.messages(), QStringList{});
    QCOMPARE(fake.queries(), 0);
}

void TestComputer::tablePreparation_data()
{
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("answer");  // Yes (0) or No (1) to building the table
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("asked");   // the library was queried for this move
    QTest::newRow("table loaded") << 0 << 0 << 0 << QStringList{} << true;
    QTest::newRow("built") << -1 << 0 << 0 << QStringList{"Datei Restgewinn erfolgreich erzeugt."} << true;
    QTest::newRow("declined") << -1 << 0 << 1 << QStringList{} << false;
    QTest::newRow("write error") << -1 << -1 << 0 << QStringList{"Datei Restgewinn: Fehler beim Schreiben."} << false;
    QTest::newRow("not built") << -1 << 1 << 0 << QStringList{"Datei Restgewinn konnte nicht erzeugt werden."} << false;
    QTest::newRow("other result") << -1 << 5 << 0 << QStringList{} << false;
    QTest::newRow("incomplete") << 7 << 0 << 0
                                << QStringList{"Fehler in Datei Restgewinn! Es fehlen 7 Zahlen. Datei loeschen!"} << false;
}

void TestComputer::tablePreparation()
{
    QFETCH(int, read);
    QFETCH(int, write);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, asked);
    FakeEngine fake(FAKE_ENGINE_FULL);
    fake.script(read, write, {0});
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    useFake(FAKE_ENGINE_FULL);
    chooseEngine(f1, 1);
    m_game->messages.answers = {answer == 0 ? MessageService::Answer::Yes : MessageService::Answer::No};
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(m_game->messages.messages(), messages);
    QCOMPARE(m_game->messages.confirmations().size(), read == -1 ? 1 : 0);
    if (read == -1)
        QCOMPARE(m_game->messages.confirmations().first(),
                 QStringLiteral("Datei Restgewinn existiert noch nicht. Soll sie jetzt erzeugt werden "
                                "(dauert ca. 1 Sekunde)?"));
    QCOMPARE(fake.queries(), asked ? 1 : 0);
    // When not asked, Pi mal Daumen made this move.
    QCOMPARE(tableFaces(f1), asked ? QList<int>() : QList<int>({5, 5}));
    QVERIFY(f1->StatusBar->currentMessage().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // The next move of this game asks nothing: the library answers from its
    // table, or without one (a table built but not written stays loaded)
    // Pi mal Daumen plays.
    m_game->messages.clear();
    const bool loaded = asked || write == -1;
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QVERIFY(m_game->messages.calls.isEmpty());
    QCOMPARE(fake.queries(), (asked ? 1 : 0) + (loaded ? 1 : 0));
}

void TestComputer::realLibraryPlaysFromItsTable()
{
    const EnvGuard table("QUINTOR_RESTGEWINN", m_game->home.filePath("restgewinn.bin").toLocal8Bit());
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    m_game->app->engine->path = QString::fromUtf8(QUINTOR_DLL);
    chooseEngine(f1, 1);
    rollWith(f1, {1, 2, 3, 4, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    QCOMPARE(m_game->messages.confirmations().size(), 1);  // the table is built on request
    QCOMPARE(m_game->messages.messages(), QStringList{"Datei Restgewinn erfolgreich erzeugt."});
    QVERIFY(QFile::exists(m_game->home.filePath("restgewinn.bin")));
    // 1 2 3 4 with a free Große Straße: the straight's start is kept.
    QVERIFY(tableFaces(f1).contains(1) || tableFaces(f1).contains(2));
    QVERIFY(!tableFaces(f1).contains(6) || tableFaces(f1).size() == 5);

    // A whole game through the library: every entry lands in a free category.
    m_game->messages.clear();
    for (int turn = 0; turn < 13; ++turn) {
        while (f1->game().turnsPlayed() == turn) {
            if (f1->ButtonWuerfeln->isEnabled())
                f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
            f1->ButtonBerechneClick(f1->ButtonBerechne);
        }
    }
    QCOMPARE(filledCount(f1), 13);
    QVERIFY(m_game->messages.messages().isEmpty());
}

void TestComputer::computerFinishesItsGameWithoutATable_data()
{
    QTest::addColumn<QByteArray>("table");  // the table file's bytes; empty: no file
    QTest::addColumn<QString>("told");      // the one box of the game
    QTest::newRow("building declined") << QByteArray() << "Datei Restgewinn existiert noch nicht.";
    QTest::newRow("table cut short") << QByteArray("Quintor Restgewinn 1\nrules: 5 dice, 3 rolls, bonus 35 at 63, "
                                                   "five equal is Full House: yes\n")
                                            .append(QByteArray(4000, '\0'))
                                     << "Fehler in Datei Restgewinn! Es fehlen ";
}

void TestComputer::computerFinishesItsGameWithoutATable()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, told);
    const QString tablePath = m_game->home.filePath("restgewinn.bin");
    if (!table.isEmpty()) {
        QFile file(tablePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(table);
    }
    const EnvGuard tableFile("QUINTOR_RESTGEWINN", tablePath.toLocal8Bit());
    m_game->app->engine->path = QString::fromUtf8(QUINTOR_DLL);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    chooseEngine(f2, 1);
    f2->TrackBar1->setValue(12);
    m_game->messages.answers = {MessageService::Answer::No};
    m_game->messages.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    playAgainstTheComputer(f1, f2);
    QCOMPARE(filledCount(f2), 13);
    // Told once in the whole game, then the end of the game.
    QStringList boxes = m_game->messages.confirmations() + m_game->messages.messages();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.first().startsWith(told), qPrintable(boxes.first()));
    QVERIFY(boxes.last().startsWith("Das Spiel ist aus.\r\n"));
    QCOMPARE(f2->ComboBoxComputername->currentIndex(), 1);  // the choice stays for the next game
}

void TestComputer::speedTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("interval");
    const int expected[13] = {4000, 3000, 2000, 1333, 1000, 800, 666, 571, 500, 444, 400, 363, 1};
    for (int p = 0; p <= 12; ++p)
        QTest::addRow("position %d", p) << p << expected[p];
}

void TestComputer::speedTable()
{
    QFETCH(int, position);
    QFETCH(int, interval);
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(position);
    QCOMPARE(f2->table().stepInterval(), interval);
}

void TestComputer::computerPlaysItsTurnAfterThePlayersEntry()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(12);  // 1 ms between steps
    placeDice(f2, "ctccc");       // left on the table: put back in a step of its own
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonGrosseStrClick(f1->ButtonGrosseStr);
    QVERIFY(f2->table().computerPacing());
    QVERIFY(!f2->ButtonWuerfeln->isEnabled());
    QCOMPARE(f2->game().throwsThisTurn(), 0);  // the first step only put the die back
    QVERIFY(f2->die(2).InCup());
    QTRY_COMPARE(f2->game().turnsPlayed(), 1);
    QTRY_VERIFY(!f2->table().computerPacing());
    QCOMPARE(filledCount(f2), 1);
    QVERIFY(f2->LabelEintrag->text().startsWith("Eintrag bei "));
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
    QVERIFY(m_game->messages.calls.isEmpty());  // the computer's entries ask nothing
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(f2->die(slot).InCup());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    // Back on the control that had it: the person rolls with Space or Enter.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ButtonWuerfeln));
}

void TestComputer::startRequestsQueueUpToThirteenTurns()
{
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(0);  // slow enough that nothing ticks meanwhile
    f2->ButtonStartClick(f2->ButtonWuerfeln);
    QVERIFY(f2->table().computerPacing());
    QCOMPARE(f2->table().turnsAsked(f2->seat()), 1);
    for (int i = 0; i < 20; ++i)
        f2->ButtonStartClick(nullptr);
    QCOMPARE(f2->table().turnsAsked(f2->seat()), 13);

    f2->TrackBar1->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == 13 && !f2->table().computerPacing(), 20000);
    QCOMPARE(filledCount(f2), 13);
    QVERIFY(!f2->ButtonWuerfeln->isEnabled());
    QCOMPARE(f2->ButtonWuerfeln->text(), QStringLiteral("&Start"));  // not "&Neu" on the computer's board
}

void TestComputer::finishedComputerBoardPlaysNothing()
{
    TForm2* f2 = m_game->form2();
    fillAllBut(f2, {});
    f2->ButtonStartClick(f2->ButtonWuerfeln);
    QVERIFY(!f2->table().computerPacing());
    QCOMPARE(f2->game().throwsThisTurn(), 0);
}

void TestComputer::messageInAStepHoldsTheTimer()
{
    // The computer's engine is a library without EinzelAbfrage: its
    // messages come up inside the steps.
    useFake(FAKE_ENGINE_NOQUERY);
    TForm2* f2 = m_game->form2();
    chooseEngine(f2, 1);
    f2->TrackBar1->setValue(12);
    int shown = 0;
    bool timerRanDuringMessage = false;
    m_game->messages.onMessage = [&](const QString&) {
        ++shown;
        timerRanDuringMessage |= f2->table().computerPacing();
    };
    f2->ButtonStartClick(f2->ButtonWuerfeln);
    QTRY_VERIFY(shown >= 2);
    QVERIFY(!timerRanDuringMessage);
    m_game->onePlayer();  // the play stops at its next tick
    QTRY_VERIFY(!f2->table().computerPacing());
}

void TestComputer::closingForm2StopsTheComputer()
{
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(0);
    f2->ButtonStartClick(f2->ButtonWuerfeln);
    QVERIFY(f2->table().computerPacing());
    f2->close();
    QVERIFY(!f2->table().computerPacing());
    QCOMPARE(m_game->rules().PlayerCount, 1);
    QCOMPARE(m_game->rules().ComputerPlays, 0);
    QVERIFY(!f2->isVisible());
}

void TestComputer::modesKeepTheGame()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(12);
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    QTRY_COMPARE(f2->game().turnsPlayed(), 1);
    QTRY_VERIFY(!f2->table().computerPacing());
    const QString computerEntry = f2->LabelEintrag->text();

    f2->move(600, 240);  // where the player dragged it
    f1->ToolButtonSpieler2Click(nullptr);
    QCOMPARE(m_game->rules().PlayerCount, 2);
    QCOMPARE(m_game->rules().ComputerPlays, 0);
    QVERIFY(f2->isVisible());
    QCOMPARE(f2->pos(), QPoint(600, 240));
    QVERIFY(!f2->EditName->isHidden());
    QVERIFY(f2->TrackBar1->isHidden());
    QCOMPARE(f2->ButtonWuerfeln->text(), QStringLiteral("&Würfeln"));
    QCOMPARE(f2->windowTitle(), f2->EditName->text() + " - Quintor");
    QCOMPARE(filledCount(f2), 1);
    for (Category c : kAllCategories)
        QCOMPARE(f2->categoryButton(c)->isEnabled(), f2->isFree(c));
    QCOMPARE(f1->EditChance->text(), QStringLiteral("15"));

    // In two players Form2's button is a plain roll button.
    f2->ButtonWuerfeln->click();
    QCOMPARE(f2->game().throwsThisTurn(), 1);
    QVERIFY(!f2->table().computerPacing());
    QVERIFY(f2->ButtonBerechne->isEnabled());

    f1->ToolButtonSpielerComputerClick(nullptr);
    QCOMPARE(f2->ButtonWuerfeln->text(), QStringLiteral("&Start"));
    QVERIFY(!f2->ButtonBerechne->isEnabled());
    QCOMPARE(f2->game().throwsThisTurn(), 1);  // nothing was reset
    QVERIFY(!computerEntry.isEmpty());

    f1->ToolButtonSpieler1Click(nullptr);
    QVERIFY(!f2->isVisible());
    QCOMPARE(f1->windowTitle(), f1->EditName->text() + " - Quintor");
}

void TestComputer::wholeGameAgainstTheComputer()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->EditName->setText("Anna");
    f2->TrackBar1->setValue(12);
    m_game->messages.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    playAgainstTheComputer(f1, f2);
    QCOMPARE(filledCount(f2), 13);
    const QStringList texts = m_game->messages.messages();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().startsWith("Das Spiel ist aus.\r\n"));
    const int a = TextToInt(f1->EditSumGesamt->text());
    const int b = TextToInt(f2->EditSumGesamt->text());
    if (a != b)
        QVERIFY(texts.first().contains((a > b ? QStringLiteral("Anna hat ") : QStringLiteral("Pi mal Daumen hat "))));
    QCOMPARE(f1->ButtonWuerfeln->text(), QStringLiteral("&Neu"));

    // "&Neu" on Form1 restarts both boards.
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    QCOMPARE(f1->game().turnsPlayed(), 0);
    QCOMPARE(f2->game().turnsPlayed(), 0);
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
}

void TestComputer::demoPlaysUntilTheGameEnds()
{
    TForm1* f1 = m_game->form1();
    TFormDemo* demo = m_game->app->FormDemo;
    f1->ComboBoxComputername->setCurrentIndex(0);
    bool sawDemoMode = false;
    QStringList modals;
    m_game->messages.onModal = [&](QDialog* dialog) {
        modals << dialog->objectName();
        if (dialog != demo)
            return int(QDialog::Accepted);
        dialog->show();  // as exec() would
        sawDemoMode = m_game->rules().PlayerCount == 1 && m_game->rules().ComputerPlays == 1
            && f1->EditName->isHidden() && !m_game->form2()->isVisible();
        [&] {
            QCOMPARE(demo->ComboBoxComputername->currentIndex(), 0);  // mirrors Form1
            QVERIFY(demo->ButtonWeiter->isEnabled());
            QCOMPARE(m_game->form1()->table().stepInterval(), 3000);
            demo->TrackBar1->setValue(23);
            QCOMPARE(m_game->form1()->table().stepInterval(), 1);
            QTest::mouseClick(demo->ButtonWeiter, Qt::LeftButton);
            QVERIFY(!demo->ButtonWeiter->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(f1->game().turnsPlayed() == 13 && !m_game->form1()->table().computerPacing(), 20000);
            QVERIFY(demo->ButtonWeiter->isEnabled());  // stopped at the game's end
            QVERIFY(f1->LabelEintrag->text().startsWith("Eintrag bei "));

            // Unchecking the end stop while the play stands starts a new game.
            demo->CheckBoxEndeStop->click();
            QVERIFY(m_game->form1()->table().computerPacing());
            QTRY_VERIFY(f1->game().turnsPlayed() >= 1 && f1->game().turnsPlayed() < 13);
            demo->CheckBoxEndeStop->click();
            QTRY_VERIFY_WITH_TIMEOUT(f1->game().turnsPlayed() == 13 && !m_game->form1()->table().computerPacing(), 20000);

            // The engine chosen here is Form1's from the next step on.
            demo->ComboBoxComputername->setCurrentIndex(1);
            emit demo->ComboBoxComputername->activated(1);
            QCOMPARE(f1->ComboBoxComputername->currentIndex(), 1);
        }();
        demo->reject();
        return int(QDialog::Rejected);
    };
    f1->ToolButtonDemoClick(nullptr);
    QVERIFY(sawDemoMode);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(modals, QStringList{"FormDemo"});  // demo results go into the list unasked
    QCOMPARE(m_game->rules().PlayerCount, 1);
    QCOMPARE(m_game->rules().ComputerPlays, 0);
    QVERIFY(!f1->EditName->isHidden());
    QVERIFY(!m_game->form1()->table().computerPacing());
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(f1->die(slot).InCup());
}

void TestComputer::demoSpeedTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("interval");
    const int expected[24] = {4000, 3000, 2000, 1333, 1000, 800, 666, 571, 500, 444, 400, 363,
                              333, 307, 285, 266, 250, 235, 222, 210, 200, 190, 181, 1};
    for (int p = 0; p <= 23; ++p)
        QTest::addRow("position %d", p) << p << expected[p];
}

void TestComputer::demoSpeedTable()
{
    QFETCH(int, position);
    QFETCH(int, interval);
    TFormDemo* demo = m_game->app->FormDemo;
    demo->TrackBar1->setValue(position);
    QCOMPARE(demo->stepInterval(), interval);
}


void TestComputer::lastTurnsAhead(GameMode mode)
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    switch (mode) {
    case GameMode::OnePlayer: f1->ToolButtonSpieler1Click(nullptr); break;
    case GameMode::AgainstComputer: f1->ToolButtonSpielerComputerClick(nullptr); break;
    case GameMode::TwoPlayers: f1->ToolButtonSpieler2Click(nullptr); break;
    case GameMode::Demo:  // as the demo's dialog plays it, without the dialog
        m_game->rules().setMode(GameMode::Demo);
        for (TForm1* board : m_game->app->BoardList)
            board->applyMode(GameMode::Demo);
        break;
    }
    f1->EditName->setText("Anna");
    f2->EditName->setText("Bert");
    fillAllBut(f1, {Category::Chance});
    if (f2->isVisible())
        fillAllBut(f2, {Category::Chance});
    for (int roll = 0; roll < 3; ++roll)
        for (int slot = 0; slot < 5; ++slot)
            setRoll(f2, 12, roll, slot, 6);
}

void TestComputer::endOfGameInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    // What the person meets, each with the turns Form2 had played by then.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("list");  // the list's first places afterwards
    // The games in the statistics, in their order: the name and who played.
    QTest::addColumn<QStringList>("recorded");
    const auto place = [](int points, int place) {
        return QStringLiteral("Du hast %1 Punkte. Damit kommst Du auf Platz %2 der Bestenliste.").arg(points).arg(place);
    };
    QTest::newRow("one player") << int(GameMode::OnePlayer)
                                << QStringList{"Form2 0, name: " + place(6, 1), "Form2 0, list"}
                                << QStringList{"Anna Berg 6"} << QStringList{"Anna: person"};
    // The computer's last turn first; its result goes in unasked, and the
    // person's place counts it.
    QTest::newRow("against the computer")
        << int(GameMode::AgainstComputer)
        << QStringList{"Form2 13, name: " + place(6, 2), "Form2 13, list",
                       "Form2 13, message: Das Spiel ist aus.\r\nPi mal Daumen hat 24 Punkte mehr als Anna Berg.\r\n"
                       "Anna Berg: 6 Punkte, Pi mal Daumen: 30 Punkte."}
        << QStringList{"Pi mal Daumen 30", "Anna Berg 6"}
        << QStringList{"Anna: person", "Pi mal Daumen: Pi mal Daumen"};
    QTest::newRow("two players")
        << int(GameMode::TwoPlayers)
        << QStringList{"Form2 12, name: " + place(6, 1), "Form2 12, list", "Form2 13, name: " + place(30, 1),
                       "Form2 13, list",
                       "Form2 13, message: Das Spiel ist aus.\r\nBert Berg hat 24 Punkte mehr als Anna Berg.\r\n"
                       "Anna Berg: 6 Punkte, Bert Berg: 30 Punkte."}
        << QStringList{"Bert Berg 30", "Anna Berg 6"} << QStringList{"Anna: person", "Bert: person"};
    QTest::newRow("demo") << int(GameMode::Demo) << QStringList{} << QStringList{"Pi mal Daumen 6"}
                          << QStringList{"Pi mal Daumen: Pi mal Daumen"};
}

void TestComputer::endOfGameInEveryMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, events);
    QFETCH(QStringList, list);
    QFETCH(QStringList, recorded);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    THighForm* highscores = m_game->app->HighForm;
    TEnterNameForm* nameDialog = m_game->app->EnterNameForm;
    f2->TrackBar1->setValue(12);
    lastTurnsAhead(GameMode(mode));
    QSignalSpy games(m_game->app->recorder, &GameRecorder::recorded);

    QStringList met;
    const auto meet = [&](const QString& what) { met << QStringLiteral("Form2 %1, %2").arg(f2->game().turnsPlayed()).arg(what); };
    m_game->messages.onModal = [&](QDialog* shown) {
        if (shown == nameDialog) {
            meet("name: " + nameDialog->Label1->text());
            // Escape, as Enter, keeps what the field holds: the typed name.
            nameDialog->EditName->setText(nameDialog->EditName->text() + " Berg");
        } else if (shown == highscores) {
            meet("list");
        }
        return int(QDialog::Rejected);
    };
    m_game->messages.onMessage = [&](const QString& text) { meet("message: " + text); };

    if (GameMode(mode) == GameMode::Demo) {
        // The computer's seat: its last turn comes from the table, on the
        // same dice every throw.
        for (int roll = 0; roll < 3; ++roll)
            for (int slot = 0; slot < 5; ++slot)
                setRoll(f1, 12, roll, slot, slot < 4 ? 1 : 2);
        f1->table().setStepInterval(1);
        f1->table().askComputerTurn(f1->seat());
        QTRY_VERIFY_WITH_TIMEOUT(f1->game().isOver() && !f1->table().computerPacing(), 10000);
    } else {
        rollWith(f1, {1, 1, 1, 1, 2});
        f1->ButtonChanceClick(f1->ButtonChance);
    }
    if (GameMode(mode) == GameMode::AgainstComputer) {
        QVERIFY(met.isEmpty());  // nothing holds the person while the computer plays
        QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == 13 && !f2->table().computerPacing(), 10000);
    } else if (GameMode(mode) == GameMode::TwoPlayers) {
        rollWith(f2, {6, 6, 6, 6, 6});
        f2->ButtonChanceClick(f2->ButtonChance);
    }
    QCOMPARE(met, events);
    QStringList places;
    for (int i = 0; i < list.size(); ++i)
        places << QStringLiteral("%1 %2")
                      .arg(QString::fromStdString(highscores->Entries[std::size_t(i)].Name()))
                      .arg(highscores->Entries[std::size_t(i)].Points());
    QCOMPARE(places, list);
    QStringList stored;
    for (const QList<QVariant>& signal : games) {
        const auto game = signal.at(0).value<FinishedGame>();
        const char* who[] = {"person", "Pi mal Daumen", "perfect player"};
        stored << QStringLiteral("%1: %2").arg(QString::fromStdString(game.name), who[int(game.player)]);
    }
    QCOMPARE(stored, recorded);
    QCOMPARE(f1->ButtonWuerfeln->text(), QStringLiteral("&Neu"));
}

void TestComputer::newGameBeforeTheLastTurnAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");  // to "play it first?"
    QTest::addColumn<bool>("newGame");  // when not waiting: a new game, or the mode changed
    const struct {
        const char* way;
        bool newGame;
    } ways[] = {{"Enter on Neu", true}, {"Neu button", true}, {"Ctrl+N", true}, {"tool bar", true},
                {"Nochmal", true},      {"one player", false}, {"demo", false}};
    for (const auto& w : ways) {
        QTest::addRow("%s, Yes waits", w.way) << w.way << int(MessageService::Answer::Yes) << w.newGame;
        QTest::addRow("%s, closed waits", w.way) << w.way << int(MessageService::Answer::Closed) << w.newGame;
        QTest::addRow("%s, No goes on", w.way) << w.way << int(MessageService::Answer::No) << w.newGame;
    }
}

void TestComputer::newGameBeforeTheLastTurnAsksFirst()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, newGame);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(0);  // 4 s a step: the last turn is still to come
    lastTurnsAhead(GameMode::AgainstComputer);
    rollWith(f1, {1, 1, 1, 1, 2});
    f1->ButtonChanceClick(f1->ButtonChance);
    QVERIFY(f2->computerPlaying());
    QVERIFY(m_game->messages.calls.isEmpty());  // the person's result waits

    m_game->messages.answers = {MessageService::Answer(answer)};
    bool heldWhileAsked = false;
    m_game->messages.onConfirm = [&](const QString&) { heldWhileAsked = !f2->table().computerPacing(); };
    if (way == "Enter on Neu")
        QTest::keyClick(f1->ButtonWuerfeln, Qt::Key_Return);
    else if (way == "Neu button")
        f1->ButtonWuerfeln->click();
    else if (way == "Ctrl+N")
        f1->Neu1->trigger();
    else if (way == "tool bar")
        f1->ToolButtonNeu->click();
    else if (way == "Nochmal")
        f1->ActionNochmal1->trigger();
    else if (way == "one player")
        f1->ActionSpieler1->trigger();
    else if (way == "demo")
        f1->ActionDemo1->trigger();
    QTRY_COMPARE(m_game->messages.confirmations(),
                 QStringList{"Der letzte Zug von Pi mal Daumen steht noch aus.\r\nSoll er erst gespielt werden?"});
    QCOMPARE(m_game->messages.calls.first().parent, static_cast<QWidget*>(f1));
    QVERIFY(heldWhileAsked);  // the computer plays on only after the answer

    if (MessageService::Answer(answer) != MessageService::Answer::No) {
        // Everything as it was: the computer plays its turn, then the end.
        QTest::qWait(10);  // a mode command runs once the event is over
        QCOMPARE(f1->game().turnsPlayed(), 13);
        QVERIFY(m_game->rules().isPlayerAgainstComputer());
        QVERIFY(f1->ActionSpielerComputer1->isChecked());
        QVERIFY(f2->table().computerPacing());
        QVERIFY(m_game->messages.modalDialogs().isEmpty());
        f2->TrackBar1->setValue(12);
        QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == 13 && !f2->table().computerPacing(), 10000);
        QCOMPARE(m_game->messages.modalDialogs(), (QStringList{"EnterNameForm", "HighForm"}));
        QCOMPARE(m_game->messages.messages().size(), 1);
        QVERIFY(m_game->messages.messages().first().startsWith("Das Spiel ist aus.\r\n"));
        return;
    }
    // Not waiting: the person's result is offered at once, the computer's
    // unfinished game is not.
    QTRY_VERIFY(!m_game->messages.modalDialogs().isEmpty());
    QCOMPARE(m_game->messages.modalDialogs().mid(0, 2), (QStringList{"EnterNameForm", "HighForm"}));
    QCOMPARE(QString::fromStdString(m_game->app->HighForm->Entries[0].Name()), QStringLiteral("Anna"));
    QCOMPARE(m_game->app->HighForm->Entries[0].Points(), 6);
    QCOMPARE(m_game->app->HighForm->Entries[1].Points(), 0);
    QVERIFY(!f2->table().computerPacing());
    QVERIFY(m_game->messages.messages().isEmpty());
    if (newGame)
        QCOMPARE(f1->game().turnsPlayed(), 0);
    else
        QTRY_VERIFY(!m_game->rules().isPlayerAgainstComputer());
}

void TestComputer::closingBeforeTheLastTurnKeepsThePersonsResult()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f2->TrackBar1->setValue(0);
    lastTurnsAhead(GameMode::AgainstComputer);
    rollWith(f1, {1, 1, 1, 1, 2});
    f1->ButtonChanceClick(f1->ButtonChance);
    QVERIFY(f2->computerPlaying());
    // The run ends: no dialog while the windows go, the result goes in
    // under the board's name.
    f1->close();
    QVERIFY(m_game->messages.calls.isEmpty());
    QCOMPARE(QString::fromStdString(m_game->app->HighForm->Entries[0].Name()), QStringLiteral("Anna"));
    QCOMPARE(m_game->app->HighForm->Entries[0].Points(), 6);
    QVERIFY(!f2->table().computerPacing());

    // Resumed, the computer plays its last turn; the person's result, in
    // the list already, is not offered a second time.
    QVERIFY(m_game->app->HighForm->waitForWrites());
    m_game->stop();
    m_game->start();  // "Fortsetzen" is the scripted default
    f2 = m_game->form2();
    QVERIFY(f2->isVisible());
    f2->TrackBar1->setValue(12);
    if (!f2->computerPlaying())
        f2->ButtonStartClick(f2->ButtonWuerfeln);
    QTRY_VERIFY_WITH_TIMEOUT(f2->game().isOver() && !f2->table().computerPacing(), 10000);
    int annas = 0;
    for (const THighscoreEntry& entry : m_game->app->HighForm->Entries)
        annas += entry.Name() == "Anna" && entry.Points() == 6;
    QCOMPARE(annas, 1);
    QCOMPARE(m_game->messages.modalDialogs().count(QStringLiteral("EnterNameForm")), 0);
}

void TestComputer::personsRollWaitsForTheComputersTurn()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpielerComputerClick(nullptr);
    f2->TrackBar1->setValue(0);
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    QVERIFY(f2->computerPlaying());

    // Enter while the computer plays: no roll behind its moves, and the
    // person hears and sees why.
    QSignalSpy said(f1->announcer(), &Announcer::said);
    QTest::keyClick(f1->ButtonWuerfeln, Qt::Key_Return);
    QCOMPARE(f1->game().throwsThisTurn(), 0);
    QCOMPARE(f1->StatusBar->currentMessage(), QStringLiteral("Pi mal Daumen ist am Zug."));
    QTRY_VERIFY(!said.isEmpty());
    QVERIFY(said.last().first().toString().contains("Pi mal Daumen ist am Zug."));

    // Its entry ends its turn: the next Enter rolls.
    f2->TrackBar1->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == 1, 10000);
    QVERIFY(!f2->computerPlaying());
    QTest::keyClick(f1->ButtonWuerfeln, Qt::Key_Return);
    QCOMPARE(f1->game().throwsThisTurn(), 1);
}

void TestComputer::tableQuestionComesAtTheHandOver()
{
    FakeEngine fake(FAKE_ENGINE_FULL);
    fake.script(-1, 0, {0, 0, 13});  // keeps nothing twice, then Chance
    useFake(FAKE_ENGINE_FULL);
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpielerComputerClick(nullptr);
    chooseEngine(f2, 1);
    f2->TrackBar1->setValue(0);
    int rollsWhenAsked = -1;
    m_game->messages.onConfirm = [&](const QString&) { rollsWhenAsked = f2->game().throwsThisTurn(); };
    m_game->messages.answers = {MessageService::Answer::Yes};
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    // Asked before the computer's first throw, over the person's board.
    QCOMPARE(m_game->messages.confirmations().size(), 1);
    QCOMPARE(rollsWhenAsked, 0);
    for (const auto& call : m_game->messages.calls)
        QCOMPARE(call.parent, static_cast<QWidget*>(f1));
    f2->TrackBar1->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(f2->game().turnsPlayed() == 1 && !f2->table().computerPacing(), 10000);
    QCOMPARE(m_game->messages.confirmations().size(), 1);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
}

QTEST_MAIN(TestComputer)
#include "tst_computer.moc"
