// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "core/OptionLists.h"
#include "platform/Announcer.h"
#include "setup/DlgOptions.h"
#include "support/ScriptedMessages.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// The nine values Execute passes in and out, in its order.
struct Values {
    // These initial values are the rules the dialog shows after FormCreate, so Values{} doubles as
    // the expected start state in several tests.
    int engine = 0;
    int bonusPoints = 35;
    int threshold = 63;
    // Players and computer name the mode as a pair: (1,0) is one player, (2,0) two players, (2,1)
    // a player against the computer and (1,1) the demo.
    int players = 1;
    int computer = 0;
    int rolls = 3;
    int dice = 5;
    bool afterEachMove = true;
    bool variant = true;

    // QCOMPARE needs this to compare whole sets; a field added to the struct joins the comparison
    // by itself.
    bool operator==(const Values&) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and prints both sets when they
// differ. It releases the text with delete[], which is why qstrdup allocates it.
char* toString(const Values& v)
{
    return qstrdup(QStringLiteral("engine %1, bonus %2 from %3, mode (%4,%5), %6 rolls, %7 dice, "
                                  "after each move %8, variant %9")
                       .arg(v.engine).arg(v.bonusPoints).arg(v.threshold).arg(v.players).arg(v.computer)
                       .arg(v.rolls).arg(v.dice).arg(v.afterEachMove).arg(v.variant)
                       .toUtf8().constData());
}

// All nine fields go in by reference, so after the call v holds what the dialog gave back; the
// return value tells whether it was accepted.
bool execute(TInputsDlg& dlg, Values& v)
{
    return dlg.Execute(v.engine, v.bonusPoints, v.threshold, v.players, v.computer, v.rolls, v.dice,
                       v.afterEachMove, v.variant);
}

// What the controls show, read from their texts as a person reads them, so
// that it does not share the dialog's own mapping.
Values shown(const TInputsDlg& dlg)
{
    Values v;
    // The engine has no number in its text, so its index is taken; it is -1 when nothing is
    // selected.
    v.engine = dlg.ComboBoxEngine->currentIndex();
    v.bonusPoints = dlg.ComboBoxBonus->currentText().toInt();
    // The number is the part before the first space: "63 Punkten" gives 63. The rolls are read the
    // same way, so "3 x würfeln" gives 3.
    v.threshold = dlg.ComboBoxBonusAb->currentText().section(QLatin1Char(' '), 0, 0).toInt();
    // Two radio buttons stand for each number of the pair. With the demo checked, players is 1 and
    // computer is 1; with no button checked the result would read as (1,0).
    v.players = dlg.RadioButtonZweiSpieler->isChecked() || dlg.RadioButtonSpielerComputer->isChecked() ? 2 : 1;
    v.computer = dlg.RadioButtonSpielerComputer->isChecked() || dlg.RadioButtonDemo->isChecked() ? 1 : 0;
    v.rolls = dlg.ComboBoxAnzWuerfeln->currentText().section(QLatin1Char(' '), 0, 0).toInt();
    v.dice = dlg.ComboBoxAnzWuerfel->currentText().toInt();
    v.afterEachMove = dlg.RadioButtonNachJedemZug->isChecked();
    v.variant = dlg.CheckBoxQuintorIstFullHouse->isChecked();
    return v;
}

void choose(QComboBox* box, const QString& text)
{
    // findText returns -1 for a text that is not offered. The failed check then names that text
    // and leaves this helper with the selection unchanged.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Sets the controls to these values the way a person would.
void enter(TInputsDlg& dlg, const Values& v)
{
    dlg.ComboBoxEngine->setCurrentIndex(v.engine);
    choose(dlg.ComboBoxBonus, QString::number(v.bonusPoints));
    choose(dlg.ComboBoxBonusAb, QStringLiteral("%1 Punkten").arg(v.threshold));
    // The pair picks one of four buttons: (2,1) leads to RadioButtonSpielerComputer, (1,1) to
    // RadioButtonDemo.
    QRadioButton* mode = v.players == 1 ? (v.computer == 0 ? dlg.RadioButtonEinSpieler : dlg.RadioButtonDemo)
                                        : (v.computer == 0 ? dlg.RadioButtonZweiSpieler : dlg.RadioButtonSpielerComputer);
    mode->click();
    choose(dlg.ComboBoxAnzWuerfeln, QStringLiteral("%1 x würfeln").arg(v.rolls));
    choose(dlg.ComboBoxAnzWuerfel, QString::number(v.dice));
    (v.afterEachMove ? dlg.RadioButtonNachJedemZug : dlg.RadioButtonAmSpielende)->click();
    // A click toggles the box, so it is clicked only when its state differs from the wanted one.
    if (dlg.CheckBoxQuintorIstFullHouse->isChecked() != v.variant)
        dlg.CheckBoxQuintorIstFullHouse->click();
}

// Values that differ from v in every field.
Values other(const Values& v)
{
    Values o;
    // Each replacement has to be an entry the lists offer, because enter looks the texts up: 50,
    // 75, 2 rolls and 4 dice all exist.
    o.engine = v.engine == 1 ? 0 : 1;
    o.bonusPoints = v.bonusPoints == 35 ? 50 : 35;
    o.threshold = v.threshold == 63 ? 75 : 63;
    // The mode differs as a pair: (1,0) becomes (2,0) and any other mode falls back to (1,0). One
    // of the two numbers can therefore stay equal, as computer does between (2,0) and (1,0).
    if (v.players == 1 && v.computer == 0)
        o.players = 2;
    o.rolls = v.rolls == 3 ? 2 : 3;
    o.dice = v.dice == 5 ? 4 : 5;
    o.afterEachMove = !v.afterEachMove;
    o.variant = !v.variant;
    return o;
}

// One dialog as the game makes it at start-up.
struct Fixture {
    // The constructor's body runs after both members exist, so each test gets a dialog that has
    // already been through FormCreate.
    Fixture() { dlg.FormCreate(&dlg); }
    ScriptedMessages messages;
    // The dialog is built with messages, so it must be declared after it: members are constructed
    // in this order and destroyed in reverse.
    TInputsDlg dlg{messages};
};

enum class Way { OkButton, ReturnKey, CancelButton, EscapeKey, CloseBox };

} // namespace

// Values travels through data table columns such as "rules" and "in", which need the type
// registered at global scope.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Way)

// The rule settings dialog: what it offers, how Execute loads the nine values
// into the controls, and that only OK gives the person's choice back.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void designAndFormCreate();
    void windowFrame();
    void label4FollowsTheThreshold_data();
    void label4FollowsTheThreshold();
    void ruleSetsRoundTrip_data();
    void ruleSetsRoundTrip();
    void personsChoiceComesBackOnOk_data();
    void personsChoiceComesBackOnOk();
    void onlyAcceptKeepsTheChanges_data();
    void onlyAcceptKeepsTheChanges();
    void valuesOutsideTheLists_data();
    void valuesOutsideTheLists();
    void accessKeys_data();
    void accessKeys();
    void screenReaderNames_data();
    void screenReaderNames();
    void screenReaderNamesFollowTheChoice();
    void comboBoxValuesAreSpoken();
    void fiveDiceCaptionsAreTheBoards();
};

