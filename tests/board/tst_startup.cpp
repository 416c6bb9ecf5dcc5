// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "board/TImage.h"
#include "computer/MainForm2.h"
#include "core/Categories.h"
#include "platform/Environment.h"
#include "platform/HilfsFkt.h"
#include "support/TestApp.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

namespace {

QString settingsPath()
{
    return SettingsFileName();
}

void writeSettings(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// Program start, the names and engines that the boards keep in the settings
// file, and the board as a person drives it with mouse and keyboard.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup() { m_game.reset(); }

    void startsAgainstTheComputerWithDefaults();
    void namesAndEnginesSurviveARestart_data();
    void namesAndEnginesSurviveARestart();
    void damagedSettingsGiveDefaults_data();
    void damagedSettingsGiveDefaults();
    void engineNumberThatNamesNoEngineReadsAsZero_data();
    void engineNumberThatNamesNoEngineReadsAsZero();
    void closingWritesOnlyTheVisibleBoards();
    void failedSettingsWriteKeepsTheOldFile();
    void captionFollowsNameAndEngine();
    void keyboardPlaysATurn();
    void keysWithModifiersTypeNothing_data();
    void keysWithModifiersTypeNothing();
    void statusLineShowsTheLongHint();
    void wholeGameWithTheMouse();

private:
    std::unique_ptr<TestApp> m_game;
};

void TestStartup::startsAgainstTheComputerWithDefaults()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    QCOMPARE(m_game->app->BoardList, (std::vector<TForm1*>{f1, f2}));
    QCOMPARE(f1->BoardIndex, 0);
    QCOMPARE(f2->BoardIndex, 1);

    // The first activation chose player against computer, whatever ran before.
    QCOMPARE(m_game->rules().PlayerCount, 2);
    QCOMPARE(m_game->rules().ComputerPlays, 1);
    QVERIFY(f1->isVisible());
    QVERIFY(f2->isVisible());
    QVERIFY(f2->EditName->isHidden());
    QVERIFY(!f2->ComboBoxComputername->isHidden());
    QCOMPARE(f2->ButtonWuerfeln->text(), QStringLiteral("&Start"));
    QVERIFY(f2->ButtonWuerfeln->isEnabled());
    QVERIFY(!f2->ButtonBerechne->isEnabled());
    for (Category c : kAllCategories)
        QVERIFY(!f2->categoryButton(c)->isEnabled());
    QVERIFY(!f2->TrackBar1->isHidden());
    QVERIFY(!f2->LabelSpeed->isHidden());
    QCOMPARE(f2->windowTitle(), QStringLiteral("Pi mal Daumen - Quintor"));
    QVERIFY(!f2->StatusBar->isVisibleTo(f2));

    const QString owner = Environment::registeredOwner();
    const QString name1 = owner.isEmpty() ? QStringLiteral("Spieler 1") : owner;
    QCOMPARE(f1->EditName->text(), name1);
    QCOMPARE(f1->windowTitle(), name1 + " - Quintor");
    QCOMPARE(f2->EditName->text(), QStringLiteral("Spieler 2"));  // never the owner
    QCOMPARE(f2->ComboBoxComputername->currentIndex(), 0);
    QCOMPARE(f1->ComboBoxComputername->y(), f1->EditName->y());

    for (int slot = 1; slot <= 5; ++slot) {
        QVERIFY(f1->die(slot).InCup());
        QCOMPARE(f1->game().die(slot).face, slot);
    }
    QVERIFY(!f1->die(6).InCup() && !f1->die(6).onTable());
    QCOMPARE(f1->ButtonWuerfeln->text(), QStringLiteral("&Würfeln"));
    QVERIFY(!f1->ButtonBerechne->isEnabled());
    QCOMPARE(f1->ProgressBar1->maximum(), 3);
    QVERIFY(f1->LabelEintrag->text().isEmpty());
    QVERIFY(!f1->Image[0]->isVisible());
    QVERIFY(!f1->Image[0]->picture().isNull());  // the pictures are compiled in
    QVERIFY(DataDir().startsWith(m_game->home.path()));
}

void TestStartup::namesAndEnginesSurviveARestart_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("commas") << "Anna, Bert, Carl";
    QTest::newRow("quotes") << "\"Der\" 'Spieler'";
    QTest::newRow("umlauts") << "Jürgen Größe-Äß";
    QTest::newRow("leading and trailing blanks") << "  Anna  ";
    QTest::newRow("semicolon and equals") << "a;b=c";
    QTest::newRow("empty") << "";
}

