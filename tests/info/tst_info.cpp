// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/About.h"
#include "info/AboutExe.h"
#include "info/Hilfe.h"
#include "platform/HilfsFkt.h"
#include "platform/Shell.h"
#include "support/EnvGuard.h"
#include "support/FakeShell.h"
#include "support/ScriptedMessages.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QUrl homePage()
{
    return QUrl(QLatin1String(kHomePageAddress));
}

// The lower bound rejects zero and, where char is signed, every byte from 128 on, since those are
// negative. Where char is unsigned, the upper bound catches them.
bool isAscii(const QByteArray& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 127; });
}

QByteArray resource(const QString& name)
{
    return readFile(":/help/" + name);
}

const QStringList LocalPages{QLatin1String(kRulesPageName), QLatin1String(kPerfectPlayPageName)};

// The help page's lines as the board's hidden memo hands them to the help
// command.
QStringList helpPageLines()
{
    // The last line feed is removed before splitting, as it would otherwise give an empty last
    // line. The help command ends every line with a line feed, so that empty line would make the
    // written page one byte longer than the resource.
    QString text = QString::fromLatin1(resource("quintor.htm"));
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

} // namespace

// The info box with its links, the calls that hand addresses to the desktop,
// and the help pages the help command writes and opens.
class TestInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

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

    void helpResourcesAreSelfContained();
    void helpPageFirstUseWritesAndOpens();
    void helpPagesAreWrittenOnlyWhileMissing();
    void helpPageFailures_data();
    void helpPageFailures();
    void helpPageFolder_data();
    void helpPageFolder();

private:
    // The order of these two members matters. The variable's value needs the folder's path, so the
    // folder must be created first; it is also destroyed last, after the guard.
    QTemporaryDir m_appData;
    // helpPagePath works out the data folder; it must not be the real one.
    const EnvGuard m_appDataVariable{"AppData", m_appData.path().toLocal8Bit()};
};

void TestInfo::initTestCase()
{
    // Without a valid folder the variable would hold no usable path, and the tests should not go
    // on. The caches are reset after the variable is set, so that paths are worked out from it.
    QVERIFY(m_appData.isValid());
    resetPathCaches();
}

void TestInfo::openAddress_data()
{
    // The code is what the shell returns: above 32 the call has succeeded, up to and including 32
    // it has failed. The rows with 32 and 33 stand on both sides of that limit, and 0 counts as a
    // failure too.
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
        OpenWebAddress(shell, messages, &owner, QLatin1String(kPerfectGamePageAddress));
    // The address is handed over exactly once in every row, also when the shell reports a failure.
    // There is no second try.
    QCOMPARE(shell.targets, QList<QUrl>{QUrl(target)});
    QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The message box must belong to the window that made the call. Without messages the loop has
    // nothing to check.
    for (const auto& call : std::as_const(messages.calls))
        QCOMPARE(call.parent, &owner);
}

void TestInfo::desktopShellReportsMissingFiles()
{
    // Only the failure can be tried: success would start a program.
    QTemporaryDir dir;
    // The temporary folder is new and empty, so the file named here cannot exist.
    DesktopShell shell;
    QCOMPARE(shell.open(QUrl::fromLocalFile(dir.filePath("gibt-es-nicht.htm"))), ShellService::kFileNotFound);
}