// This checks the state before any Execute, so a wrong list or default shows up here and not as a
// puzzling failure in the round trips.
void TestOptions::designAndFormCreate()
{
    Fixture f;
    TInputsDlg& d = f.dlg;
    QCOMPARE(d.GroupBox3->title(), QStringLiteral("&Computercha&rakter"));
    QCOMPARE(d.ComboBoxEngine->count(), 2);
    QCOMPARE(d.ComboBoxEngine->itemText(1), QStringLiteral("Erwartungswertmaximierer"));
    QCOMPARE(d.ComboBoxAnzWuerfel->count(), 6);
    QCOMPARE(d.ComboBoxAnzWuerfeln->count(), 10);
    QCOMPARE(d.ComboBoxAnzWuerfeln->itemText(9), QStringLiteral("10 x würfeln"));
    QCOMPARE(d.ComboBoxAnzWuerfeln->maxVisibleItems(), 10);
    // Twelve visible rows hold all eleven thresholds, so the open list needs no scrolling.
    QCOMPARE(d.ComboBoxBonusAb->maxVisibleItems(), 12);
    QStringList points;
    for (int i = 0; i < d.ComboBoxBonus->count(); ++i)
        points << d.ComboBoxBonus->itemText(i);
    // Position matters as well as content: 35 is at index 5, which is checked below, and 0 is at
    // index 0, where amounts that are not offered end up.
    QCOMPARE(points, (QStringList{"0", "10", "20", "30", "32", "35", "40", "50", "100"}));
    for (QComboBox* box : d.findChildren<QComboBox*>())
        QVERIFY2(!box->isEditable(), qPrintable(box->objectName()));

    // The eleven thresholds, in order, ending at 104.
    QStringList thresholds;
    for (int i = 0; i < d.ComboBoxBonusAb->count(); ++i)
        thresholds << d.ComboBoxBonusAb->itemText(i);
    QCOMPARE(thresholds, (QStringList{"21 Punkten", "27 Punkten", "33 Punkten", "42 Punkten", "48 Punkten",
                                      "54 Punkten", "63 Punkten", "69 Punkten", "75 Punkten", "84 Punkten",
                                      "104 Punkten"}));

    // The rules a run starts with, and the design's mode and evaluation.
    QCOMPARE(shown(d), Values{});
    QCOMPARE(d.ComboBoxBonus->currentIndex(), 5);
    // Rolls and dice start at 1 while indexes start at 0, so 3 rolls is index 2 and 5 dice is
    // index 4.
    QCOMPARE(d.ComboBoxAnzWuerfeln->currentIndex(), 2);
    QCOMPARE(d.ComboBoxAnzWuerfel->currentIndex(), 4);
    QCOMPARE(d.auswertungIndex(), 0);
    QCOMPARE(d.Label4->text(), QStringLiteral("B&onus bei 63 oder mehr"));
    QVERIFY(f.messages.calls.isEmpty());
}

