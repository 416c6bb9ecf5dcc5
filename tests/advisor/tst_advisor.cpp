// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "JsonEdit.h"
#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorPanel.h"
#include "advisor/AdvisorTexts.h"
#include "advisor/Advisors.h"
#include "advisor/CostChart.h"
#include "advisor/GameAnalysis.h"
#include "board/MainForm1.h"
#include "board/TImage.h"
#include "platform/EngineLibrary.h"
#include "computer/MainForm2.h"
#include "platform/HilfsFkt.h"
#include "platform/Widgets.h"
#include "setup/DlgOptions.h"
#include "support/EnvGuard.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <limits>

#include <sys/stat.h>

namespace {

// A table build of six dice may take seconds on a busy machine.
constexpr int ReadyTimeoutMs = 120000;

AdvisorPanel* panelOf(TestApp& game, TForm1* board)
{
    return game.app->advisor->panel(board->seat());
}

AdvisorEngine& engineOf(TestApp& game)
{
    return game.app->advisor->engine();
}

// The rules as the options command sets them: on every board, nothing reset.
void setRules(TestApp& game, int dice, int rolls, int threshold = 63, int bonus = 35, bool fullHouse = true)
{
    TGameRules& rules = game.rules();
    rules.DiceCount = dice;
    rules.RollsPerTurn = rolls;
    rules.BonusThreshold = threshold;
    rules.BonusPoints = bonus;
    rules.QuintorIsFullHouse = fullHouse;
    for (TForm1* board : game.app->BoardList)
        board->applyRules(board->ComboBoxComputername->currentIndex());
}

// The library's own answer for the board's position, straight from the
// library: the keeps with rolls left (rolls_left 0 gives none) and the fills.
struct Reference {
    std::vector<QuintorChoice> keeps;
    std::vector<QuintorChoice> fills;
};

Reference reference(TestApp& game, TForm1* board)
{
    const QuintorRules rules = AdvisorPanel::engineRules(game.rules());
    std::array<int32_t, 13> sheet{};
    for (Category c : kAllCategories)
        sheet[std::size_t(index(c))] = board->isFree(c) ? -1 : TextToInt(board->categoryField(c)->text());
    std::array<int32_t, 6> dice{};
    for (int slot = 1; slot <= rules.dice_count; ++slot)
        dice[std::size_t(slot - 1)] = board->game().die(slot).face;
    Reference ref;
    QuintorChoice out[QUINTOR_MAX_CHOICES];
    const int rollsLeft = rules.rolls_per_turn - board->game().throwsThisTurn();
    if (rollsLeft > 0) {
        const int n = QuintorChoices(&rules, sheet.data(), rollsLeft, dice.data(), rules.dice_count, out,
                                     QUINTOR_MAX_CHOICES, nullptr);
        for (int i = 0; i < n; ++i)
            if (out[i].keep_count < rules.dice_count)
                ref.keeps.push_back(out[i]);
    }
    const int n = QuintorChoices(&rules, sheet.data(), 0, dice.data(), rules.dice_count, out, QUINTOR_MAX_CHOICES,
                                 nullptr);
    ref.fills.assign(out, out + std::max(n, 0));
    return ref;
}

double bestOf(const Reference& ref)
{
    double best = -1.0;
    for (const auto* list : {&ref.keeps, &ref.fills})
        for (const QuintorChoice& c : *list)
            best = std::max(best, c.expected_total);
    return best;
}

double keepValue(const Reference& ref, std::vector<int> faces)
{
    std::sort(faces.begin(), faces.end());
    for (const QuintorChoice& c : ref.keeps)
        if (std::vector<int>(c.keep, c.keep + c.keep_count) == faces)
            return c.expected_total;
    return -1.0;
}

double fillValue(const Reference& ref, Category category)
{
    for (const QuintorChoice& c : ref.fills)
        if (c.category == index(category))
            return c.expected_total;
    return -1.0;
}

// What lies where a file of the advisor is looked for.
enum class Lay { Nothing, File, Fifo, Directory };

void layAt(Lay lay, const QString& path, const QByteArray& content)
{
    QFile::remove(path);
    QDir().rmdir(path);
    switch (lay) {
    case Lay::Nothing: break;
    case Lay::File: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
        break;
    }
    case Lay::Fifo: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Lay::Directory: QVERIFY(QDir().mkdir(path)); break;
    }
}

// Lays exactly these faces on the table, the rest into the cup, as a player
// clicks the dice.
void keepOnTable(TForm1* board, QList<int> faces)
{
    for (int slot = 1; slot <= 6; ++slot)
        if (board->die(slot).onTable())
            board->ImageGewuerfeltClick(slot);
    for (int slot = 1; slot <= 6; ++slot)
        if (board->die(slot).InCup() && faces.removeOne(board->game().die(slot).face))
            board->ImageBecherClick(slot);
    QVERIFY(faces.isEmpty());
}

QList<int> facesOf(const AdvisorOption& option)
{
    return {option.keep.begin(), option.keep.end()};
}

// With the screenshots folder set in QUINTOR_SHOTS, a picture of the widget.
void shoot(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("QUINTOR_SHOTS");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();  // the layouts settle as they do on screen
    widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// What a panel shows of the game.
struct Shown {
    std::vector<AdvisorDecision> decisions;
    QStringList lines;
    QString cost;
    QString status;
    bool analysis = false;
};

Shown shownBy(const AdvisorPanel* panel)
{
    return {panel->book().decisions(), panel->choiceLines(), panel->costText(), panel->statusText(),
            panel->analysisButton()->isEnabled()};
}

void compareShown(const Shown& is, const Shown& was)
{
    QCOMPARE(is.decisions.size(), was.decisions.size());
    for (std::size_t i = 0; i < was.decisions.size(); ++i)
        QVERIFY2(is.decisions[i] == was.decisions[i], qPrintable(decisionText(was.decisions[i], 5)));
    QCOMPARE(is.lines, was.lines);
    QCOMPARE(is.cost, was.cost);
    QCOMPARE(is.status, was.status);
    QCOMPARE(is.analysis, was.analysis);
}

} // namespace

class TestAdvisor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choicesAreTheLibrarysAnswers_data();
    void choicesAreTheLibrarysAnswers();
    void marksTheDiceOnTheTable();
    void costIsZeroExactlyForTheBest_data();
    void costIsZeroExactlyForTheBest();
    void choiceListIsWalkedByKeyboard();
    void announcesEachRatedDecisionOnce();
    void lastDecisionIsToldBeforeTheGameEnds();
    void followsARuleChangeInMidTurn();
    void analysisOfAScriptedGame();
    void analysisWaitsForThePerfectMean();
    void analysisKeepsTheGameAsItEnded();
    void analysisWithoutLibraryPromisesNoMean();
    void analysisStandsBesideTheBoard();
    void besideOnScreen_data();
    void besideOnScreen();
    void flagSurvivesARestart_data();
    void flagSurvivesARestart();
    void damagedFlagReadsOff_data();
    void damagedFlagReadsOff();
    void preparesInTheBackground_data();
    void preparesInTheBackground();
    void exitDuringABuildEndsCleanly();
    void withoutLibraryTheGameGoesOn_data();
    void withoutLibraryTheGameGoesOn();
    void gameAndAdvisorAskOneLibrary();
    void hostileRuleFile_data();
    void hostileRuleFile();
    void toggledOffTheBoardIsAsBefore();
    void secondBoardMakesRoom();
    void computerBoardsGetANote();
    void proposalIsTheSameWithTheAdvisor_data();
    void proposalIsTheSameWithTheAdvisor();
    void stateSurvivesARestart_data();
    void stateSurvivesARestart();
    void damagedStateChangesNothing_data();
    void damagedStateChangesNothing();

