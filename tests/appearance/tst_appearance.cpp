// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorPanel.h"
#include "advisor/AdvisorTexts.h"
#include "advisor/Advisors.h"
#include "app/Application.h"
#include "board/MainForm1.h"
#include "game/RuleTexts.h"
#include "computer/DlgDemo.h"
#include "computer/MainForm2.h"
#include "core/OptionLists.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "info/About.h"
#include "platform/GameStyle.h"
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
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTest>
#include <QLayout>
#include <QTextDocument>

#include <cmath>

namespace {

// Doubled ampersands are parked as \x01 while the single ones are removed, then come back as one:
// "&Ja" gives "Ja" and "A && B" gives "A & B". Removing first would lose the literal ampersand as
// well.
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
    // An exact fit passes, since only a need greater than the room is recorded. Callers join the
    // returned lines into the failure message, so one run names every cut text found.
    const auto report = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            clipped << QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                           .arg(need)
                           .arg(room);
    };
    // The search goes through all depths of children but leaves out `root` itself.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // Visibility is asked relative to `root`, so controls hidden on purpose are skipped even
        // though `root` need not be on screen itself.
        if (!w->isVisibleTo(root))
            continue;
        // The metrics come from the control's own font, so a caption a test has made bold is
        // measured in bold.
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // A label's margin is not part of its contents margins, so it has to be taken off
            // separately to get the width left for text.
            const QRect inside = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            // Wrapped text adapts to the width by taking more lines, so what can be cut is its
            // height. The whole label height is compared, because heightForWidth() includes the
            // margins too.
            if (label->wordWrap()) {
                report(w, label->text(), label->heightForWidth(label->width()), label->height());
                continue;
            }
            int width = 0;
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
                // Plain font metrics would count the tags of rich text as characters, so a
                // document lays it out. Its margin is set to 0, as the default one would add to
                // the width, and the fractional width is rounded up so that it is not understated.
                QTextDocument doc;
                doc.setDefaultFont(label->font());
                doc.setDocumentMargin(0);
                doc.setHtml(label->text());
                width = int(std::ceil(doc.idealWidth()));
            } else {
                // QLabel treats an ampersand as an access key only when it has a buddy; without
                // one the character is drawn and has to be counted.
                const QString shown = label->buddy() ? withoutAccessKeys(label->text()) : label->text();
                // Lines stand below each other, so the widest decides the width needed.
                for (const QString& line : shown.split(QLatin1Char('\n')))
                    width = std::max(width, fm.horizontalAdvance(line));
            }
            report(w, label->text(), width, inside.width());
        } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
            // The size hint covers the indicator, the gap and the text together, so it is compared
            // with the full width of the control. Radio buttons are handled the same way.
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
            // An icon takes its width plus a gap of 4 px from the caption's room. inkRegions()
            // reckons with the same gap when it locates the caption, so the two have to change
            // together.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            report(w, button->text(), fm.horizontalAdvance(withoutAccessKeys(button->text())) + icon, inside.width());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            // Each entry is measured, not just the current one, since any of them can be chosen
            // and must then fit the field beside the arrow.
            for (int i = 0; i < combo->count(); ++i)
                report(w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)), field.width());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (!edit->isReadOnly() || edit->text().isEmpty())
                continue;  // what a person types scrolls
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            // QLineEdit keeps 2 px free on either side of its text inside the contents rectangle,
            // hence 4 px less room.
            report(w, edit->text(), fm.horizontalAdvance(edit->text()), inside.width() - 4);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            // The title is allowed 12 px beyond its own width for the frame around it, and is
            // measured against the full width of the box.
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
    // Hidden boards are left out, so the length of the list also tells how many boards are on
    // screen. The frames include the window manager's decoration, which plain geometry would miss
    // when checking for overlap.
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
    // Each round waits 10 ms, so a row counts as settled after at least 100 ms without change. One
    // change in position, size or number of boards sets the count back to 0. After 5 s the last
    // frames seen are returned even if they still move.
    const QDeadlineTimer deadline(5000);
    for (int still = 0; still < 10 && !deadline.hasExpired();) {
        QTest::qWait(10);
        const QList<QRect> now = boardFrames(game);
        still = now == frames ? still + 1 : 0;
        frames = now;
    }
    return frames;
}