void TestOptions::windowFrame()
{
    // A parent away from the screen's centre: the dialog still centres on
    // the screen, not over its parent.
    QWidget parent;
    // Centred over this small parent in the corner, the 422 by 375 dialog would be far from the
    // screen's centre, so the two placements cannot be confused.
    parent.setGeometry(0, 0, 200, 100);
    parent.show();
    ScriptedMessages messages;
    TInputsDlg dlg(messages, &parent);
    dlg.FormCreate(&dlg);
    QCOMPARE(dlg.objectName(), QStringLiteral("InputsDlg"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Quintor Vorgaben"));
    QCOMPARE(dlg.font().pixelSize(), 11);
    const Qt::WindowFlags flags = dlg.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(dlg.minimumSize(), QSize(422, 375));
    QCOMPARE(dlg.maximumSize(), QSize(422, 375));

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The frame's geometry is dependable only once the window is on the screen, hence the wait
    // before it. The available area leaves out panels and task bars.
    const QPoint offset = dlg.frameGeometry().center() - dlg.screen()->availableGeometry().center();
    // Two pixels of slack allow for rounding when odd and even sizes are centred.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // Every control lies inside its box, and no caption is cut off, not even
    // the bonus label at the longest threshold.
    dlg.ComboBoxBonusAb->setCurrentIndex(10);
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible())
            continue;  // the combo boxes' own parts
        // A child's geometry is given in its parent's coordinates, so it is held against the
        // parent's own rectangle and not against the dialog's.
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // Push buttons are left out: their hint holds a minimum width, not the caption's.
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w))
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
    }
}

void TestOptions::label4FollowsTheThreshold_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // The index counts in the list of eleven thresholds, so 0 is 21, 6 is 63 and 10 is 104.
    QTest::newRow("first") << 0 << "B&onus bei 21 oder mehr";
    QTest::newRow("63") << 6 << "B&onus bei 63 oder mehr";
    QTest::newRow("last") << 10 << "B&onus bei 104 oder mehr";
}