private:
    // Turns the board's advisor on and waits until its table is ready.
    void turnOn(TForm1* board);

    QTemporaryDir m_cache;
    // The tables go into a folder of the test's own, never a real cache.
    const EnvGuard m_table{"QUINTOR_RESTGEWINN", m_cache.filePath("restgewinn.bin").toLocal8Bit()};
    std::unique_ptr<TestApp> m_game;
};

void TestAdvisor::initTestCase()
{
    QVERIFY(m_cache.isValid());
}

void TestAdvisor::init()
{
    m_game = std::make_unique<TestApp>();
    m_game->onePlayer();
    engineOf(*m_game).library.path = QString::fromUtf8(QUINTOR_DLL);
}

void TestAdvisor::cleanup()
{
    m_game.reset();
}

void TestAdvisor::turnOn(TForm1* board)
{
    board->ActionRatgeber1->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(engineOf(*m_game).state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
}

void TestAdvisor::choicesAreTheLibrarysAnswers_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("rolls");
    QTest::addColumn<QList<int>>("faces");
    QTest::addColumn<int>("extraRolls");   // rolled again keeping nothing
    QTest::addColumn<bool>("sheetUsed");   // all but three categories filled

    QTest::newRow("start rules, first roll") << 5 << 3 << QList<int>{6, 6, 2, 3, 1} << 0 << false;
    QTest::newRow("start rules, last roll: fills only") << 5 << 3 << QList<int>{5, 5, 5, 2, 2} << 2 << false;
    QTest::newRow("start rules, late in the game") << 5 << 3 << QList<int>{1, 2, 3, 4, 6} << 0 << true;
    QTest::newRow("six dice") << 6 << 3 << QList<int>{6, 6, 6, 1, 2, 3} << 0 << false;
    QTest::newRow("four rolls, second roll") << 5 << 4 << QList<int>{4, 4, 1, 2, 6} << 1 << false;
}

void TestAdvisor::choicesAreTheLibrarysAnswers()
{
    QFETCH(int, dice);
    QFETCH(int, rolls);
    QFETCH(QList<int>, faces);
    QFETCH(int, extraRolls);
    QFETCH(bool, sheetUsed);
    TForm1* f1 = m_game->form1();
    setRules(*m_game, dice, rolls);
    if (sheetUsed)
        fillAllBut(f1, {Category::Sixes, Category::SmallStraight, Category::Chance});
    turnOn(f1);
    for (int i = 0; i < extraRolls; ++i)
        rollWith(f1, {1, 1, 1, 1, 1, 1});
    for (int slot = 0; slot < faces.size(); ++slot)
        setRoll(f1, f1->game().turnsPlayed(), f1->game().throwsThisTurn(), slot, faces[slot]);
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);

    const Reference ref = reference(*m_game, f1);
    const AdvisorPanel* panel = panelOf(*m_game, f1);
    const std::vector<AdvisorOption>& options = panel->book().options();
    QCOMPARE(options.size(), ref.keeps.size() + ref.fills.size());
    QCOMPARE(options.front().expected, bestOf(ref));
    for (const AdvisorOption& o : options) {
        const double value = o.kind == AdvisorOption::Kind::Keep ? keepValue(ref, o.keep)
                                                                 : fillValue(ref, kAllCategories[std::size_t(o.category)]);
        QCOMPARE(o.expected, value);
    }
    QCOMPARE(ref.keeps.empty(), extraRolls + 1 == rolls);

    // The panel shows the best several, best first, in plain German.
    const QStringList lines = panel->choiceLines();
    QVERIFY(lines.size() >= std::min<int>(AdvisorPanel::kShownChoices, int(options.size())));
    QVERIFY(lines.size() <= AdvisorPanel::kShownChoices + 1);
    QVERIFY(lines.first().endsWith(optionLine(options.front(), dice)));
    QVERIFY(panel->statusText().isEmpty());
}

void TestAdvisor::marksTheDiceOnTheTable()
{
    TForm1* f1 = m_game->form1();
    turnOn(f1);
    rollWith(f1, {2, 2, 2, 2, 2});
    AdvisorPanel* panel = panelOf(*m_game, f1);
    const auto marked = [panel] {
        const QStringList lines = panel->choiceLines().filter(QStringLiteral("▶"));
        return lines.size() == 1 ? lines.first() : QString();
    };
    // Nothing laid aside yet: the keep of no dice.
    QVERIFY(marked().startsWith(QStringLiteral("▶ Behalten: keine – erwartet")));
    f1->ImageBecherClick(1);
    QVERIFY(marked().startsWith(QStringLiteral("▶ Behalten: 2 – erwartet")));
    // A poor keep is listed beneath the best ones to be marked.
    QVERIFY(panel->book().options().size() > std::size_t(AdvisorPanel::kShownChoices));
    QCOMPARE(panel->choiceLines().last(), marked());
    f1->ImageGewuerfeltClick(1);
    QVERIFY(marked().startsWith(QStringLiteral("▶ Behalten: keine")));
}

void TestAdvisor::costIsZeroExactlyForTheBest_data()
{
    QTest::addColumn<QList<int>>("faces");
    QTest::addColumn<int>("extraRolls");
    QTest::addColumn<QString>("choice");  // best keep, worst keep, or the category to fill
    QTest::addColumn<bool>("best");

    QTest::newRow("best keep") << QList<int>{6, 6, 2, 3, 1} << 0 << "best keep" << true;
    QTest::newRow("worst keep") << QList<int>{6, 6, 2, 3, 1} << 0 << "worst keep" << false;
    QTest::newRow("best fill after the last roll") << QList<int>{3, 3, 3, 5, 5} << 2 << "best fill" << true;
    QTest::newRow("poor fill after the last roll") << QList<int>{3, 3, 3, 5, 5} << 2 << "Einser" << false;
    // Keeping all five means filling now: five equal dice are best filled at once.
    QTest::newRow("fill with rolls left, as good as keeping all") << QList<int>{4, 4, 4, 4, 4} << 0 << "Quintor" << true;
    QTest::newRow("fill with rolls left, against the best keep") << QList<int>{1, 2, 3, 4, 6} << 0 << "Chance" << false;
}