// A text or a mark as drawn: in a region of a window's picture, the most
// frequent colour is the background and the pixel that stands out most from
// it the ink. Antialiased edges only lower the figure; a stem of a letter
// or a tick line reaches the ink's full colour.
struct Ink {
    // A ratio of 0 means that no pixel was sampled; a region of one colour gives 1, with ink and
    // background the same.
    QColor background;
    QColor ink;
    double ratio = 0;
};

Ink inkIn(const QImage& picture, const QRect& region)
{
    QHash<QRgb, int> counts;
    // The region in the picture's pixels, which a scale multiplies.
    const qreal scale = picture.devicePixelRatio();
    // The rectangle is rounded outwards, so pixels it covers partly are included. At a scale of
    // 1.25 a region at (10, 10) of 20x10 becomes (12.5, 12.5) of 25x12.5, and then (12, 12) of
    // 26x13. Clipping to the picture keeps pixel() within its bounds.
    const QRect inside = QRectF(QPointF(region.topLeft()) * scale, QSizeF(region.size()) * scale)
                             .toAlignedRect()
                             .intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000];
    Ink ink;
    if (counts.isEmpty())
        return ink;
    // Any key will do as a start, because a more frequent colour replaces it. On a tie the one met
    // first stays, and the order of a QHash is not fixed.
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    ink.background = QColor(background);
    ink.ink = ink.background;
    ink.ratio = 1;
    // The search runs over distinct colours and ignores how often they occur, so a single pixel of
    // full ink is enough. Starting from 1 with a strict comparison leaves the ink equal to the
    // background when nothing stands out.
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (const double ratio = contrastRatio(QColor(it.key()), ink.background); ratio > ink.ratio) {
            ink.ratio = ratio;
            ink.ink = QColor(it.key());
        }
    return ink;
}

// Where each enabled control of `window` draws its text (or a slider its
// ticks), in the window's coordinates; disabled controls count as inactive
// and need no contrast.
QList<std::pair<QString, QRect>> inkRegions(QWidget* window)
{
    QList<std::pair<QString, QRect>> regions;
    // Regions are mapped from the control to the window because they are later looked up in a
    // picture of the whole window. Empty rectangles are dropped, as they hold no pixels to judge.
    const auto add = [&](const QWidget* w, const QString& what, const QRect& local) {
        if (!local.isEmpty())
            regions.append({QStringLiteral("%1 %2 \"%3\"")
                                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), what),
                            QRect(w->mapTo(window, local.topLeft()), local.size())});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        QStyle* style = w->style();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A label of nothing but blanks draws no ink and would be reported as unreadable, so
            // the text is trimmed before the test.
            if (!label->text().trimmed().isEmpty() && label->pixmap().isNull())
                add(w, label->text(), label->contentsRect());
        } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(check);
            // The contents rectangle leaves out the indicator; otherwise the dark outline of the
            // box could pass for the ink of a faint text.
            add(w, check->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, check));
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            add(w, radio->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            // The caption alone: icon and caption stand centred side by side.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int text = button->fontMetrics().horizontalAdvance(withoutAccessKeys(button->text()));
            // Icon and caption are centred as one block, and the caption starts after the icon's
            // share. With contents from x = 0 to 99, the centre is 49; an icon share of 20 and a
            // text of 40 give 49 - 30 + 20 = 39. Without the offset the icon's colours could be
            // taken for the caption's.
            const int left = contents.center().x() - (icon + text) / 2 + icon;
            // A caption wider than the button would reach over the frame, so the region is cut
            // back to the contents.
            add(w, button->text(), QRect(left, contents.top(), text, contents.height()).intersected(contents));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            // An empty field has no ink to find. Unlike in clippedTexts(), editable fields count
            // here, since typed text has to be readable too.
            if (edit->text().isEmpty())
                continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            add(w, edit->text(), style->subElementRect(QStyle::SE_LineEditContents, &option, edit));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            add(w, combo->currentText(),
                style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo));
        } else if (auto* slider = qobject_cast<QSlider*>(w)) {
            // The strip examined lies below a horizontal handle, so a slider with its ticks
            // elsewhere, or with none, has nothing there to measure.
            if (slider->tickPosition() != QSlider::TicksBelow || slider->orientation() != Qt::Horizontal)
                continue;
            // Below the handle, where only the ticks are drawn.
            QStyleOptionSlider option;
            // initFrom() copies just the state common to all widgets. Range, position, orientation
            // and ticks have to be set by hand, or the style would compute the handle's rectangle
            // for a different slider.
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.tickPosition = slider->tickPosition();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.subControls = QStyle::SC_All;
            const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
            // Both corner points belong to the rectangle: with the handle's bottom at 15 and a
            // height of 24, it covers rows 16 to 23. If the handle reaches the lower edge, the
            // rectangle is empty and add() drops it.
            add(w, QStringLiteral("ticks"),
                QRect(QPoint(0, handle.bottom() + 1), QPoint(slider->width() - 1, slider->height() - 1)));
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            // The item's rectangle is drawn in by 4 px at the sides and 2 px above and below, so
            // that lines along its edges are not measured as ink.
            for (QAction* action : bar->actions())
                add(w, action->text(), bar->actionGeometry(action).adjusted(4, 2, -4, -2));
        }
    }
    return regions;
}