void TestOptions::label4FollowsTheThreshold()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    Fixture f;
    // Just the selection is changed; the label has to follow through the dialog's own signal
    // connection.
    f.dlg.ComboBoxBonusAb->setCurrentIndex(index);
    QCOMPARE(f.dlg.Label4->text(), caption);
    // No threshold chosen: the label keeps the last one shown.
    f.dlg.ComboBoxBonusAb->setCurrentIndex(-1);
    // Calling the handler directly makes sure that it runs with nothing selected, whatever signal
    // it is connected to.
    f.dlg.ComboBoxBonusAbChange(f.dlg.ComboBoxBonusAb);
    QCOMPARE(f.dlg.Label4->text(), caption);
}

// Both round trip tests take their rows from here, so each rule set is tried passing in through
// Execute and being entered by hand.
static void ruleSets()
{
    QTest::addColumn<Values>("rules");
    QTest::newRow("start rules") << Values{};
    // The numbers follow the field order of Values: engine 1, bonus 0 from 21, mode (2,0), 1 roll,
    // 1 die, then evaluation at the end and the variant off.
    QTest::newRow("1 die, 1 roll, two players, variant off")
        << Values{1, 0, 21, 2, 0, 1, 1, false, false};
    QTest::newRow("6 dice, 10 rolls, against the computer, 104, 100")
        << Values{1, 100, 104, 2, 1, 10, 6, true, false};
    QTest::newRow("demo, 2 dice, 84, 32") << Values{0, 32, 84, 1, 1, 4, 2, false, true};
    QTest::newRow("one player, 4 dice, 27, 10") << Values{1, 10, 27, 1, 0, 7, 4, true, true};
}

void TestOptions::ruleSetsRoundTrip_data()
{
    ruleSets();
}

void TestOptions::ruleSetsRoundTrip()
{
    // The controls show exactly what was passed in, and OK without a change
    // gives it back unchanged.
    QFETCH(Values, rules);
    Fixture f;
    Values duringModal;
    QString caption;
    // The callback takes the place of the person while Execute has the dialog open, and what it
    // returns decides how Execute ends. The controls are read here, after loading and before
    // anything is given back.
    f.messages.onModal = [&](QDialog*) {
        duringModal = shown(f.dlg);
        caption = f.dlg.Label4->text();
        return int(QDialog::Accepted);
    };
    Values values = rules;
    QVERIFY(execute(f.dlg, values));
    // Comparing the controls as well as the result matters: values that were passed through
    // without being shown would still satisfy the last comparison.
    QCOMPARE(duringModal, rules);
    QCOMPARE(caption, QStringLiteral("B&onus bei %1 oder mehr").arg(rules.threshold));
    QCOMPARE(values, rules);
    // One call means that the dialog was opened once and no message came with it; the recorded
    // text is the dialog's object name.
    QCOMPARE(f.messages.calls.size(), 1);
    QCOMPARE(f.messages.calls.first().text, QStringLiteral("InputsDlg"));
}

void TestOptions::personsChoiceComesBackOnOk_data()
{
    ruleSets();
}

void TestOptions::personsChoiceComesBackOnOk()
{
    QFETCH(Values, rules);
    Fixture f;
    f.messages.onModal = [&](QDialog*) {
        enter(f.dlg, rules);
        // OK is really clicked and the dialog's own result returned, so the button's connection is
        // tested along with the reading of the controls.
        f.dlg.OKBtn->click();
        return f.dlg.result();
    };
    // The call starts from a set that differs from the expected one, so a value that was not
    // written back cannot pass unnoticed.
    Values values = other(rules);
    QVERIFY(execute(f.dlg, values));
    QCOMPARE(values, rules);
}

void TestOptions::onlyAcceptKeepsTheChanges_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("OK button") << Way::OkButton << true;
    QTest::newRow("Return key") << Way::ReturnKey << true;
    QTest::newRow("Abbrechen button") << Way::CancelButton << false;
    QTest::newRow("Escape key") << Way::EscapeKey << false;
    QTest::newRow("close box") << Way::CloseBox << false;
}

