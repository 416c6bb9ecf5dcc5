// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorPanel.h"
#include "advisor/AdvisorTexts.h"
#include "advisor/Advisors.h"
#include "app/Application.h"
#include "board/MainForm1.h"
#include "board/RuleTexts.h"
#include "computer/DlgDemo.h"
#include "computer/MainForm2.h"
#include "core/OptionLists.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "info/About.h"
#include "platform/Language.h"
#include "platform/Widgets.h"
#include "setup/DlgOptions.h"
#include "stats/StatisticsWindow.h"
#include "support/TestApp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QLayout>
#include <QTextDocument>

namespace {

QString withoutAccessKeys(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
        QLatin1Char('\x01'), QLatin1Char('&'));
}

// Where each text-bearing control of `root` draws its text, against the room
// the text takes in the control's font: every control whose text is cut.
QStringList clippedTexts(const QWidget* root)
{
    QStringList clipped;
    const auto report = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            clipped << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                           .arg(need)
                           .arg(room);
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const QRect inside = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            if (label->wordWrap()) {
                report(w, label->text(), label->heightForWidth(label->width()), label->height());
                continue;
            }
            int width = 0;
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
                QTextDocument doc;
                doc.setDefaultFont(label->font());
                doc.setDocumentMargin(0);
                doc.setHtml(label->text());
                width = int(std::ceil(doc.idealWidth()));
            } else {
                const QString shown = label->buddy() ? withoutAccessKeys(label->text()) : label->text();
                for (const QString& line : shown.split(QLatin1Char('\n')))
                    width = std::max(width, fm.horizontalAdvance(line));
            }
            report(w, label->text(), width, inside.width());
        } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
            report(w, check->text(), check->sizeHint().width(), check->width());
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            report(w, radio->text(), radio->sizeHint().width(), radio->width());
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            report(w, button->text(), fm.horizontalAdvance(withoutAccessKeys(button->text())) + icon, inside.width());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                report(w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)), field.width());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (!edit->isReadOnly() || edit->text().isEmpty())
                continue;  // what a person types scrolls
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            report(w, edit->text(), fm.horizontalAdvance(edit->text()), inside.width() - 4);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            report(w, group->title(), fm.horizontalAdvance(withoutAccessKeys(group->title())) + 12, group->width());
        }
    }
    return clipped;
}

// A board with the longest texts its controls show in a game.
void fillBoardWithLongTexts(TForm1* board)
{
    for (Category c : kAllCategories)
        board->categoryField(c)->setText(QStringLiteral("50"));
    for (QLineEdit* sum : {board->EditSum1, board->EditBonus, board->EditSumLinks, board->EditSum2,
                           board->EditSumLinks2, board->EditSumGesamt})
        sum->setText(QStringLiteral("1575"));
}

QList<QRect> boardFrames(TestApp& game)
{
    QList<QRect> frames;
    for (TForm1* board : game.app->BoardList)
        if (board->isVisible())
            frames << board->frameGeometry();
    return frames;
}

// The boards' frames once they keep still for ten rounds of events: a window
// grows by its panel at once, and the row is arranged anew a round after
// each resize.
QList<QRect> settledFrames(TestApp& game)
{
    QList<QRect> frames = boardFrames(game);
    const QDeadlineTimer deadline(5000);
    for (int still = 0; still < 10 && !deadline.hasExpired();) {
        QTest::qWait(10);
        const QList<QRect> now = boardFrames(game);
        still = now == frames ? still + 1 : 0;
        frames = now;
    }
    return frames;
}

} // namespace

// What a player sees: Qt's texts in the game's language, every text whole in
// Debian's default font on the screen the test runs on, the boards and their
// advisor panels side by side on a 1280x800 screen, the look of the button
// that Enter presses.
class TestAppearance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup()
    {
        m_game.reset();
        useLanguage(*qApp, QStringLiteral("de"));
    }

    void qtTextsAreGermanOnAnEnglishDesktop();
    void commandLineHelpSpeaksTheGamesLanguage_data();
    void commandLineHelpSpeaksTheGamesLanguage();
    void dialogTitlesAreTheGamesOwn();
    void enterPressesTheButtonDrawnAsDefault();
    void boardTextsFit_data();
    void boardTextsFit();
    void dialogTextsFit_data();
    void dialogTextsFit();
    void advisorLinesFit_data();
    void advisorLinesFit();
    void rowOfWindows_data();
    void rowOfWindows();
    void boardsAndPanelsStayWholeOnTheScreen_data();
    void boardsAndPanelsStayWholeOnTheScreen();