// The colours of a dark desktop, as its palette hands them to Qt.
QPalette darkPalette(QColor window, QColor text, QColor base, QColor button, QColor highlight)
{
    // This constructor derives the remaining roles, such as the light and dark shades of frames,
    // from the button and window colours. The calls below then replace the roles a desktop sets
    // itself.
    QPalette palette(button, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, text.darker(150));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    // setColor() without a group writes all groups, so the disabled colours have to be set after
    // the general ones. darker(170) divides the brightness by 1.7: white, 255, becomes a grey of
    // 150.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, text.darker(170));
    return palette;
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
    // Qt Test calls init() and cleanup() around each data row, not just each test function, so no
    // row sees the state of the one before.
    void init() { m_game = std::make_unique<TestApp>(); }
    // Runs after failed rows too. The game is destroyed before the language changes, and German is
    // restored so that the next init() starts from the same language whatever the last row used.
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
    void textsAndTicksStandOut_data();
    void textsAndTicksStandOut();

private:
    // The game anew in that language.
    void startIn(const QString& language)
    {
        // The game from init() is destroyed first and the new one is built after the switch, so
        // its windows are constructed under the new language. Pointers to forms fetched before
        // this call are no longer valid afterwards.
        m_game.reset();
        QVERIFY(useLanguage(*qApp, language));
        m_game = std::make_unique<TestApp>();
    }

    // Owns the game under test. Forms, panels and the context are reached through it, and tests
    // that replace it fetch their pointers only afterwards.
    std::unique_ptr<TestApp> m_game;
};

void TestAppearance::initTestCase()
{
    // The style is set before the font is examined, and before init() builds the first game.
    useGameStyle();
    // The font every check below is about.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    qInfo("screen %dx%d, font %d px", QApplication::primaryScreen()->availableGeometry().width(),
          QApplication::primaryScreen()->availableGeometry().height(), QFontInfo(QApplication::font()).pixelSize());
    // init() does not choose a language itself, so the first game relies on this call; later ones
    // rely on cleanup().
    QVERIFY(useLanguage(*qApp, QStringLiteral("de")));
}

void TestAppearance::qtTextsAreGermanOnAnEnglishDesktop()
{
    // A precondition from the environment the test is started in: with an English desktop, the
    // German texts below can come only from the game's own choice of language.
    QCOMPARE(qgetenv("LANGUAGE"), QByteArray("en"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quintor"), QStringLiteral("Frage"),
                    QMessageBox::Yes | QMessageBox::No);
    // The box is never shown; its standard buttons already carry their translated texts, access
    // keys included, once it is constructed.
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    // NativeText is the translated form. The portable form would read "Ctrl+N" in any language and
    // prove nothing.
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
    // Each row demands every text of one list and forbids every text of the other, so help that
    // mixes the two languages fails.
    const QStringList german{"Aufruf:", "Optionen:", "Startet, lädt", "Quintor, ein Würfelspiel."};
    const QStringList english{"Usage:", "Options:", "Displays", "Quintor, a dice game."};
    QTest::newRow("LANGUAGE=de on an English desktop") << "de" << QStringList{} << german << english;
    // Here the environment asks for English and the option for German: the option has to win.
    QTest::newRow("--lang de on an English desktop") << "en" << QStringList{"--lang", "de"} << german << english;
    QTest::newRow("LANGUAGE=en") << "en" << QStringList{} << english << german;
}

void TestAppearance::commandLineHelpSpeaksTheGamesLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, foreign);
    // The program runs as a process of its own, so that it picks its language from the environment
    // and arguments of the row, not from what this test has already set up.
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    // LC_ALL outranks LANG, so this is the locale in effect. Its UTF-8 encoding matches the
    // decoding of the output below, which the umlauts in the expected texts need.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Without DISPLAY there is no X server to connect to, and the help still has to be printed
    // with exit code 0.
    env.remove(QStringLiteral("DISPLAY"));
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(QUINTOR_EXE), arguments << QStringLiteral("--help"));
    // This fails after 20 s, and also when the program could not be started at all.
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
        // The native window exists only once the widget has been shown. Its title is the one
        // handed to the window system, so it is compared in addition to the widget's own.
        QCOMPARE(window->windowHandle()->title(), title);
        window->hide();
    }
}