void TestOptions::onlyAcceptKeepsTheChanges()
{
    QFETCH(Way, way);
    QFETCH(bool, accepted);
    Fixture f;
    // Every field here is away from its default, and other turns the set into exactly Values{}:
    // engine 0, 35 from 63, mode (1,0), 3 rolls, 5 dice and both flags true.
    const Values before{1, 100, 104, 2, 1, 10, 6, false, false};
    const Values changed = other(before);
    f.messages.onModal = [&](QDialog*) {
        // The dialog must be visible for the keys and the close box to act as in use, and for the
        // later check that it has been hidden to mean something.
        f.dlg.show();
        enter(f.dlg, changed);
        switch (way) {
        case Way::OkButton: f.dlg.OKBtn->click(); break;
        // The key goes to the dialog itself and not to a control, so it is the default button that
        // has to answer it.
        case Way::ReturnKey: QTest::keyClick(&f.dlg, Qt::Key_Return); break;
        case Way::CancelButton: f.dlg.CancelBtn->click(); break;
        case Way::EscapeKey: QTest::keyClick(&f.dlg, Qt::Key_Escape); break;
        case Way::CloseBox: f.dlg.close(); break;
        }
        return f.dlg.result();
    };
    Values values = before;
    QCOMPARE(execute(f.dlg, values), accepted);
    QVERIFY(!f.dlg.isVisible());
    // On the three rejecting ways the caller's values must stay as they were although the controls
    // had already been changed.
    QCOMPARE(values, accepted ? changed : before);
}

void TestOptions::valuesOutsideTheLists_data()
{
    QTest::addColumn<Values>("in");
    QTest::addColumn<Values>("out");
    QTest::addColumn<int>("engineShown");
    // Both sets start from the defaults and each row's two functions alter just what matters, so
    // an empty second function means that the defaults are expected back.
    auto row = [](const char* name, auto change, auto expected, int engineShown) {
        Values in;
        change(in);
        Values out;
        expected(out);
        QTest::newRow(name) << in << out << engineShown;
    };
    row("engine -1: no selection", [](Values& v) { v.engine = -1; }, [](Values& v) { v.engine = -1; }, -1);
    // The list has two engines, indexes 0 and 1, so 2 selects nothing and comes back as -1, not as
    // the number passed in.
    row("engine past the list: no selection", [](Values& v) { v.engine = 2; }, [](Values& v) { v.engine = -1; }, -1);
    // 33 is not among the offered amounts. Item 0 is selected instead, and since its text is "0",
    // OK returns 0 and not the nearest amount.
    row("bonus points not offered: item 0", [](Values& v) { v.bonusPoints = 33; }, [](Values& v) { v.bonusPoints = 0; }, 0);
    row("negative bonus points: item 0", [](Values& v) { v.bonusPoints = -1; }, [](Values& v) { v.bonusPoints = 0; }, 0);
    // An unknown threshold is handled differently from an unknown bonus: it leads to 63, not to
    // the first entry.
    row("threshold 105: the default", [](Values& v) { v.threshold = 105; }, [](Values&) {}, 0);
    row("0 rolls: 1", [](Values& v) { v.rolls = 0; }, [](Values& v) { v.rolls = 1; }, 0);
    // Rolls and dice are limited to the nearest end of their lists: 11 rolls become 10, 0 rolls
    // become 1.
    row("11 rolls: 10", [](Values& v) { v.rolls = 11; }, [](Values& v) { v.rolls = 10; }, 0);
    row("0 dice: 1", [](Values& v) { v.dice = 0; }, [](Values& v) { v.dice = 1; }, 0);
    row("7 dice: 6", [](Values& v) { v.dice = 7; }, [](Values& v) { v.dice = 6; }, 0);
    // Three players match no mode, so the button checked since FormCreate stays and (1,0) is
    // returned.
    row("unknown mode: the one checked before", [](Values& v) { v.players = 3; }, [](Values&) {}, 0);
}