void TestInfo::aboutBoxLayout_data()
{
    // Places are relative to the control's parent, which need not be the box itself. An empty text
    // means for a label that its text is not compared; a button's text always is.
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
    // Labels whose size comes from their text have no fixed numbers here, as these would depend on
    // the font. That the text fits is checked further down instead.
    if (place.width() > 0)
        QCOMPARE(control->size(), place.size());
    QCOMPARE(control->font().pixelSize(), 11);
    QVERIFY(!control->font().bold());
    // Every control lies inside its parent, every text fits its label.
    QVERIFY2(control->parentWidget()->contentsRect().contains(control->geometry()), qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        // A label with a picture has no text to measure. For the others there are two cases:
        // without word wrap the text's full width must fit, and with it the height that the text
        // needs at the label's actual width.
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
    // Equal minimum and maximum sizes make the window fixed, so the user cannot resize it.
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

    // Focus, final size and position are settled only when the window is shown, so these checks
    // have to come last and wait for it.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), QSize(323, 204));
    QCOMPARE(box.focusWidget(), box.OKButton);
    const QPoint offCentre = box.frameGeometry().center() - box.screen()->availableGeometry().center();
    // manhattanLength adds the distances in both directions. Two pixels are allowed because the
    // centre of an even width or height is rounded.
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
    // The point lies outside the label, up and to the left, while the release still goes to the
    // label that took the press.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(shell.targets.isEmpty());

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(shell.targets, QList<QUrl>{target});
    QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A failure is reported on top of the info box, not on its parent window.
    if (!message.isEmpty())
        QCOMPARE(messages.calls.first().parent, &box);
    // Opening a link neither closes the box nor takes the focus from the OK button, so Enter still
    // closes the box afterwards.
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
    // On a link, Enter must not reach the default button, which would close the box instead of
    // opening the address.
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
    // Keys and focus need an active window, not just a visible one.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (focus != box.OKButton->objectName()) {
        // Tab from OK reaches the links in their order.
        for (int i = 0; i < 3 && box.focusWidget()->objectName() != focus; ++i)
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(box.focusWidget()->objectName(), focus);
    QTest::keyClick(box.focusWidget(), Qt::Key(key));
    QCOMPARE(box.isVisible(), !closes);
    // Escape also ends with Accepted, where a dialog would normally be rejected.
    if (closes)
        QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(shell.targets, targets);
}

void TestInfo::helpResourcesAreSelfContained()
{
    // The local pages open without a network and from any folder: plain
    // ASCII, and every relative link leads to one of the pages or an anchor.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& name : QStringList{"quintor.htm"} + LocalPages) {
        const QByteArray page = resource(name);
        QVERIFY2(page.startsWith("<!doctype html"), qPrintable(name));
        QVERIFY2(page.trimmed().endsWith("</html>"), qPrintable(name));
        QVERIFY2(isAscii(page.simplified()), qPrintable(name));
        for (const auto& match : href.globalMatch(QString::fromLatin1(page))) {
            const QString target = match.captured(1);
            if (target.startsWith("https://"))
                continue;
            // An anchor must be defined by a name attribute in the same page: "#x" needs name="x"
            // there.
            if (target.startsWith('#'))
                QVERIFY2(page.contains("name=\"" + target.mid(1).toLatin1() + '"'), qPrintable(name + ": " + target));
            else
                QVERIFY2(LocalPages.contains(target), qPrintable(name + ": " + target));
        }
    }
    // The page that F1 opens leads to both local pages and to the home page.
    const QByteArray help = resource("quintor.htm");
    for (const QString& target : LocalPages + QStringList{homePage().toString()})
        QVERIFY2(help.contains("href=\"" + target.toLatin1() + '"'), qPrintable(target));
}

void TestInfo::helpPageFirstUseWritesAndOpens()
{
    QTemporaryDir dir;
    const QString page = dir.filePath("quintor.htm");
    FakeShell shell;
    ScriptedMessages messages;
    QWidget owner;
    showHelpPageAt(page, helpPageLines(), shell, messages, &owner);
    QVERIFY(messages.calls.isEmpty());
    QCOMPARE(shell.targets, QList<QUrl>{QUrl::fromLocalFile(page)});
    // The page is put together from the lines passed in, the local pages come from the resources.
    // All three must equal their resource byte for byte, line ends included.
    QCOMPARE(readFile(page), resource("quintor.htm"));
    for (const QString& name : LocalPages)
        QCOMPARE(readFile(dir.filePath(name)), resource(name));
    // The pages and nothing else: no temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // The page path the game uses: beside the executable, whose folder the
    // tests can write.
    QCOMPARE(helpPagePath(), HelpFileName());
}