void TestStartup::namesAndEnginesSurviveARestart()
{
    QFETCH(QString, name);
    m_game->form1()->EditName->setText(name);
    m_game->form1()->ComboBoxComputername->setCurrentIndex(1);
    m_game->restart();
    QCOMPARE(m_game->form1()->EditName->text(), name);
    QCOMPARE(m_game->form1()->ComboBoxComputername->currentIndex(), 1);
    QCOMPARE(m_game->form1()->windowTitle(), name + " - Quintor");
}

void TestStartup::damagedSettingsGiveDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("random bytes") << QByteArray::fromHex("00ff13a7c3285b5d0a3d3d");
    QTest::newRow("engine a word") << QByteArray("[Engine]\nSpieler2=zwei\n");
    QTest::newRow("sections only") << QByteArray("[Namen]\n[Engine]\n");
}

void TestStartup::damagedSettingsGiveDefaults()
{
    QFETCH(QByteArray, content);
    m_game->stop();
    writeSettings(settingsPath(), content);
    m_game->start();
    QCOMPARE(m_game->form2()->EditName->text(), QStringLiteral("Spieler 2"));
    QCOMPARE(m_game->form2()->ComboBoxComputername->currentIndex(), 0);
}

void TestStartup::engineNumberThatNamesNoEngineReadsAsZero_data()
{
    QTest::addColumn<int>("board");       // 1 main board, 2 the computer's
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("five, computer's board") << 2 << QByteArray("5");
    QTest::newRow("minus one, computer's board") << 2 << QByteArray("-1");
    QTest::newRow("largest int, computer's board") << 2 << QByteArray("2147483647");
    QTest::newRow("seven, main board") << 1 << QByteArray("7");
}

// A list without a selection named nobody: the caption " - Quintor", an
// empty name in the result and the highscore, and -1 written back for good.
void TestStartup::engineNumberThatNamesNoEngineReadsAsZero()
{
    QFETCH(int, board);
    QFETCH(QByteArray, value);
    const QByteArray key = "Spieler" + QByteArray::number(board);
    m_game->stop();
    writeSettings(settingsPath(), "[Engine]\n" + key + "=" + value + "\n");
    m_game->start();
    TForm1* shown = board == 1 ? m_game->form1() : m_game->form2();
    QCOMPARE(shown->ComboBoxComputername->currentIndex(), 0);
    QCOMPARE(shown->ComboBoxComputername->currentText(), QStringLiteral("Pi mal Daumen"));
    if (board == 2)
        QCOMPARE(shown->windowTitle(), QStringLiteral("Pi mal Daumen - Quintor"));
    m_game->form1()->close();
    QSettings written(settingsPath(), QSettings::IniFormat);
    QCOMPARE(written.value("Engine/" + key).toString(), QStringLiteral("0"));
}

void TestStartup::closingWritesOnlyTheVisibleBoards()
{
    m_game->onePlayer();
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f2->EditName->setText("Zweite");
    f1->close();  // Form2 hidden: it writes nothing
    {
        QSettings written(settingsPath(), QSettings::IniFormat);
        QVERIFY(written.contains("Namen/Spieler1"));
        QVERIFY(written.contains("Engine/Spieler1"));
        QVERIFY(!written.contains("Namen/Spieler2"));
    }
    m_game->stop();
    m_game->start();  // against the computer: Form2 is shown
    m_game->form2()->EditName->setText("Zweite");
    m_game->form1()->close();
    QVERIFY(!m_game->form2()->isVisible());  // closed first
    QSettings written(settingsPath(), QSettings::IniFormat);
    QCOMPARE(written.value("Namen/Spieler2").toString(), QStringLiteral("Zweite"));
    QCOMPARE(written.value("Engine/Spieler2").toString(), QStringLiteral("0"));
}

void TestStartup::failedSettingsWriteKeepsTheOldFile()
{
    m_game->form1()->EditName->setText("Anna");
    m_game->restart();
    m_game->onePlayer();
    const QByteArray before = readFile(settingsPath());
    QVERIFY(before.contains("Anna"));

    m_game->form1()->EditName->setText("Bert");
    {
        FullDisk full;
        m_game->form1()->close();
    }
    QCOMPARE(readFile(settingsPath()), before);
    QCOMPARE(m_game->messages.messages().size(), 1);
    QVERIFY(m_game->messages.messages().first().startsWith("Die Einstellungen konnten nicht gespeichert werden"));
}