void TestAdvisor::costIsZeroExactlyForTheBest()
{
    QFETCH(QList<int>, faces);
    QFETCH(int, extraRolls);
    QFETCH(QString, choice);
    QFETCH(bool, best);
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    QSignalSpy news(panel, &AdvisorPanel::decisionAnnounced);
    turnOn(f1);
    for (int i = 0; i < extraRolls; ++i)
        rollWith(f1, {1, 1, 1, 1, 1});
    for (int slot = 0; slot < faces.size(); ++slot)
        setRoll(f1, f1->game().turnsPlayed(), f1->game().throwsThisTurn(), slot, faces[slot]);
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    const Reference ref = reference(*m_game, f1);
    const std::vector<AdvisorOption> options = panel->book().options();

    double chosen = -1.0;
    if (choice.endsWith("keep")) {
        std::vector<AdvisorOption> keeps;
        std::copy_if(options.begin(), options.end(), std::back_inserter(keeps),
                     [](const AdvisorOption& o) { return o.kind == AdvisorOption::Kind::Keep; });
        const AdvisorOption& keep = choice == "best keep" ? keeps.front() : keeps.back();
        keepOnTable(f1, facesOf(keep));
        chosen = keepValue(ref, keep.keep);
        rollWith(f1, {1, 1, 1, 1, 1});
    } else {
        Category category = Category::Ones;
        if (choice == "best fill")
            category = kAllCategories[std::size_t(options.front().category)];
        else if (choice == "Quintor")
            category = Category::FiveOfAKind;
        else if (choice == "Chance")
            category = Category::Chance;
        chosen = fillValue(ref, category);
        f1->categoryClick(category, f1->categoryButton(category));
    }

    // Rolling again with nothing kept was a decision too.
    QCOMPARE(panel->book().decisions().size(), std::size_t(extraRolls + 1));
    const AdvisorDecision d = panel->book().decisions().back();
    QCOMPARE(d.cost == 0.0, best);
    QCOMPARE(d.cost, bestOf(ref) - chosen);
    QVERIFY(panel->costText().contains(best ? QStringLiteral("Beste Wahl") : costText(d.cost)));
    // Spoken once for each decision, the last one about this one.
    QCOMPARE(news.count(), extraRolls + 1);
    QCOMPARE(news.last().first().toString(), decisionNews(d, 5));
    QCOMPARE(news.last().first().toString().startsWith(QStringLiteral("Ratgeber: kostet ")), !best);
}

void TestAdvisor::choiceListIsWalkedByKeyboard()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    turnOn(f1);
    rollWith(f1, {2, 2, 2, 2, 2});
    // A poor keep: marked beneath the best ones.
    f1->ImageBecherClick(1);
    // The heading first, then the choices; the cost line once there is one.
    QStringList spoken{QStringLiteral("Zug 1, Wurf 1 von 3 – die besten Züge:")};
    for (const QString& line : panel->choiceLines())
        spoken << (line.startsWith(QStringLiteral("▶ ")) ? QStringLiteral("deine Wahl: ") + line.mid(2) : line);
    QVERIFY2(spoken.last().startsWith(QStringLiteral("deine Wahl: Behalten: 2 – erwartet")), qPrintable(spoken.last()));

    // One item for each line shown, in the words a screen reader speaks.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(panel->choiceList());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Ratgeber"));
    QVERIFY(list->state().focusable);
    QCOMPARE(list->childCount(), spoken.size());
    for (int i = 0; i < spoken.size(); ++i) {
        QAccessibleInterface* item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), spoken[i]);
        QCOMPARE(list->indexOfChild(item), i);
        QCOMPARE(item->parent(), list);
    }

    // Tab comes to it from the board, and the arrow keys move the focus
    // from line to line: a screen reader asks the list which line has it.
    f1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f1);
    f1->ButtonWuerfeln->setFocus();
    for (int i = 0; i < 100 && QApplication::focusWidget() != panel->choiceList(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel->choiceList());
    const struct {
        Qt::Key key;  // none: as the focus came
        qsizetype line;
    } moves[] = {{Qt::Key_unknown, 1},  {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_End, spoken.size() - 1},
                 {Qt::Key_Down, spoken.size() - 1}, {Qt::Key_Up, spoken.size() - 2}, {Qt::Key_Home, 0},
                 {Qt::Key_Up, 0}};
    for (const auto& move : moves) {
        if (move.key != Qt::Key_unknown)
            QTest::keyClick(panel->choiceList(), move.key);
        QAccessibleInterface* focused = list->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), spoken[move.line]);
        QVERIFY(focused->state().focused);
        QCOMPARE(list->state().focused, true);
        for (int i = 0; i < list->childCount(); ++i)
            QCOMPARE(list->child(i)->state().focused, i == move.line);
    }
}

// Once for each decision the panel rates, and not while it is off.
void TestAdvisor::announcesEachRatedDecisionOnce()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    QSignalSpy news(panel, &AdvisorPanel::decisionAnnounced);
    const auto playTurn = [f1] {
        rollWith(f1, {6, 6, 2, 3, 1});
        keepOnTable(f1, {6, 6});
        rollWith(f1, {6, 6, 6, 1, 2});
        f1->categoryClick(Category::Sixes, f1->categoryButton(Category::Sixes));
    };
    turnOn(f1);
    f1->ActionRatgeber1->setChecked(false);
    playTurn();
    QCOMPARE(news.count(), 0);
    f1->ActionRatgeber1->setChecked(true);
    rollWith(f1, {1, 2, 3, 4, 5});
    keepOnTable(f1, {1, 2, 3, 4});
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->categoryClick(Category::LargeStraight, f1->categoryButton(Category::LargeStraight));
    QCOMPARE(news.count(), 2);
    for (const QList<QVariant>& said : news)
        QVERIFY2(said.first().toString().startsWith(QStringLiteral("Ratgeber: ")), qPrintable(said.first().toString()));
}

void TestAdvisor::lastDecisionIsToldBeforeTheGameEnds()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Chance});
    turnOn(f1);
    QSignalSpy news(panel, &AdvisorPanel::decisionAnnounced);
    // The game's end goes on with the highscore list: by then the entry is
    // rated, told and in the book, which the statistics read at the end.
    int toldAtList = -1;
    std::size_t bookedAtList = 0;
    m_game->messages.onModal = [&](QDialog*) {
        toldAtList = int(news.count());
        bookedAtList = panel->book().decisions().size();
        return int(QDialog::Rejected);
    };
    rollWith(f1, {6, 6, 6, 5, 5});
    f1->categoryClick(Category::Chance, f1->categoryButton(Category::Chance));
    QCOMPARE(f1->game().turnsPlayed(), 13);
    QCOMPARE(toldAtList, 1);
    QCOMPARE(bookedAtList, std::size_t(1));
}