void TestInfo::helpPagesAreWrittenOnlyWhileMissing()
{
    QTemporaryDir dir;
    const QString page = dir.filePath("quintor.htm");
    FakeShell shell;
    ScriptedMessages messages;
    showHelpPageAt(page, helpPageLines(), shell, messages, nullptr);

    const QByteArray edited("<html>meine Seite</html>\n");
    // Two of the three pages get other content and the third is deleted below. The second call may
    // then write only that one. Each file is closed at the end of its round, before the call.
    for (const QString& path : {page, dir.filePath(kRulesPageName)}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited);
    }
    QVERIFY(QFile::remove(dir.filePath(kPerfectPlayPageName)));
    showHelpPageAt(page, helpPageLines(), shell, messages, nullptr);
    QCOMPARE(readFile(page), edited);
    QCOMPARE(readFile(dir.filePath(kRulesPageName)), edited);
    QCOMPARE(readFile(dir.filePath(kPerfectPlayPageName)), resource(kPerfectPlayPageName));

    QVERIFY(QFile::remove(page));
    // Other lines than before show where the page comes from: the lines handed over, not the
    // resource. Each line gets a line feed, the last one too.
    showHelpPageAt(page, {"<html>", "neu", "</html>"}, shell, messages, nullptr);
    QCOMPARE(readFile(page), QByteArray("<html>\nneu\n</html>\n"));
    // Every call opens the page, whether it had to write something or not.
    QCOMPARE(shell.targets.size(), 3);
    QVERIFY(messages.calls.isEmpty());
}

void TestInfo::helpPageFailures_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("code");
    // An empty list means that every page could be written. The order is the one in which the
    // message names the paths.
    QTest::addColumn<QStringList>("unwritten");  // reported, in this order
    const QStringList all{"quintor.htm", kRulesPageName, kPerfectPlayPageName};
    QTest::newRow("browser fails") << "" << 31 << QStringList{};
    QTest::newRow("folder in place of the page") << "folder at page" << 33 << QStringList{"quintor.htm"};
    QTest::newRow("folder in place of the page, shell cannot open it") << "folder at page" << 2 << QStringList{"quintor.htm"};
    QTest::newRow("folder in place of a local page") << "folder at rules page" << 33 << QStringList{kRulesPageName};
    QTest::newRow("fifo in place of the page: no hang") << "fifo at page" << 33 << QStringList{"quintor.htm"};
    QTest::newRow("folder is a file") << "file at folder" << 2 << all;
    QTest::newRow("disk full") << "full disk" << 2 << all;
}