void TestAppearance::enterPressesTheButtonDrawnAsDefault()
{
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    f1->activateWindow();
    // Focus belongs to the active window. Without this wait, focusWidget() could be null and the
    // checks below would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(f1));
    QVERIFY(f1->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus is drawn from the start

    f1->EditName->setFocus();
    QTRY_VERIFY(f1->ButtonWuerfeln->isDefault());
    // Dice the proposal keeps some of: a hand it would fill at once ends the turn.
    int slot = 0;
    // The count of throws already made serves as the index of the throw to come, so the faces are
    // set for slots 0 to 4 before the button is clicked.
    for (int face : {1, 2, 2, 5, 6})
        setRoll(f1, f1->game().turnsPlayed(), f1->game().throwsThisTurn(), slot++, face);
    QTest::mouseClick(f1->ButtonWuerfeln, Qt::LeftButton);
    // The roll put the focus on the proposal button: it is what Enter presses
    // now, and what looks like it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f1->ButtonBerechne));
    QVERIFY(f1->ButtonBerechne->isDefault());
    QVERIFY(!f1->ButtonWuerfeln->isDefault());
    QTest::keyClick(f1, Qt::Key_Return);
    // The count stays at the 1 from the click, which shows that Enter did not press the throw
    // button.
    QCOMPARE(f1->game().throwsThisTurn(), 1);  // proposed, not thrown

    f1->Button3erPasch->setFocus();
    QVERIFY(f1->Button3erPasch->isDefault());
    QVERIFY(!f1->ButtonBerechne->isDefault());
    // A line edit cannot be the default button, so with the focus in the name field the throw
    // button takes that part again, and Enter there makes the second throw.
    f1->EditName->setFocus();
    QVERIFY(f1->ButtonWuerfeln->isDefault());
    QTest::keyClick(f1->EditName, Qt::Key_Return);
    QCOMPARE(f1->game().throwsThisTurn(), 2);
    int defaults = 0;
    for (const QPushButton* button : f1->centralWidget()->findChildren<QPushButton*>())
        defaults += button->isDefault() ? 1 : 0;
    // Counting over the whole central widget catches a button that kept its default look after the
    // focus moved on.
    QCOMPARE(defaults, 1);
}

void TestAppearance::boardTextsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("dice");
    // Two languages with one to six dice make twelve rows, each starting from a new game.
    for (const char* language : {"de", "en"})
        for (int dice = 1; dice <= 6; ++dice)
            QTest::addRow("%s, %d dice", language, dice) << QString::fromLatin1(language) << dice;
}

void TestAppearance::boardTextsFit()
{
    QFETCH(QString, language);
    QFETCH(int, dice);
    startIn(language);
    // The number of dice has to be in the rules before applyRules() runs for each board. It is set
    // after startIn(), which replaced the game.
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
            // The text is built in the translation context of TForm1, so the label shows it in the
            // language of the row. The whole board is measured again for each category, as the
            // longest name differs between languages.
            board->LabelEintrag->setText(TForm1::tr("Eintrag bei %1").arg(RuleTexts::label(c)));
            clipped << clippedTexts(board);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(board->objectName() + ": " + clipped.join(QStringLiteral("; "))));
        // Nothing lies over the entry line: the proposal button stands below it.
        QVERIFY(board->LabelEintrag->geometry().bottom() < board->ButtonBerechne->geometry().top());
    }
    // The second board's speed control.
    TForm2* f2 = m_game->form2();
    // clippedTexts() skips hidden controls, so the label has to be shown or it would pass
    // unmeasured.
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
    // The window is filled for a player first, so that it is measured with contents.
    app.StatistikWindow->showFor(QStringLiteral("Anna"), RuleSet{});
    app.EnterNameForm->AskName(1234, 10);  // the longest message it formats; the scripted show returns at once
    const QList<QWidget*> dialogs{app.InputsDlg, app.FormDemo,  app.HighForm,
                                  app.EnterNameForm, app.AboutBox, app.StatistikWindow};
    for (QWidget* dialog : dialogs) {
        // Layouts get their final sizes when a window is shown, so measuring waits until it is
        // exposed. Hiding it afterwards leaves the next dialog unobstructed.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QStringList clipped = clippedTexts(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(dialog->objectName() + ": " + clipped.join(QStringLiteral("; "))));
        dialog->hide();
    }
}