void TestStartup::captionFollowsNameAndEngine()
{
    TForm1* f1 = m_game->form1();
    QTest::keyClicks(f1->EditName, "X");
    QCOMPARE(f1->windowTitle(), f1->EditName->text() + " - Quintor");
    f1->EditName->hide();
    f1->ComboBoxComputername->show();
    f1->ComboBoxComputername->setCurrentIndex(1);
    QCOMPARE(f1->PlayerName(), QStringLiteral("Erwartungswertmaximierer"));
    QCOMPARE(f1->windowTitle(), QStringLiteral("Erwartungswertmaximierer - Quintor"));
}

void TestStartup::keyboardPlaysATurn()
{
    m_game->onePlayer();
    TForm1* f1 = m_game->form1();
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    f1->ButtonWuerfeln->setFocus();
    QTest::keyClick(f1, Qt::Key_Return);  // the roll button is the default
    QCOMPARE(f1->game().throwsThisTurn(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ButtonBerechne));
    f1->EditName->setFocus();
    QTest::keyClick(f1->EditName, Qt::Key_Enter);  // Enter in the name field rolls too
    QCOMPARE(f1->game().throwsThisTurn(), 2);
    QTest::keyClick(f1, Qt::Key_W, Qt::AltModifier);  // "&Würfeln"
    QTRY_COMPARE(f1->game().throwsThisTurn(), 3);
    QTest::keyClick(f1, Qt::Key_C, Qt::AltModifier);  // "&Chance"
    QTRY_COMPARE(f1->game().turnsPlayed(), 1);
    QVERIFY(!f1->EditChance->text().isEmpty());
    // The upper buttons have no access key; Tab reaches them and Space presses.
    f1->BitBtn3->setFocus();
    QTest::keyClick(f1, Qt::Key_Return);  // Enter on the roll button's behalf...
    QCOMPARE(f1->game().throwsThisTurn(), 0);        // ...presses the focused button instead: refused
    QCOMPARE(m_game->messages.messages(), QStringList{"Bitte würfeln!"});
}

void TestStartup::keysWithModifiersTypeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // "V&orschlag" is disabled before the first roll: its access key presses nothing.
    QTest::newRow("Alt+O, proposal disabled") << int(Qt::Key_O) << int(Qt::AltModifier);
    QTest::newRow("Alt+X, no such key") << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+N") << int(Qt::Key_N) << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
}

void TestStartup::keysWithModifiersTypeNothing()
{
    // A key that presses no command must neither roll nor reach the name,
    // which would go into the caption and the settings file.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_game->onePlayer();
    TForm1* f1 = m_game->form1();
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f1));
    f1->EditName->setFocus();
    const QString name = f1->EditName->text();
    QTest::keyClick(f1->EditName, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(200);  // an access key's click lands later
    QCOMPARE(f1->EditName->text(), name);
    QCOMPARE(f1->game().throwsThisTurn(), 0);
    QTest::keyClick(f1->EditName, Qt::Key_O);  // plain letters still type
    QCOMPARE(f1->EditName->text(), name + "o");
}

void TestStartup::statusLineShowsTheLongHint()
{
    TForm1* f1 = m_game->form1();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f1->ButtonKleineStr, &enter);
    QCOMPARE(f1->StatusBar->currentMessage(),
             QStringLiteral("Alle Würfel bis auf einen zeigen aufeinanderfolgende Augenzahlen, 30 Punkte"));
    QApplication::sendEvent(f1->BitBtn5, &enter);
    QCOMPARE(f1->StatusBar->currentMessage(), QStringLiteral("Alle Würfel mit Fünfen zählen"));
    QVERIFY(f1->BitBtn5->toolTip().isEmpty());  // the board shows no tool tips
}

void TestStartup::wholeGameWithTheMouse()
{
    m_game->onePlayer();
    TForm1* f1 = m_game->form1();
    for (int turn = 0; turn < 13; ++turn) {
        QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
        QTest::mouseClick(f1->ImageBecher[0], Qt::LeftButton);
        QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
        QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
        QVERIFY(!f1->ButtonWuerfeln->isEnabled());
        QTest::mouseClick(f1->categoryButton(kAllCategories[12 - turn]), Qt::LeftButton);
        QCOMPARE(f1->game().turnsPlayed(), turn + 1);
    }
    QCOMPARE(f1->ButtonWuerfeln->text(), QStringLiteral("&Neu"));
    int sheet = 0;
    for (Category c : kAllCategories)
        sheet += TextToInt(f1->categoryField(c)->text());
    const int upper = TextToInt(f1->EditSum1->text());
    QCOMPARE(TextToInt(f1->EditSumGesamt->text()), sheet + (upper >= 63 ? 35 : 0));
    QVERIFY(m_game->messages.messages().isEmpty());
    QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
    QCOMPARE(f1->game().turnsPlayed(), 0);
    QVERIFY(f1->EditSumGesamt->text().isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