private:
    // The game anew in that language.
    void startIn(const QString& language)
    {
        m_game.reset();
        QVERIFY(useLanguage(*qApp, language));
        m_game = std::make_unique<TestApp>();
    }

    std::unique_ptr<TestApp> m_game;
};

void TestAppearance::initTestCase()
{
    // The font every check below is about.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    qInfo("screen %dx%d, font %d px", QApplication::primaryScreen()->availableGeometry().width(),
          QApplication::primaryScreen()->availableGeometry().height(), QFontInfo(QApplication::font()).pixelSize());
    QVERIFY(useLanguage(*qApp, QStringLiteral("de")));
}

void TestAppearance::qtTextsAreGermanOnAnEnglishDesktop()
{
    QCOMPARE(qgetenv("LANGUAGE"), QByteArray("en"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quintor"), QStringLiteral("Frage"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText), QStringLiteral("Strg+N"));
    // The menus show the keys the same way.
    QVERIFY(m_game->form1()->MenuSpiel->actions().size() > 0);
    QCOMPARE(m_game->form1()->Neu1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+N"));
}

void TestAppearance::commandLineHelpSpeaksTheGamesLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("foreign");
    const QStringList german{"Aufruf:", "Optionen:", "Startet, lädt", "Quintor, ein Würfelspiel."};
    const QStringList english{"Usage:", "Options:", "Displays", "Quintor, a dice game."};
    QTest::newRow("LANGUAGE=de on an English desktop") << "de" << QStringList{} << german << english;
    QTest::newRow("--lang de on an English desktop") << "en" << QStringList{"--lang", "de"} << german << english;
    QTest::newRow("LANGUAGE=en") << "en" << QStringList{} << english << german;
}

void TestAppearance::commandLineHelpSpeaksTheGamesLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, foreign);
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DISPLAY"));
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUINTOR_EXE), arguments << QStringLiteral("--help"));
    QVERIFY(game.waitForFinished(20000));
    QCOMPARE(game.exitCode(), 0);
    const QString help = QString::fromUtf8(game.readAllStandardOutput());
    for (const QString& text : expected)
        QVERIFY2(help.contains(text), qPrintable(help));
    for (const QString& text : foreign)
        QVERIFY2(!help.contains(text), qPrintable(help));
}

void TestAppearance::dialogTitlesAreTheGamesOwn()
{
    describeGame();
    describeGameWindows();
    // With no display name of the application, Qt appends nothing to a title.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    AppContext& app = *m_game->app;
    const QList<std::pair<QWidget*, QString>> titles{
        {app.InputsDlg, QStringLiteral("Quintor Vorgaben")},
        {app.HighForm, QStringLiteral("Highscore")},
    };
    for (const auto& [window, title] : titles) {
        QCOMPARE(window->windowTitle(), title);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowHandle()->title(), title);
        window->hide();
    }
}

void TestAppearance::enterPressesTheButtonDrawnAsDefault()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    f1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f1));
    QVERIFY(f1->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus is drawn from the start

    f1->EditName->setFocus();
    QTRY_VERIFY(f1->ButtonWuerfeln->isDefault());
    // Dice the proposal keeps some of: a hand it would fill at once ends the turn.
    int slot = 0;
    for (int face : {1, 2, 2, 5, 6})
        f1->RollTable.set(f1->TurnsPlayed, f1->RollsThisTurn, slot++, face);
    QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
    // The roll put the focus on the proposal button: it is what Enter presses
    // now, and what looks like it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ButtonBerechne));
    QVERIFY(f1->ButtonBerechne->isDefault());
    QVERIFY(!f1->ButtonWuerfeln->isDefault());
    QTest::keyClick(f1, Qt::Key_Return);
    QCOMPARE(f1->RollsThisTurn, 1);  // proposed, not thrown

    f1->Button3erPasch->setFocus();
    QVERIFY(f1->Button3erPasch->isDefault());
    QVERIFY(!f1->ButtonBerechne->isDefault());
    f1->EditName->setFocus();
    QVERIFY(f1->ButtonWuerfeln->isDefault());
    QTest::keyClick(f1->EditName, Qt::Key_Return);
    QCOMPARE(f1->RollsThisTurn, 2);
    int defaults = 0;
    for (const QPushButton* button : f1->centralWidget()->findChildren<QPushButton*>())
        defaults += button->isDefault() ? 1 : 0;
    QCOMPARE(defaults, 1);
}