void TestOptions::valuesOutsideTheLists()
{
    QFETCH(Values, in);
    QFETCH(Values, out);
    QFETCH(int, engineShown);
    Fixture f;
    Values duringModal;
    f.messages.onModal = [&](QDialog*) {
        duringModal = shown(f.dlg);
        return int(QDialog::Accepted);
    };
    Values values = in;
    QVERIFY(execute(f.dlg, values));
    QCOMPARE(f.dlg.ComboBoxEngine->currentIndex(), engineShown);
    // The corrected values must already be visible while the dialog is open, so that the person
    // sees what OK will give back.
    QCOMPARE(duringModal, out);
    QCOMPARE(values, out);
}

void TestOptions::accessKeys_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("Alt+N dice") << 'N' << "ComboBoxAnzWuerfel";
    QTest::newRow("Alt+J rolls") << 'J' << "ComboBoxAnzWuerfeln";
    QTest::newRow("Alt+B threshold") << 'B' << "ComboBoxBonusAb";
    QTest::newRow("Alt+O bonus") << 'O' << "ComboBoxBonus";
    QTest::newRow("Alt+Z two players") << 'Z' << "RadioButtonZweiSpieler";
    QTest::newRow("Alt+D demo") << 'D' << "RadioButtonDemo";
}

void TestOptions::accessKeys()
{
    QFETCH(char, key);
    QFETCH(QString, target);
    Fixture f;
    f.dlg.show();
    f.dlg.activateWindow();
    // Without an active window there is no focus widget and access keys do not work, so the test
    // waits for the activation first.
    QVERIFY(QTest::qWaitForWindowActive(&f.dlg));
    QTest::keyClick(&f.dlg, key, Qt::AltModifier);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // A label's access key moves the focus to the control it belongs to, so Alt+N has to land on
    // the dice list and not on the label.
    QCOMPARE(focus->objectName(), target);
    // A button's access key clicks it, after a short visible press.
    if (auto* radio = qobject_cast<QRadioButton*>(focus))
        QTRY_VERIFY(radio->isChecked());
}

namespace {

// What a screen reader says a control by: a combo box by the first control
// that labels it (on Linux Qt names a combo box by its current text), any
// other control by its name.
QString heardAs(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!qobject_cast<QComboBox*>(widget))
        return face->text(QAccessible::Name);
    // The filter keeps just the relations in which another control labels this one; each entry
    // pairs that control's interface with the kind of relation.
    const auto labels = face->relations(QAccessible::Label);
    // A combo box without a label yields an empty text, which fails against the expected name
    // where a crash on an empty list would tell less.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

} // namespace

void TestOptions::screenReaderNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");  // empty: the control has none to say
    // Values after Execute with the rules a run starts with.
    QTest::newRow("engine list, by its group") << "ComboBoxEngine" << "Computercharakter" << "Pi mal Daumen";
    QTest::newRow("dice") << "ComboBoxAnzWuerfel" << "Anzahl der Würfel" << "5";
    QTest::newRow("rolls") << "ComboBoxAnzWuerfeln" << "Jeder darf" << "3 x würfeln";
    QTest::newRow("threshold") << "ComboBoxBonusAb" << "Bonus ab" << "63 Punkten";
    QTest::newRow("bonus, its label filled in") << "ComboBoxBonus" << "Bonus bei 63 oder mehr" << "35";
    // The title has two access key marks, "&Computercha&rakter", and both must be gone from the
    // name that is read out.
    QTest::newRow("group with two access keys") << "GroupBox3" << "Computercharakter" << "";
    QTest::newRow("rules group") << "GroupBox2" << "Spielregeln" << "";
    QTest::newRow("modes group") << "GroupBox1" << "Modus" << "";
    QTest::newRow("evaluation group") << "RadioGroupAuswertung" << "Auswertung" << "";
    QTest::newRow("check box") << "CheckBoxQuintorIstFullHouse" << "Quintor zählt auch als Full House" << "";
    QTest::newRow("radio button") << "RadioButtonSpielerComputer" << "ein Spieler, ein Computergegner" << "";
    QTest::newRow("radio button without access key") << "RadioButtonAmSpielende" << "Am Spielende" << "";
}

