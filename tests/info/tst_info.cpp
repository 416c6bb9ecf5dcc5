// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/About.h"
#include "info/AboutExe.h"
#include "platform/Shell.h"
#include "support/ScriptedMessages.h"

#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what the game hands to the desktop and answers with a set code.
class FakeShell final : public ShellService {
public:
    int Open(const QUrl& target) override
    {
        targets << target;
        return code;
    }

    QList<QUrl> targets;
    int code = Opened;
};

QUrl homePage()
{
    return QUrl(QLatin1String(HomePageAddress));
}

} // namespace

// The info box with its links and the calls that hand addresses to the desktop.
class TestInfo : public QObject {
    Q_OBJECT
private slots:
    void openAddress_data();
    void openAddress();
    void desktopShellReportsMissingFiles();

    void aboutBoxLayout_data();
    void aboutBoxLayout();
    void aboutBoxWindow();
    void aboutBoxLinks_data();
    void aboutBoxLinks();
    void aboutBoxKeys_data();
    void aboutBoxKeys();
};

void TestInfo::openAddress_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");  // empty: none
    const QString mailto = QStringLiteral("mailto:quintor@example.org");
    const QString web = QStringLiteral("https://quintor.example.org/perfektes-spiel/");
    QTest::newRow("mail opened") << true << 33 << mailto << "";
    QTest::newRow("mail, no program") << true << 31 << mailto
                                      << "Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse "
                                         "mailto:quintor@example.org\rFehlercode: 31";
    QTest::newRow("mail, code 0") << true << 0 << mailto
                                  << "Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse "
                                     "mailto:quintor@example.org\rFehlercode: 0";
    QTest::newRow("web opened, any code above 32") << false << 42 << web << "";
    QTest::newRow("web, 32 is still a failure") << false << 32 << web
                                                << "Fehler beim Aufruf des Web-Browsers mit der Adresse "
                                                   "https://quintor.example.org/perfektes-spiel/\rFehlercode: 32";
}

void TestInfo::openAddress()
{
    QFETCH(bool, mail);
    QFETCH(int, code);
    QFETCH(QString, target);
    QFETCH(QString, message);
    FakeShell shell;
    shell.code = code;
    ScriptedMessages messages;
    QWidget owner;
    if (mail)
        OpenMail(shell, messages, &owner);
    else
        OpenWebAddress(shell, messages, &owner, QLatin1String(PerfectGamePageAddress));
    QCOMPARE(shell.targets, QList<QUrl>{QUrl(target)});
    QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    for (const auto& call : std::as_const(messages.calls))
        QCOMPARE(call.parent, &owner);
}

void TestInfo::desktopShellReportsMissingFiles()
{
    // Only the failure can be tried: success would start a program.
    QTemporaryDir dir;
    DesktopShell shell;
    QCOMPARE(shell.Open(QUrl::fromLocalFile(dir.filePath("gibt-es-nicht.htm"))), ShellService::FileNotFound);
}

void TestInfo::aboutBoxLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // width and height 0: as large as the text
    QTest::addColumn<QString>("text");
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 312, 155) << "";
    QTest::newRow("ProgramIcon") << "ProgramIcon" << QRect(21, 22, 33, 33) << "";
    QTest::newRow("LabelEng") << "LabelEng" << QRect(72, 8, 0, 0) << "Quintor Version 1.1";
    QTest::newRow("Copyright") << "Copyright" << QRect(72, 22, 167, 13) << "";
    QTest::newRow("LabelWWW") << "LabelWWW" << QRect(72, 36, 0, 0) << "quintor.example.org/";
    QTest::newRow("LabelMail") << "LabelMail" << QRect(72, 50, 0, 0) << "quintor@example.org";
    QTest::newRow("Label1") << "Label1" << QRect(72, 81, 223, 28) << "";
    QTest::newRow("LabelWWW2") << "LabelWWW2" << QRect(72, 112, 0, 0) << "quintor.example.org/perfektes-spiel/";
    QTest::newRow("OKButton") << "OKButton" << QRect(123, 169, 77, 27) << "OK";
}

void TestInfo::aboutBoxLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    FakeShell shell;
    ScriptedMessages messages;
    TAboutBox box(shell, messages);
    auto* control = box.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), place.topLeft());
    if (place.width() > 0)
        QCOMPARE(control->size(), place.size());
    QCOMPARE(control->font().pixelSize(), 11);
    QVERIFY(!control->font().bold());
    // Every control lies inside its parent, every text fits its label.
    QVERIFY2(control->parentWidget()->contentsRect().contains(control->geometry()), qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        if (label->pixmap().isNull()) {
            QVERIFY(label->sizeHint().width() <= label->width() || label->wordWrap());
            QVERIFY(label->heightForWidth(label->width()) <= label->height() || !label->wordWrap());
            QVERIFY(label->sizeHint().height() <= label->height());
        }
    }
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
}