void TestAdvisor::followsARuleChangeInMidTurn()
{
    TForm1* f1 = m_game->form1();
    turnOn(f1);
    rollWith(f1, {6, 6, 6, 1, 2});
    QCOMPARE(panelOf(*m_game, f1)->book().options().front().kind, AdvisorOption::Kind::Keep);
    // One roll a turn, set in the options dialog: the dice just rolled can
    // only be entered now.
    m_game->messages.onModal = [](QDialog* dialog) {
        auto* options = qobject_cast<TInputsDlg*>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        options->ComboBoxAnzWuerfeln->setCurrentIndex(0);
        options->RadioButtonEinSpieler->setChecked(true);
        return int(QDialog::Accepted);
    };
    f1->ActionOptions1Execute(f1->ActionOptions1);
    QCOMPARE(m_game->rules().RollsPerTurn, 1);
    QTRY_VERIFY_WITH_TIMEOUT(engineOf(*m_game).state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
    const Reference ref = reference(*m_game, f1);
    QVERIFY(ref.keeps.empty());
    const std::vector<AdvisorOption>& options = panelOf(*m_game, f1)->book().options();
    QCOMPARE(options.size(), ref.fills.size());
    QCOMPARE(options.front().expected, ref.fills.front().expected_total);
    QVERIFY(panelOf(*m_game, f1)->choiceLines().first().startsWith(QStringLiteral("Eintragen: ")));
}

void TestAdvisor::analysisOfAScriptedGame()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Sixes, Category::FullHouse, Category::FiveOfAKind, Category::Chance});
    turnOn(f1);

    // Each decision's cost, from the library's own answers just before it.
    struct Step {
        int turn;
        int roll;
        QString chosen;
        double cost;
    };
    std::vector<Step> steps;
    const auto keep = [&](QList<int> faces) {
        const Reference ref = reference(*m_game, f1);
        steps.push_back({f1->game().turnsPlayed() + 1, f1->game().throwsThisTurn(),
                         optionText({AdvisorOption::Kind::Keep, {faces.begin(), faces.end()}, -1, 0.0}, 5),
                         bestOf(ref) - keepValue(ref, {faces.begin(), faces.end()})});
        keepOnTable(f1, faces);
    };
    const auto fill = [&](Category c) {
        const Reference ref = reference(*m_game, f1);
        steps.push_back({f1->game().turnsPlayed() + 1, f1->game().throwsThisTurn(),
                         optionText({AdvisorOption::Kind::Fill, {}, index(c), 0.0}, 5),
                         bestOf(ref) - fillValue(ref, c)});
        f1->categoryClick(c, f1->categoryButton(c));
    };

    // Turn 10: two of three sixes kept, then four; 6 6 6 6 5 into Chance, not Sixes.
    rollWith(f1, {6, 6, 6, 2, 3});
    shoot(panel->dock(), "advisor-after-roll");
    keep({6, 6});
    rollWith(f1, {6, 6, 6, 6, 1});
    shoot(panel->dock(), "advisor-after-decision");
    keep({6, 6, 6, 6});
    rollWith(f1, {6, 6, 6, 6, 5});
    fill(Category::Chance);
    // Turn 11: a full house entered at once.
    rollWith(f1, {2, 2, 3, 3, 3});
    fill(Category::FullHouse);
    // Turn 12: a straight thrown away on Quintor.
    rollWith(f1, {1, 2, 3, 4, 5});
    fill(Category::FiveOfAKind);
    QVERIFY(!panel->analysisButton()->isEnabled());
    // Turn 13: five sixes into Sixes at once, as good as keeping them all.
    rollWith(f1, {6, 6, 6, 6, 6});
    fill(Category::Sixes);
    QCOMPARE(f1->game().turnsPlayed(), 13);
    QCOMPARE(steps.back().cost, 0.0);
    QVERIFY(steps[0].cost > 0.0);

    QVERIFY(panel->analysisButton()->isEnabled());
    QTest::mouseClick(panel->analysisButton(), Qt::LeftButton);
    GameAnalysis* analysis = panel->analysis();
    QVERIFY(analysis);
    QVERIFY(analysis->isVisible());
    QVERIFY(!analysis->isModal());
    shoot(analysis, "analysis");

    double total = 0.0;
    std::vector<double> perTurn(13, 0.0);
    for (const Step& s : steps) {
        total += s.cost;
        perTurn[std::size_t(s.turn - 1)] += s.cost;
    }
    QCOMPARE(panel->book().totalCost(), total);
    QCOMPARE(analysis->chart()->costs(), perTurn);
    // A screen reader hears every turn of the chart, also those that cost
    // nothing or were played before the advisor could rate them.
    QStringList turns;
    for (int turn = 1; turn <= 13; ++turn) {
        const bool rated = std::any_of(steps.begin(), steps.end(), [turn](const Step& s) { return s.turn == turn; });
        turns << QStringLiteral("Zug %1: %2").arg(turn).arg(rated ? costText(perTurn[std::size_t(turn - 1)])
                                                                    : QStringLiteral("nicht bewertet"));
    }
    QCOMPARE(analysis->chart()->accessibleDescription(), turns.join(QStringLiteral("; ")));
    QVERIFY(turns.filter(QStringLiteral("Beste Wahl")).size() >= 2);
    const QString summary = analysis->summaryText();
    QVERIFY2(summary.contains(QStringLiteral("Dein Ergebnis: %1 Punkte").arg(f1->EditSumGesamt->text())),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Erwartete Kosten Deiner Entscheidungen: %1 Punkte (6 Entscheidungen bewertet)")
                                  .arg(pointsText(total))),
             qPrintable(summary));
    // A perfect player's mean under the start rules.
    QVERIFY2(summary.contains(QStringLiteral("im Mittel 245,9 Punkte")), qPrintable(summary));

    // The three costliest in words, costliest first.
    std::vector<Step> worst;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(worst), [](const Step& s) { return s.cost > 0.0; });
    std::stable_sort(worst.begin(), worst.end(), [](const Step& a, const Step& b) { return a.cost > b.cost; });
    worst.resize(std::min<std::size_t>(worst.size(), 3));
    const QStringList said = analysis->costliestText().split('\n');
    QCOMPARE(said.size(), int(worst.size()) + 1);
    QCOMPARE(said.first(), QStringLiteral("Die teuersten Entscheidungen:"));
    for (std::size_t i = 0; i < worst.size(); ++i) {
        const QString line = said[int(i) + 1];
        QVERIFY2(line.startsWith(QStringLiteral("Zug %1, Wurf %2: %3 statt ").arg(worst[i].turn).arg(worst[i].roll).arg(worst[i].chosen)),
                 qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral("(%1)").arg(costText(worst[i].cost))), qPrintable(line));
    }

    // A new game starts a new account.
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    QVERIFY(panel->book().decisions().empty());
    QVERIFY(!panel->analysisButton()->isEnabled());
}