void TestAppearance::advisorLinesFit_data()
{
    // The same two rows, one per language, serve this test.
    dialogTextsFit_data();
}

void TestAppearance::advisorLinesFit()
{
    QFETCH(QString, language);
    startIn(language);
    TForm1* f1 = m_game->form1();
    m_game->onePlayer();
    f1->ActionRatgeber1->setChecked(true);
    AdvisorPanel* panel = m_game->app->advisor->panel(f1->seat());
    QVERIFY(panel->dock()->isVisible());
    const QList<QLabel*> lines = panel->findChildren<QLabel*>(QStringLiteral("AdvisorChoice"));
    QVERIFY(!lines.isEmpty());
    QLabel* line = lines.first();
    // Shown as after a throw: a line not shown is one of no height.
    line->setMaximumHeight(QWIDGETSIZE_MAX);
    // The raised height limit would otherwise take effect only when events are next handled, and
    // the line would be measured with its old geometry.
    panel->layout()->activate();
    // The longest lines any rules give, as the marked line draws them.
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    for (int dice = 1; dice <= 6; ++dice) {
        // For each number of dice there are fourteen texts: one that keeps all dice, as sixes,
        // with category -1, and one for each of the categories 0 to 12.
        QStringList texts{
            optionLine({AdvisorOption::Kind::Keep, std::vector<int>(std::size_t(dice), 6), -1, 388.8}, dice)};
        for (int category = 0; category < 13; ++category)
            texts << optionLine({AdvisorOption::Kind::Fill, {}, category, 388.8}, dice);
        for (const QString& text : texts) {
            // The marker in front belongs to the drawn line and takes up width, so it is measured
            // along with the text.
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
    // The two larger sizes follow from the panel: beside the board it adds to the width, 480 + 330
    // = 810; below it adds to the height, 480 + 280 = 760.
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
    // The first window grows to 40 + 810 = 850, where the second now starts. That one ends at
    // 1330, within 1400.
    QTest::newRow("two boards, one panel beside: the second moves right")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, false)} << QSize(1400, 800)
        << QList<QPoint>{{40, 100}, {850, 100}} << QList<bool>{false, false};
    // Both panels beside would take 1620 px. With the last one below, the row needs 810 + 480 =
    // 1290 and ends at 1330. The second window, 760 high, would end at 860 from y = 100, so it
    // moves up to 800 - 760 = 40.
    QTest::newRow("too narrow for both beside: the last panel goes below, lifted onto the screen")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, true)} << QSize(1400, 800)
        << QList<QPoint>{{40, 100}, {850, 40}} << QList<bool>{false, true};
    // The panel beside would make the row 1290 px wide, 10 more than the screen. Below, the second
    // board keeps its place at 520, and the first moves up to 40 to hold its 760 px.
    QTest::newRow("too narrow for one beside: below")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, false)} << QSize(1280, 800)
        << QList<QPoint>{{40, 40}, {520, 100}} << QList<bool>{true, false};
    // With both below the row ends at 1000, within 1024, but 760 px do not fit a height of 640.
    // The windows start at y = 0, so the top stays visible and 120 px go past the lower edge.
    QTest::newRow("too low for anything: what reaches past the edges is least with both below")
        << QList<RowWindow>{boardAt(40, true), boardAt(520, true)} << QSize(1024, 640)
        << QList<QPoint>{{40, 0}, {520, 0}} << QList<bool>{true, true};
    // Two boards need 960 px, more than 900. The row starts at x = 0 and ends 60 px past the right
    // edge, since the windows do not overlap.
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
    // The number of places is checked first, because the loop below indexes the result by it.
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
        // With one player there is just the first board, so rows that turn on the second board's
        // advisor make sense only in the other modes.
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
        // The numbers in the row are indexes into the list of boards: 0 is board 1.
        m_game->app->BoardList[std::size_t(board)]->ActionRatgeber1->setChecked(true);
        settledFrames(*m_game);
    }
    const QRect screen = f1->screen()->availableGeometry();
    const QList<QRect> frames = settledFrames(*m_game);
    // One frame per visible board, so this also checks that the mode opened the right number of
    // windows.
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
        const QDockWidget* dock = m_game->app->advisor->panel(b->seat())->dock();
        if (!b->isVisible())
            continue;
        QVERIFY(dock->isVisible());
        // A docked panel is a child of the board's window, so its geometry is in that window's
        // coordinates and can be compared with rect() directly.
        QVERIFY(b->rect().contains(dock->geometry()));
        // Lying inside the window is not enough: the panel must take room of its own beside or
        // below the board instead of covering it.
        QVERIFY(!dock->geometry().intersects(b->centralWidget()->geometry()));
    }
}