void TestAppearance::boardTextsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("dice");
    for (const char* language : {"de", "en"})
        for (int dice = 1; dice <= 6; ++dice)
            QTest::addRow("%s, %d dice", language, dice) << QString::fromLatin1(language) << dice;
}

void TestAppearance::boardTextsFit()
{
    QFETCH(QString, language);
    QFETCH(int, dice);
    startIn(language);
    m_game->rules().DiceCount = dice;
    for (TForm1* board : m_game->app->BoardList) {
        board->applyRules(board->ComboBoxComputername->currentIndex());
        board->show();
        fillBoardWithLongTexts(board);
        // A category the dice would score shows in bold.
        for (Category c : kAllCategories) {
            QFont bold = board->categoryButton(c)->font();
            bold.setBold(true);
            board->categoryButton(c)->setFont(bold);
        }
        QStringList clipped = clippedTexts(board);
        // Every entry the computer can announce.
        for (Category c : kAllCategories) {
            board->LabelEintrag->setText(TForm1::tr("Eintrag bei %1").arg(RuleTexts::label(c)));
            clipped << clippedTexts(board);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(board->objectName() + ": " + clipped.join(QStringLiteral("; "))));
        // Nothing lies over the entry line: the proposal button stands below it.
        QVERIFY(board->LabelEintrag->geometry().bottom() < board->ButtonBerechne->geometry().top());
    }
    // The second board's speed control.
    TForm2* f2 = m_game->form2();
    f2->LabelSpeed->show();
    QVERIFY2(clippedTexts(f2).isEmpty(), qPrintable(clippedTexts(f2).join(QStringLiteral("; "))));
}

void TestAppearance::dialogTextsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("en") << "en";
}

void TestAppearance::dialogTextsFit()
{
    QFETCH(QString, language);
    startIn(language);
    AppContext& app = *m_game->app;
    app.StatistikWindow->showFor(QStringLiteral("Anna"), RuleSet{});
    const QList<QWidget*> dialogs{app.InputsDlg, app.FormDemo,  app.HighForm,
                                  app.EnterNameForm, app.AboutBox, app.StatistikWindow};
    for (QWidget* dialog : dialogs) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QStringList clipped = clippedTexts(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(dialog->objectName() + ": " + clipped.join(QStringLiteral("; "))));
        dialog->hide();
    }
}

void TestAppearance::advisorLinesFit_data()
{
    dialogTextsFit_data();
}

void TestAppearance::advisorLinesFit()
{
    QFETCH(QString, language);
    startIn(language);
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    f1->ActionRatgeber1->setChecked(true);
    AdvisorPanel* panel = m_game->app->advisor->panel(f1);
    QVERIFY(panel->dock()->isVisible());
    const QList<QLabel*> lines = panel->findChildren<QLabel*>(QStringLiteral("AdvisorChoice"));
    QVERIFY(!lines.isEmpty());
    QLabel* line = lines.first();
    // Shown as after a throw: a line not shown is one of no height.
    line->setMaximumHeight(QWIDGETSIZE_MAX);
    panel->layout()->activate();
    // The longest lines any rules give, as the marked line draws them.
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    for (int dice = 1; dice <= 6; ++dice) {
        QStringList texts{
            optionLine({AdvisorOption::Kind::Keep, std::vector<int>(std::size_t(dice), 6), -1, 388.8}, dice)};
        for (int category = 0; category < 13; ++category)
            texts << optionLine({AdvisorOption::Kind::Fill, {}, category, 388.8}, dice);
        for (const QString& text : texts) {
            line->setText(QStringLiteral("▶ ") + text);
            const QStringList clipped = clippedTexts(panel);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
    }
}

namespace {

// A board of 480x480 at (x, 100) with a panel of 330x280.
RowWindow boardAt(int x, bool panel)
{
    return {QRect(x, 100, 480, 480), QSize(480, 480), QSize(810, 480), QSize(480, 760), panel};
}

} // namespace

void TestAppearance::rowOfWindows_data()
{
    QTest::addColumn<QList<RowWindow>>("windows");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::addColumn<QList<bool>>("below");
    QTest::newRow("one board, panel beside: stays")
        << QList<RowWindow>{boardAt(40, true)} << QSize(1280, 800) << QList<QPoint>{{40, 100}} << QList<bool>{false};
    QTest::newRow("two boards, one panel beside: the second moves right")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, false)} << QSize(1400, 800)
        << QList<QPoint>{{40, 100}, {850, 100}} << QList<bool>{false, false};
    QTest::newRow("too narrow for both beside: the last panel goes below, lifted onto the screen")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, true)} << QSize(1400, 800)
        << QList<QPoint>{{40, 100}, {850, 40}} << QList<bool>{false, true};
    QTest::newRow("too narrow for one beside: below")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, false)} << QSize(1280, 800)
        << QList<QPoint>{{40, 40}, {520, 100}} << QList<bool>{true, false};
    QTest::newRow("too low for anything: what reaches past the edges is least with both below")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, true)} << QSize(1024, 640)
        << QList<QPoint>{{40, 0}, {520, 0}} << QList<bool>{true, true};
    QTest::newRow("too narrow for the row: no window over another, the row past the right edge")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, true)} << QSize(900, 640)
        << QList<QPoint>{{0, 0}, {480, 0}} << QList<bool>{true, true};
}