void TestAdvisor::analysisWaitsForThePerfectMean()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Chance});
    turnOn(f1);
    // The last turn under rules whose table is not built yet: the game ends
    // before it is, and its mean follows when it is.
    QTemporaryDir cache;
    const EnvGuard table("QUINTOR_RESTGEWINN", cache.filePath("restgewinn.bin").toLocal8Bit());
    setRules(*m_game, 4, 2, 42, 20);
    rollWith(f1, {1, 2, 3, 4});
    f1->ButtonChanceClick(f1->ButtonChance);
    QVERIFY(panel->analysisButton()->isEnabled());
    panel->analysisButton()->click();
    const GameAnalysis* analysis = panel->analysis();
    QVERIFY(analysis->summaryText().contains(QStringLiteral("wird noch berechnet")));
    QTRY_VERIFY_WITH_TIMEOUT(analysis->summary().perfect.has_value(), ReadyTimeoutMs);
    const QuintorRules rules = AdvisorPanel::engineRules(m_game->rules());
    std::array<int32_t, 13> empty{};
    empty.fill(-1);
    double perfect = 0.0;
    QCOMPARE(QuintorTurnValue(&rules, empty.data(), &perfect), QUINTOR_OK);
    QCOMPARE(*analysis->summary().perfect, perfect);
    QVERIFY(analysis->summaryText().contains(QStringLiteral("im Mittel %1 Punkte").arg(pointsText(perfect))));
}