void TestAppearance::textsAndTicksStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    // qt6ct's dark palette, the colours of KDE's Breeze Dark, GNOME's
    // Adwaita dark as the GTK platform theme hands it over.
    QTest::newRow("qt6ct dark") << darkPalette(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x2a, 0x2a),
                                               QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x82, 0xda));
    QTest::newRow("Breeze Dark") << darkPalette(QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1),
                                                QColor(0x23, 0x26, 0x29), QColor(0x31, 0x36, 0x3b),
                                                QColor(0x3d, 0xae, 0xe9));
    QTest::newRow("Adwaita dark") << darkPalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec),
                                                 QColor(0x2d, 0x2d, 0x2d), QColor(0x3a, 0x3a, 0x3a),
                                                 QColor(0x15, 0x53, 0x9e));
}

void TestAppearance::textsAndTicksStandOut()
{
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    // The guard also runs when a QVERIFY below returns early. It destroys the game before the
    // palette goes back, so later tests start with the colours they expect.
    const auto restore = qScopeGuard([&] {
        m_game.reset();
        QApplication::setPalette(before);
    });
    // The game from init() was built under the old palette. It is removed before the change and a
    // new one is built after it, as when the program starts on such a desktop.
    m_game.reset();
    QApplication::setPalette(palette);
    m_game = std::make_unique<TestApp>();
    AppContext& app = *m_game->app;
    TForm1* f1 = m_game->form1();
    f1->ToolButtonSpielerComputerClick(nullptr);
    fillBoardWithLongTexts(f1);
    fillBoardWithLongTexts(m_game->form2());
    app.HighForm->offerResult(250, QStringLiteral("Anna"), true);
    // inkRegions() skips empty fields, so the name field needs a text to be examined at all.
    app.EnterNameForm->EditName->setText(QStringLiteral("Anna"));

    QStringList faint;
    const QList<QWidget*> windows{f1, m_game->form2(), app.HighForm, app.EnterNameForm,
                                  app.InputsDlg, app.FormDemo, app.AboutBox};
    for (QWidget* window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Selected text has the desktop's selection colours, which the game
        // takes as they are (the name dialog selects the proposed name).
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            edit->deselect();
        // The picture is taken at the window's pixel ratio, while the regions are in the window's
        // own coordinates; inkIn() converts between the two.
        const QImage picture = window->grab().toImage();
        for (const auto& [what, region] : inkRegions(window)) {
            const Ink ink = inkIn(picture, region);
            // Faint texts are gathered over all windows and reported together at the end, with the
            // colours found, so one run shows everything a palette breaks.
            if (ink.ratio < kReadableContrast)
                faint << QStringLiteral("%1: %2 %3 on %4, %5:1")
                             .arg(window->objectName(), what, ink.ink.name(), ink.background.name())
                             .arg(ink.ratio, 0, 'f', 1);
        }
        // The first board stays open while the other windows are examined in turn.
        if (window != f1)
            window->hide();
    }
    // The close icon of dialog buttons (shown where the desktop gives
    // buttons icons) is drawn in the buttons' text colour.
    const QIcon close = QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, app.StatistikWindow);
    const QImage icon = close.pixmap(16, 16).toImage();
    const QColor button = app.StatistikWindow->palette().color(QPalette::Button);
    double best = 1;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255)
                best = std::max(best, contrastRatio(QColor(icon.pixel(x, y)), button));
    if (best < kReadableContrast)
        faint << QStringLiteral("close icon on %1, %2:1").arg(button.name()).arg(best, 0, 'f', 1);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
}

// The macro supplies main() with a QApplication, which widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