void TestAppearance::rowOfWindows()
{
    QFETCH(QList<RowWindow>, windows);
    QFETCH(QSize, screen);
    QFETCH(QList<QPoint>, places);
    QFETCH(QList<bool>, below);
    const std::vector<RowPlace> row = arrangeRow({windows.begin(), windows.end()}, QRect(QPoint(0, 0), screen));
    QCOMPARE(qsizetype(row.size()), places.size());
    for (qsizetype i = 0; i < places.size(); ++i) {
        QCOMPARE(row[std::size_t(i)].at, places[i]);
        QCOMPARE(row[std::size_t(i)].panelBelow, below[i]);
    }
}

void TestAppearance::boardsAndPanelsStayWholeOnTheScreen_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("advisors");  // boards whose advisor is turned on, in this order
    for (const char* mode : {"one player", "against the computer", "two players"}) {
        QTest::addRow("%s, no advisor", mode) << mode << QList<int>{};
        QTest::addRow("%s, advisor on board 1", mode) << mode << QList<int>{0};
        if (QByteArray(mode) != "one player") {
            QTest::addRow("%s, advisor on board 2", mode) << mode << QList<int>{1};
            QTest::addRow("%s, both, board 1 first", mode) << mode << QList<int>{0, 1};
            QTest::addRow("%s, both, board 2 first", mode) << mode << QList<int>{1, 0};
        }
    }
}

void TestAppearance::boardsAndPanelsStayWholeOnTheScreen()
{
    QFETCH(QString, mode);
    QFETCH(QList<int>, advisors);
    TForm1* f1 = m_game->form1();
    if (mode == "one player")
        f1->ToolButtonSpieler1Click(nullptr);
    else if (mode == "two players")
        f1->ToolButtonSpieler2Click(nullptr);
    else
        f1->ToolButtonSpielerComputerClick(nullptr);
    // As a player would, each panel is opened on a row that has settled.
    for (int board : advisors) {
        m_game->app->BoardList[std::size_t(board)]->ActionRatgeber1->setChecked(true);
        settledFrames(*m_game);
    }
    const QRect screen = f1->screen()->availableGeometry();
    const QList<QRect> frames = settledFrames(*m_game);
    QCOMPARE(frames.size(), mode == "one player" ? 1 : 2);
    // A screen of 1280x800 holds every board and panel whole. A smaller one
    // (a scale of 1.25 leaves 1024x640) lets the row reach past its edge.
    const bool roomy = screen.width() >= 1280 && screen.height() >= 800;
    for (const QRect& frame : frames)
        QVERIFY2(roomy ? screen.contains(frame) : screen.contains(frame.topLeft()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 off the screen")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
    if (frames.size() == 2)
        QVERIFY2(!frames[0].intersects(frames[1]), "one board covers the other");
    // Each panel shown lies in its board's window, whole.
    for (int board : advisors) {
        TForm1* b = m_game->app->BoardList[std::size_t(board)];
        const QDockWidget* dock = m_game->app->advisor->panel(b)->dock();
        if (!b->isVisible())
            continue;
        QVERIFY(dock->isVisible());
        QVERIFY(b->rect().contains(dock->geometry()));
        QVERIFY(!dock->geometry().intersects(b->centralWidget()->geometry()));
    }
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