void TestInfo::helpPageFailures()
{
    QFETCH(QString, obstacle);
    QFETCH(int, code);
    QFETCH(QStringList, unwritten);
    QTemporaryDir root;
    QString folder = root.path();
    if (obstacle == "folder at page")
        QVERIFY(QDir().mkdir(root.filePath("quintor.htm")));
    if (obstacle == "folder at rules page")
        QVERIFY(QDir().mkdir(root.filePath(kRulesPageName)));
    // Opening a FIFO for writing blocks until someone reads from it. The command must notice that
    // this is no ordinary file before it opens it, or the test would never end.
    if (obstacle == "fifo at page")
        QCOMPARE(::mkfifo(QFile::encodeName(root.filePath("quintor.htm")).constData(), 0600), 0);
    if (obstacle == "file at folder") {
        // The folder's name belongs to a file, so no page can be created below it and all three
        // are reported.
        folder = root.filePath("kein-ordner");
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString page = JoinPath(folder, "quintor.htm");
    FakeShell shell;
    shell.code = code;
    ScriptedMessages messages;
    QWidget owner;
    {
        // The optional creates the limit only for the row that wants it and ends it with the
        // block, before the results are read.
        std::optional<FullDisk> full;
        if (obstacle == "full disk")
            full.emplace();
        showHelpPageAt(page, helpPageLines(), shell, messages, &owner);
    }

    // There can be up to two messages, with the failed writing first. All unwritten pages share
    // one message with one path per line; the failed opening has its own. A folder in place of the
    // page with code 2 gives both, with code 33 only the first.
    QStringList expected;
    if (!unwritten.isEmpty()) {
        QStringList paths;
        for (const QString& name : unwritten)
            paths << JoinPath(folder, name);
        expected << "Die Hilfeseite konnte nicht geschrieben werden: " + paths.join("\r\n");
    }
    if (code <= 32)
        expected << "Fehler beim Aufruf von " + page + ": " + QString::number(code);
    QCOMPARE(messages.messages(), expected);
    for (const auto& call : std::as_const(messages.calls))
        QCOMPARE(call.parent, &owner);
    // The page is handed over even when it could not be written.
    QCOMPARE(shell.targets, QList<QUrl>{QUrl::fromLocalFile(page)});
    // What was written is whole; what was not left no trace.
    for (const QString& name : {QStringLiteral("quintor.htm"), QString(kRulesPageName), QString(kPerfectPlayPageName)}) {
        const QFileInfo file(JoinPath(folder, name));
        // isFile() is false for a folder and a FIFO as well, so the obstacle itself does not count
        // as a written page. The size above 100 bytes tells a whole page from a fragment.
        if (unwritten.contains(name))
            QVERIFY(!file.isFile());
        else
            QVERIFY(file.isFile() && file.size() > 100);
    }
    if (obstacle == "full disk")
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestInfo::helpPageFolder_data()
{
    QTest::addColumn<QString>("exeDir");  // relative to a temporary folder
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("pageBeside");  // the page lies in exeDir, which is then read-only
    QTest::addColumn<QStringList>("installed");  // the pages in share/quintor; "-": no such folder
    QTest::addColumn<QString>("expected");  // exe, data or share
    // "-" means that the installed folder does not exist, whereas an empty list means that it
    // exists without pages. The difference decides: without the folder the game's own folder is
    // considered, with an empty one the data folder is used.
    const QStringList none{"-"};
    const QStringList all{"quintor.htm", kRulesPageName, kPerfectPlayPageName};
    QTest::newRow("writable folder") << "bin" << true << false << none << "exe";
    QTest::newRow("missing folder") << "fehlt" << false << false << none << "data";
    QTest::newRow("a file, not a folder") << "datei" << false << false << none << "data";
    QTest::newRow("below a file") << "datei/bin" << false << false << none << "data";
    // The page already lies there, so nothing needs to be written and a read-only folder will do.
    QTest::newRow("read-only folder with the page") << "nur-lesen" << false << true << none << "exe";
    QTest::newRow("installed pages") << "bin" << true << false << all << "share";
    QTest::newRow("installed pages before the page beside the game") << "nur-lesen" << false << true << all
                                                                     << "share";
    // Whatever is missing there, nothing is written beside an installed game
    // or into its pages' folder, though both can be written (root).
    for (const QString& missing : all) {
        QStringList installed = all;
        installed.removeOne(missing);
        QTest::addRow("installed pages without %s", qPrintable(missing)) << "bin" << true << false << installed
                                                                         << "data";
    }
    QTest::newRow("installed folder without pages") << "bin" << true << false << QStringList{} << "data";
}

void TestInfo::helpPageFolder()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, writable);
    QFETCH(bool, pageBeside);
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(QDir().mkdir(root.filePath("bin")));
    QVERIFY(QDir().mkdir(root.filePath("data")));
    QFile file(root.filePath("datei"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString share = root.filePath("share/quintor");
    if (installed != QStringList{"-"}) {
        QVERIFY(QDir().mkpath(share));
        for (const QString& name : std::as_const(installed)) {
            // The page is created empty by opening it. Only its presence matters for the choice of
            // folder, not its content.
            QFile page(JoinPath(share, name));
            QVERIFY(page.open(QIODevice::WriteOnly));
        }
    }

    const QString exe = root.filePath(exeDir) + "/";
    if (pageBeside) {
        QVERIFY(QDir().mkdir(exe));
        QFile page(exe + "quintor.htm");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        // The rights are taken away only after the page is created, as no file could be added to
        // the folder afterwards.
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Permission bits stop no root.
    if (pageBeside && folderIsWritable(exe))
        writable = true;
    QCOMPARE(folderIsWritable(exe), writable);
    const QString data = root.filePath("data");
    // The leading colons are needed because this test has the same name as the function it calls
    // and would hide it.
    QCOMPARE(::helpPageFolder(exe, share, data, "quintor.htm"),
             expected == "exe" ? exe : expected == "share" ? share : data);
    // The folder becomes writable again so that the temporary folder can delete the page in it at
    // the end.
    if (pageBeside)
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(root.filePath("bin")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