void TestInfo::aboutBoxWindow()
{
    FakeShell shell;
    ScriptedMessages messages;
    TAboutBox box(shell, messages);
    QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
    // A close box and nothing else on the frame.
    QCOMPARE(box.windowType(), Qt::Dialog);
    QVERIFY(box.windowFlags().testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
    QCOMPARE(box.minimumSize(), QSize(323, 204));
    QCOMPARE(box.maximumSize(), QSize(323, 204));
    QCOMPARE(box.Panel1->frameStyle(), QFrame::Panel | QFrame::Raised);
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    QVERIFY(!box.OKButton->icon().isNull());
    QVERIFY(box.OKButton->isDefault());
    QVERIFY(box.Label1->wordWrap());
    QVERIFY(box.Label1->text().startsWith("Teile des Programms basieren auf  Quintor 1.1 von "));
    QCOMPARE(box.LabelEng->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(box.LabelWWW->font().underline());
    QCOMPARE(box.LabelWWW->cursor().shape(), Qt::PointingHandCursor);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), QSize(323, 204));
    QCOMPARE(box.focusWidget(), box.OKButton);
    const QPoint offCentre = box.frameGeometry().center() - box.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestInfo::aboutBoxLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("code");
    QTest::addColumn<QUrl>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("home page") << "LabelWWW" << 33 << homePage() << "";
    QTest::newRow("mail") << "LabelMail" << 33 << QUrl("mailto:quintor@example.org") << "";
    QTest::newRow("earlier program's page") << "LabelWWW2" << 33
                                            << QUrl("https://quintor.example.org/perfektes-spiel/") << "";
    QTest::newRow("home page fails") << "LabelWWW" << 5 << homePage()
                                     << "Fehler beim Aufruf des Web-Browsers mit der Adresse "
                                        "https://quintor.example.org/\rFehlercode: 5";
    QTest::newRow("mail fails") << "LabelMail" << 31 << QUrl("mailto:quintor@example.org")
                                << "Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse "
                                   "mailto:quintor@example.org\rFehlercode: 31";
}

void TestInfo::aboutBoxLinks()
{
    QFETCH(QString, link);
    QFETCH(int, code);
    QFETCH(QUrl, target);
    QFETCH(QString, message);
    FakeShell shell;
    shell.code = code;
    ScriptedMessages messages;
    TAboutBox box(shell, messages);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<TLinkLabel*>(link);
    QVERIFY(label);

    // A press that leaves the link before the release opens nothing.
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(shell.targets.isEmpty());

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(shell.targets, QList<QUrl>{target});
    QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(messages.calls.first().parent, &box);
    QVERIFY(box.isVisible());
    QCOMPARE(box.focusWidget(), box.OKButton);
}

void TestInfo::aboutBoxKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QList<QUrl>>("targets");
    QTest::newRow("Enter on OK") << "OKButton" << int(Qt::Key_Return) << true << QList<QUrl>{};
    QTest::newRow("keypad Enter on OK") << "OKButton" << int(Qt::Key_Enter) << true << QList<QUrl>{};
    QTest::newRow("Escape") << "OKButton" << int(Qt::Key_Escape) << true << QList<QUrl>{};
    QTest::newRow("Escape on a link") << "LabelMail" << int(Qt::Key_Escape) << true << QList<QUrl>{};
    QTest::newRow("Enter on a link opens it") << "LabelWWW" << int(Qt::Key_Return) << false << QList<QUrl>{homePage()};
    QTest::newRow("Space on a link opens it") << "LabelMail" << int(Qt::Key_Space) << false
                                              << QList<QUrl>{QUrl("mailto:quintor@example.org")};
}

void TestInfo::aboutBoxKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(QList<QUrl>, targets);
    FakeShell shell;
    ScriptedMessages messages;
    TAboutBox box(shell, messages);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (focus != box.OKButton->objectName()) {
        // Tab from OK reaches the links in their order.
        for (int i = 0; i < 3 && box.focusWidget()->objectName() != focus; ++i)
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(box.focusWidget()->objectName(), focus);
    QTest::keyClick(box.focusWidget(), Qt::Key(key));
    QCOMPARE(box.isVisible(), !closes);
    if (closes)
        QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(shell.targets, targets);
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