void TestOptions::screenReaderNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    Fixture f;
    Values v;
    // No onModal is set, and the call is still expected to be accepted. It has to run first so
    // that lists and labels hold the start rules.
    QVERIFY(f.dlg.Execute(v.engine, v.bonusPoints, v.threshold, v.players, v.computer, v.rolls, v.dice,
                          v.afterEachMove, v.variant));
    auto* widget = f.dlg.findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(heardAs(widget), name);
    // Groups, check box and radio buttons end here; the two checks below are for the combo boxes.
    if (value.isEmpty())
        return;
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value), value);
    QCOMPARE(widget->accessibleName(), name);  // where Qt names a combo box by it
}

void TestOptions::screenReaderNamesFollowTheChoice()
{
    Fixture f;
    // Changing one list has to rename another: the threshold fills in the label that names the
    // bonus list.
    f.dlg.ComboBoxBonusAb->setCurrentIndex(0);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.dlg.ComboBoxBonusAb)->text(QAccessible::Value),
             QStringLiteral("21 Punkten"));
    QCOMPARE(heardAs(f.dlg.ComboBoxBonus), QStringLiteral("Bonus bei 21 oder mehr"));
    // The accessible name is a separate copy of the label's text, so it must be renewed at each
    // change too.
    QCOMPARE(f.dlg.ComboBoxBonus->accessibleName(), QStringLiteral("Bonus bei 21 oder mehr"));
}

void TestOptions::comboBoxValuesAreSpoken()
{
    // The screen reader reads neither label nor value from a combo box here:
    // the dialog tells both on the focus and at each change under it.
    Fixture f;
    f.dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dlg));
    f.dlg.activateWindow();
    auto* announcer = f.dlg.findChild<Announcer*>();
    QVERIFY(announcer);
    // The spy is attached before the event loop runs again, so the announcement for the first
    // focus is caught.
    QSignalSpy said(announcer, &Announcer::said);
    // The dialog opens with the focus on the engine list.
    QVERIFY(said.wait(2000));
    // takeFirst removes the announcement, so each later step sees just its own.
    QCOMPARE(said.takeFirst().at(0).toString(), QStringLiteral("Computercharakter: Pi mal Daumen"));
    f.dlg.ComboBoxAnzWuerfel->setFocus();
    QVERIFY(said.wait(2000));
    QCOMPARE(said.takeFirst().at(0).toString(), QStringLiteral("Anzahl der Würfel: 5"));
    // The list is sorted upwards from 1 to 6, so one step down from 5 gives 6.
    QTest::keyClick(f.dlg.ComboBoxAnzWuerfel, Qt::Key_Down);
    QVERIFY(said.wait(2000));
    QCOMPARE(said.takeFirst().at(0).toString(), QStringLiteral("Anzahl der Würfel: 6"));
    f.dlg.ComboBoxAnzWuerfeln->setCurrentIndex(0);  // not under the focus: nothing
    // A missing signal can only be shown by waiting, and 300 ms keeps that short; an announcement
    // within this time fails the test.
    QVERIFY(!said.wait(300));
}

void TestOptions::fiveDiceCaptionsAreTheBoards()
{
    // The board is designed for five dice; the table must not drift from it.
    TestApp game;
    const auto captions = lowerCaptions(5);
    for (int i = 0; i < 7; ++i) {
        // The lower captions belong to the categories from index 6 on, so i from 0 to 6 covers the
        // indexes 6 to 12.
        const Category c = kAllCategories[size_t(6 + i)];
        // The length is passed along with the bytes, so the caption does not have to end in a null
        // character.
        QCOMPARE(game.form1()->categoryButton(c)->text(),
                 QString::fromUtf8(captions[size_t(i)].data(), qsizetype(captions[size_t(i)].size())));
    }
}

// Widgets, focus and accessibility need a full QApplication, which this macro creates.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