// The analysis is the game's as it ended: showing the sums only at the end
// (which empties the sum fields) or other rules afterwards change nothing.
void TestAdvisor::analysisKeepsTheGameAsItEnded()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Chance});
    turnOn(f1);
    rollWith(f1, {6, 6, 6, 6, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    const QString total = f1->EditSumGesamt->text();
    QVERIFY(!total.isEmpty());
    std::array<int32_t, 13> empty{};
    empty.fill(-1);
    const QuintorRules start = AdvisorPanel::engineRules(m_game->rules());
    double perfect = 0.0;
    QCOMPARE(QuintorTurnValue(&start, empty.data(), &perfect), QUINTOR_OK);

    m_game->rules().ScoreAfterEachMove = false;
    setRules(*m_game, 4, 2, 42, 20);
    QVERIFY(f1->EditSumGesamt->text().isEmpty());
    panel->analysisButton()->click();
    const GameAnalysis* analysis = panel->analysis();
    QVERIFY2(analysis->summaryText().contains(QStringLiteral("Dein Ergebnis: %1 Punkte").arg(total)),
             qPrintable(analysis->summaryText()));
    QVERIFY(analysis->summary().perfect.has_value());
    QCOMPARE(*analysis->summary().perfect, perfect);
    // Opened once more, it shows the same.
    const QString shown = analysis->summaryText();
    panel->analysisButton()->click();
    QCOMPARE(panel->analysis(), analysis);
    QCOMPARE(analysis->summaryText(), shown);
}

// Without the library no table comes: the analysis promises no mean.
void TestAdvisor::analysisWithoutLibraryPromisesNoMean()
{
    engineOf(*m_game).library.path = m_game->home.filePath(QStringLiteral("QuintorDLL.so"));
    TForm1* f1 = m_game->form1();
    f1->ActionRatgeber1->setChecked(true);
    QCOMPARE(engineOf(*m_game).state(), AdvisorEngine::State::Unavailable);
    fillAllBut(f1, {Category::Chance});
    rollWith(f1, {6, 6, 6, 6, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    AdvisorPanel* panel = panelOf(*m_game, f1);
    QVERIFY(panel->analysisButton()->isEnabled());
    panel->analysisButton()->click();
    const QString text = panel->analysis()->summaryText();
    QVERIFY2(text.contains(QStringLiteral("kann der Ratgeber hier nicht angeben")), qPrintable(text));
}

// The analysis opens beside the board when the screen has room, and on the
// screen in any case.
void TestAdvisor::analysisStandsBesideTheBoard()
{
    TForm1* f1 = m_game->form1();
    f1->show();
    QVERIFY(QTest::qWaitForWindowExposed(f1));
    fillAllBut(f1, {Category::Chance});
    turnOn(f1);
    rollWith(f1, {6, 6, 6, 6, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    AdvisorPanel* panel = panelOf(*m_game, f1);
    panel->analysisButton()->click();
    GameAnalysis* analysis = panel->analysis();
    QVERIFY(QTest::qWaitForWindowExposed(analysis));
    const QRect screen = f1->screen()->availableGeometry();
    QCOMPARE(analysis->pos(), ::besideOnScreen(f1->frameGeometry(), analysis->frameGeometry().size(), screen));
    QVERIFY(screen.contains(analysis->frameGeometry()));
}

void TestAdvisor::besideOnScreen_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // On a screen of 1400 by 800 from the origin.
    QTest::newRow("room on the right") << QRect(10, 100, 768, 477) << QSize(500, 350) << QPoint(778, 100);
    QTest::newRow("room on the left only") << QRect(600, 100, 768, 477) << QSize(500, 350) << QPoint(100, 100);
    QTest::newRow("no room: at the screen's right edge")
        << QRect(300, 100, 768, 477) << QSize(500, 350) << QPoint(900, 100);
    QTest::newRow("low anchor: lifted onto the screen")
        << QRect(10, 600, 768, 477) << QSize(500, 350) << QPoint(778, 450);
    QTest::newRow("larger than the screen: its top left stays on it")
        << QRect(10, 100, 768, 477) << QSize(1600, 900) << QPoint(0, 0);
}

void TestAdvisor::besideOnScreen()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(::besideOnScreen(anchor, size, QRect(0, 0, 1400, 800)), expected);
}

void TestAdvisor::flagSurvivesARestart_data()
{
    QTest::addColumn<int>("board");
    QTest::newRow("main board") << 0;
    QTest::newRow("second board") << 1;
}

void TestAdvisor::flagSurvivesARestart()
{
    QFETCH(int, board);
    // The second board writes its values only while it is shown; its frame
    // has no menu, so its key is the way to the item.
    m_game->form1()->ToolButtonSpieler2Click(nullptr);
    TForm1* player = m_game->app->BoardList[std::size_t(board)];
    player->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), player);
    QTest::keyClick(player, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(player->ActionRatgeber1->isChecked());
    m_game->restart();
    {
        QSettings file(SettingsFileName(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Ratgeber/Spieler%1").arg(board + 1)).toString(), QStringLiteral("1"));
        QCOMPARE(file.value(QStringLiteral("Ratgeber/Spieler%1").arg(2 - board)).toString(), QStringLiteral("0"));
    }
    for (int i = 0; i < 2; ++i) {
        TForm1* b = m_game->app->BoardList[std::size_t(i)];
        QCOMPARE(b->ActionRatgeber1->isChecked(), i == board);
        QCOMPARE(panelOf(*m_game, b)->dock()->isHidden(), i != board);
    }
    // Turned off, it stays off.
    m_game->app->BoardList[std::size_t(board)]->ActionRatgeber1->setChecked(false);
    m_game->restart();
    QVERIFY(!m_game->app->BoardList[std::size_t(board)]->ActionRatgeber1->isChecked());
}

void TestAdvisor::damagedFlagReadsOff_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("on");
    QTest::newRow("old file without the key") << QByteArray("[Namen]\nSpieler1=Anna\n[Engine]\nSpieler1=0\n") << false;
    QTest::newRow("a word") << QByteArray("[Ratgeber]\nSpieler1=ja\n") << false;
    QTest::newRow("another number") << QByteArray("[Ratgeber]\nSpieler1=2\n") << false;
    QTest::newRow("empty") << QByteArray("[Ratgeber]\nSpieler1=\n") << false;
    QTest::newRow("on") << QByteArray("[Ratgeber]\nSpieler1=1\n") << true;
}

void TestAdvisor::damagedFlagReadsOff()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, on);
    m_game->stop();
    QFile file(SettingsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    m_game->start();
    QCOMPARE(m_game->form1()->ActionRatgeber1->isChecked(), on);
    QCOMPARE(panelOf(*m_game, m_game->form1())->dock()->isVisible(), on);
}

void TestAdvisor::preparesInTheBackground_data()
{
    QTest::addColumn<QList<QList<int>>>("changes");  // dice and rolls, one after the other
    QTest::addColumn<bool>("quit");
    QTest::newRow("fills in when ready") << QList<QList<int>>() << false;
    QTest::newRow("rules changed while it builds") << QList<QList<int>>{{4, 2}} << false;
    QTest::newRow("rules changed again and again") << QList<QList<int>>{{4, 2}, {5, 3}, {2, 3}, {4, 2}, {3, 2}}
                                                   << false;
    QTest::newRow("quit while it builds") << QList<QList<int>>() << true;
}

void TestAdvisor::preparesInTheBackground()
{
    QFETCH(QList<QList<int>>, changes);
    QFETCH(bool, quit);
    // A rule set never built before, in a folder of its own.
    QTemporaryDir cache;
    const EnvGuard table("QUINTOR_RESTGEWINN", cache.filePath("restgewinn.bin").toLocal8Bit());
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    AdvisorEngine& engine = engineOf(*m_game);
    setRules(*m_game, 6, 4, 84, 50, false);
    QSignalSpy progress(&engine, &AdvisorEngine::progressChanged);

    f1->ActionRatgeber1->setChecked(true);
    // The switch returns at once, with the build still to come.
    QCOMPARE(engine.state(), AdvisorEngine::State::Preparing);
    QVERIFY(!panel->progressBar()->isHidden());
    QVERIFY(panel->statusText().contains(QStringLiteral("wird vorbereitet")));
    if (changes.isEmpty() && !quit)
        shoot(panel->dock(), "advisor-preparing");
    // The game goes on meanwhile.
    rollWith(f1, {1, 2, 3, 4, 5, 6});
    QCOMPARE(f1->game().throwsThisTurn(), 1);
    QVERIFY(panel->choiceLines().isEmpty());

    if (quit) {
        m_game.reset();  // must end the build, not wait for it
        return;
    }
    for (const QList<int>& rules : changes)
        setRules(*m_game, rules[0], rules[1]);
    QTRY_VERIFY_WITH_TIMEOUT(engine.state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
    QVERIFY(panel->progressBar()->isHidden());
    if (changes.isEmpty())
        QVERIFY(progress.count() > 0);
    // The panel filled in by itself, for the rules now in force.
    const Reference ref = reference(*m_game, f1);
    QVERIFY(!panel->choiceLines().isEmpty());
    QCOMPARE(panel->book().options().front().expected, bestOf(ref));
}

// The X server gone, or a logout: Qt calls exit() and no destructor of the
// engine runs, while the build went on in memory the static destructors had
// freed, and crashed.
void TestAdvisor::exitDuringABuildEndsCleanly()
{
    QTemporaryDir cache;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUINTOR_RESTGEWINN", cache.filePath("restgewinn.bin"));
    run.setProcessEnvironment(environment);
    run.start(QString::fromUtf8(EXIT_DURING_BUILD), {QString::fromUtf8(QUINTOR_DLL)});
    QVERIFY(run.waitForFinished(ReadyTimeoutMs + 30000));
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(run.exitCode() == 0, errors.constData());
    // The build stopped before its file: neither a table nor a temporary file.
    QCOMPARE(QDir(cache.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestAdvisor::withoutLibraryTheGameGoesOn_data()
{
    QTest::addColumn<Lay>("lay");
    QTest::addColumn<QByteArray>("content");  // of the library file
    QTest::newRow("missing") << Lay::Nothing << QByteArray();
    QTest::newRow("cut short") << Lay::File << readFile(QString::fromUtf8(QUINTOR_DLL)).left(4096);
    QTest::newRow("not a library") << Lay::File << QByteArray("Quintor");
    QTest::newRow("fifo") << Lay::Fifo << QByteArray();
    QTest::newRow("directory") << Lay::Directory << QByteArray();
}

void TestAdvisor::withoutLibraryTheGameGoesOn()
{
    QFETCH(Lay, lay);
    QFETCH(QByteArray, content);
    const QString path = m_game->home.filePath("QuintorDLL.so");
    layAt(lay, path, content);
    engineOf(*m_game).library.path = path;
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    f1->ActionRatgeber1->setChecked(true);
    QCOMPARE(engineOf(*m_game).state(), AdvisorEngine::State::Unavailable);
    QVERIFY2(panel->statusText().contains(path) && panel->statusText().contains(QStringLiteral("ohne Ratgeber weiter")),
             qPrintable(panel->statusText()));
    rollWith(f1, {1, 2, 3, 4, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    QCOMPARE(f1->EditChance->text(), QStringLiteral("15"));
    QVERIFY(panel->choiceLines().isEmpty());
    QVERIFY(m_game->messages.messages().isEmpty());
}

// The run has one engine library: the file the game's computer player is
// given is the advisor's too, so the two never play from different ones.
void TestAdvisor::gameAndAdvisorAskOneLibrary()
{
    const QString path = m_game->home.filePath("QuintorDLL.so");
    m_game->app->engine->path = path;
    m_game->form1()->ActionRatgeber1->setChecked(true);
    QCOMPARE(engineOf(*m_game).state(), AdvisorEngine::State::Unavailable);
    QCOMPARE(engineOf(*m_game).problem(), "Die Bibliothek " + path + " ist nicht brauchbar: Datei fehlt.");
}

void TestAdvisor::hostileRuleFile_data()
{
    QTest::addColumn<Lay>("lay");
    QTest::addColumn<int>("keep");  // bytes of the whole file laid back
    QTest::newRow("fifo") << Lay::Fifo << 0;
    QTest::newRow("directory") << Lay::Directory << 0;
    QTest::newRow("cut short") << Lay::File << 100;
    QTest::newRow("empty") << Lay::File << 0;
}

void TestAdvisor::hostileRuleFile()
{
    QFETCH(Lay, lay);
    QFETCH(int, keep);
    QTemporaryDir cache;
    const EnvGuard table("QUINTOR_RESTGEWINN", cache.filePath("restgewinn.bin").toLocal8Bit());
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    const QString path = cache.filePath(QStringLiteral("restgewinn-d3-r2-t63-b35-f1.bin"));
    // Other rules first push the table out of the library's memory, then
    // and again after it is written, so that it comes from the file.
    const auto readyFor = [this](int dice, int rolls) {
        setRules(*m_game, dice, rolls);
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(*m_game).state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
    };
    setRules(*m_game, 2, 2);
    turnOn(f1);
    readyFor(3, 2);
    const QByteArray whole = readFile(path);
    QVERIFY(whole.size() > keep);
    readyFor(2, 2);
    layAt(lay, path, whole.left(keep));

    setRules(*m_game, 3, 2);
    QTRY_VERIFY_WITH_TIMEOUT(engineOf(*m_game).state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
    rollWith(f1, {2, 2, 5});
    const Reference ref = reference(*m_game, f1);
    QVERIFY(!panel->choiceLines().isEmpty());
    QCOMPARE(panel->book().options().front().expected, bestOf(ref));
    QVERIFY(m_game->messages.messages().isEmpty());
    // The build's file takes the place of a damaged one or a fifo; a
    // directory it leaves alone.
    if (lay == Lay::Directory) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(readFile(path), whole);
    }
}

void TestAdvisor::toggledOffTheBoardIsAsBefore()
{
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    const QSize size = f1->size();
    const auto places = [f1] {
        QList<QPoint> points;
        for (QWidget* w : std::initializer_list<QWidget*>{f1->ButtonWuerfeln, f1->ButtonBerechne, f1->BitBtn1,
                                                           f1->ButtonChance, f1->EditSumGesamt, f1->ImageBecher[0]})
            points << w->mapTo(f1, QPoint());
        return points;
    };
    const QList<QPoint> before = places();
    QVERIFY(panel->dock()->isHidden());

    turnOn(f1);
    // At the right edge, or below the board on a screen too narrow for that.
    QTRY_VERIFY(f1->width() >= size.width() + panel->width() || f1->height() >= size.height() + panel->height());
    QCOMPARE(places(), before);
    QVERIFY(f1->height() >= size.height());

    f1->ActionRatgeber1->setChecked(false);
    QVERIFY(panel->dock()->isHidden());
    QTRY_COMPARE(f1->size(), size);
    QCOMPARE(places(), before);
}

void TestAdvisor::secondBoardMakesRoom()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpielerComputerClick(nullptr);
    QVERIFY(f2->isVisible());
    const QPoint place = f2->pos();
    f1->ActionRatgeber1->setChecked(true);
    // Never over the grown board, and starting on the screen.
    const QRect screen = f2->screen()->availableGeometry();
    QTRY_VERIFY(f1->frameGeometry().width() > f1->centralWidget()->width() + panelOf(*m_game, f1)->width() / 2
                || f1->frameGeometry().height() > f1->centralWidget()->height() + panelOf(*m_game, f1)->height());
    QTRY_VERIFY(!f2->frameGeometry().intersects(f1->frameGeometry()));
    QVERIFY(screen.contains(f2->pos()));
    QCOMPARE(f2->y(), place.y());
}

void TestAdvisor::computerBoardsGetANote()
{
    TForm1* f1 = m_game->form1();
    TForm2* f2 = m_game->form2();
    f1->ToolButtonSpielerComputerClick(nullptr);
    f2->ActionRatgeber1->setChecked(true);
    AdvisorPanel* panel = panelOf(*m_game, f2);
    QVERIFY(panel->statusText().contains(QStringLiteral("spielt der Computer")));
    QVERIFY(panel->choiceLines().isEmpty());
    // Handed to a person, the board is advised at once, without a roll first.
    f1->ToolButtonSpieler2Click(nullptr);
    QVERIFY2(!panel->statusText().contains(QStringLiteral("spielt der Computer")), qPrintable(panel->statusText()));

    // The demo plays the main board while its dialog is open.
    f1->ActionRatgeber1->setChecked(true);
    QString demoStatus;
    m_game->messages.onModal = [&](QDialog*) {
        f1->ButtonWuerfelnClick(nullptr);
        demoStatus = panelOf(*m_game, f1)->statusText();
        return 0;
    };
    f1->ToolButtonDemoClick(nullptr);
    QVERIFY2(demoStatus.contains(QStringLiteral("spielt der Computer")), qPrintable(demoStatus));
    // The demo's end gives the board back to the person.
    QVERIFY2(!panelOf(*m_game, f1)->statusText().contains(QStringLiteral("spielt der Computer")),
             qPrintable(panelOf(*m_game, f1)->statusText()));
}

void TestAdvisor::proposalIsTheSameWithTheAdvisor_data()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("Pi mal Daumen") << 0;
    QTest::newRow("expected value") << 1;
}

void TestAdvisor::proposalIsTheSameWithTheAdvisor()
{
    QFETCH(int, engine);
    m_game->app->engine->path = QString::fromUtf8(QUINTOR_DLL);
    TForm1* f1 = m_game->form1();
    f1->ComboBoxComputername->setCurrentIndex(engine);
    QStringList lies;
    for (bool on : {false, true}) {
        f1->ActionNochmal1Execute(nullptr);
        if (on)
            turnOn(f1);
        rollWith(f1, {6, 6, 2, 6, 1});
        f1->ButtonBerechneClick(nullptr);
        lies << diceLie(f1);
    }
    QCOMPARE(lies[1], lies[0]);
    QVERIFY(lies[0].contains('t'));
}

void TestAdvisor::stateSurvivesARestart_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("in mid-turn, the roll rated") << false;
    QTest::newRow("the game over, its analysis ready") << true;
}

void TestAdvisor::stateSurvivesARestart()
{
    QFETCH(bool, finish);
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Sixes, Category::FullHouse, Category::Chance});
    turnOn(f1);
    rollWith(f1, {6, 6, 2, 3, 1});
    keepOnTable(f1, {6, 6});
    rollWith(f1, {6, 6, 6, 1, 2});
    f1->categoryClick(Category::Sixes, f1->categoryButton(Category::Sixes));
    rollWith(f1, {2, 2, 3, 3, 3});
    if (finish) {
        // A costly one: the full house thrown away on Chance.
        f1->categoryClick(Category::Chance, f1->categoryButton(Category::Chance));
        rollWith(f1, {2, 2, 3, 3, 3});
        f1->categoryClick(Category::FullHouse, f1->categoryButton(Category::FullHouse));
        QVERIFY(panel->analysisButton()->isEnabled());
        panel->showAnalysis();
    }
    const Shown before = shownBy(panel);
    QCOMPARE(before.decisions.size(), std::size_t(finish ? 4 : 2));
    QVERIFY(!before.cost.isEmpty());
    QCOMPARE(before.lines.isEmpty(), finish);
    const QString summary = finish ? panel->analysis()->summaryText() : QString();
    const QString costliest = finish ? panel->analysis()->costliestText() : QString();
    const QJsonObject saved = m_game->app->advisor->saveState();
    SavedBoard position;
    f1->game().saveInto(position);

    // The app's own resumption is declined: the board is brought back by hand.
    m_game->messages.answers.push_back(MessageService::Answer::No);
    m_game->restart();
    engineOf(*m_game).library.path = QString::fromUtf8(QUINTOR_DLL);
    f1 = m_game->form1();
    panel = panelOf(*m_game, f1);
    QVERIFY(f1->ActionRatgeber1->isChecked());
    // The board as a saved game brings it back, before the advisor.
    changeGame(f1, [&](SavedBoard& state) {
        state.sheet = position.sheet;
        state.turnsPlayed = position.turnsPlayed;
        state.rollsThisTurn = position.rollsThisTurn;
        if (!finish)
            for (int slot = 0; slot < 5; ++slot)
                state.dice[std::size_t(slot)] = {std::array{2, 2, 3, 3, 3}[std::size_t(slot)], DiePlace::Cup};
    });
    QVERIFY(panel->book().decisions().empty());

    QVERIFY(m_game->app->advisor->restoreState(saved));
    // The table is still being read: the saved position stands in meanwhile.
    QCOMPARE(engineOf(*m_game).state(), AdvisorEngine::State::Preparing);
    Shown restored = shownBy(panel);
    restored.status = before.status;
    compareShown(restored, before);
    QTRY_VERIFY_WITH_TIMEOUT(engineOf(*m_game).state() == AdvisorEngine::State::Ready, ReadyTimeoutMs);
    compareShown(shownBy(panel), before);
    QCOMPARE(m_game->app->advisor->saveState(), saved);

    if (finish) {
        panel->showAnalysis();
        QCOMPARE(panel->analysis()->summaryText(), summary);
        QCOMPARE(panel->analysis()->costliestText(), costliest);
    } else {
        // The game goes on rated: the full house entered at once is best.
        QSignalSpy news(panel, &AdvisorPanel::decisionAnnounced);
        f1->categoryClick(Category::FullHouse, f1->categoryButton(Category::FullHouse));
        QCOMPARE(panel->book().decisions().size(), before.decisions.size() + 1);
        QCOMPARE(panel->book().decisions().back().cost, 0.0);
        QCOMPARE(news.count(), 1);
    }
}

void TestAdvisor::damagedStateChangesNothing_data()
{
    QTest::addColumn<QString>("path");  // in the advisors' state
    QTest::addColumn<QJsonValue>("value");  // undefined: the key taken away
    QTest::addColumn<bool>("accepted");

    const QJsonValue gone(QJsonValue::Undefined);
    const QJsonObject empty;
    QTest::newRow("as saved") << QString() << QJsonValue(QJsonValue::Undefined) << true;
    QTest::newRow("no boards") << "boards" << gone << false;
    QTest::newRow("boards not a list") << "boards" << QJsonValue("beide") << false;
    QTest::newRow("a board too few") << "boards/1" << gone << false;
    QTest::newRow("a board too many") << "boards" << QJsonValue(copies(empty, 3)) << false;
    QTest::newRow("a board not an object") << "boards/1" << QJsonValue(1) << false;
    // All or nothing: the first board stays as it is too.
    QTest::newRow("the second board's book damaged") << "boards/1/book/decisions" << QJsonValue(5) << false;
    QTest::newRow("the second board tells of a decision it has not")
        << "boards/1/told" << QJsonValue("decision") << false;
    QTest::newRow("no book") << "boards/0/book" << gone << false;
    QTest::newRow("book not an object") << "boards/0/book" << QJsonValue(QJsonArray()) << false;
    QTest::newRow("a decision's turn out of range") << "boards/0/book/decisions/0/turn" << QJsonValue(99) << false;
    QTest::newRow("told unknown") << "boards/0/told" << QJsonValue("alles") << false;
    QTest::newRow("told missing") << "boards/0/told" << gone << false;
    QTest::newRow("rules missing") << "boards/0/rules" << gone << false;
    QTest::newRow("seven dice") << "boards/0/rules/diceCount" << QJsonValue(7) << false;
    QTest::newRow("eleven rolls") << "boards/0/rules/rollsPerTurn" << QJsonValue(11) << false;
    QTest::newRow("bonus threshold 0") << "boards/0/rules/bonusThreshold" << QJsonValue(0) << false;
    QTest::newRow("bonus beyond the library's") << "boards/0/rules/bonusPoints" << QJsonValue(10001) << false;
    QTest::newRow("full house flag a number") << "boards/0/rules/fiveEqualIsFullHouse" << QJsonValue(1) << false;
    QTest::newRow("analysis not an object") << "boards/0/analysis" << QJsonValue("ja") << false;
    QTest::newRow("total negative") << "boards/0/analysis/total" << QJsonValue(-1) << false;
    QTest::newRow("total a fraction") << "boards/0/analysis/total" << QJsonValue(250.5) << false;
    QTest::newRow("no dice") << "boards/0/analysis/diceCount" << QJsonValue(0) << false;
    QTest::newRow("the game's rules missing") << "boards/0/analysis/rules" << gone << false;
    QTest::newRow("perfect mean infinite")
        << "boards/0/analysis/perfect" << QJsonValue(std::numeric_limits<double>::infinity()) << false;
    QTest::newRow("perfect mean as text") << "boards/0/analysis/perfect" << QJsonValue("245,9") << false;
}

void TestAdvisor::damagedStateChangesNothing()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(bool, accepted);
    TForm1* f1 = m_game->form1();
    AdvisorPanel* panel = panelOf(*m_game, f1);
    fillAllBut(f1, {Category::Chance});
    turnOn(f1);
    rollWith(f1, {6, 6, 6, 6, 5});
    f1->ButtonChanceClick(f1->ButtonChance);
    QVERIFY(panel->analysisButton()->isEnabled());
    const QJsonObject saved =
        path.isEmpty() ? m_game->app->advisor->saveState() : withValueAt(m_game->app->advisor->saveState(), path, value);
    // A new game, and its first roll rated.
    f1->ButtonWuerfelnClick(f1->ButtonWuerfeln);
    rollWith(f1, {1, 2, 3, 4, 6});
    QVERIFY(!panel->choiceLines().isEmpty());
    const Shown before = shownBy(panel);

    QCOMPARE(m_game->app->advisor->restoreState(saved), accepted);
    if (path.startsWith(QStringLiteral("boards/0/")))
        QVERIFY(!panel->restoreState(saved[QStringLiteral("boards")][0].toObject()));
    if (accepted) {
        QCOMPARE(panel->book().decisions().size(), std::size_t(1));
        QVERIFY(panel->analysisButton()->isEnabled());
    } else {
        compareShown(shownBy(panel), before);
    }
}

QTEST_MAIN(TestAdvisor)
#include "tst_advisor.moc"
