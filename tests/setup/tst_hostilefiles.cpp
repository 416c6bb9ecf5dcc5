// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "core/HighscoreRecord.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "platform/FileTargets.h"
#include "platform/HilfsFkt.h"
#include "platform/Settings.h"
#include "support/TestApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// What stands in a file's place before the game starts.
enum class Fixture { Nothing, Fifo, Folder, LinkToFifo, LinkToFolder, LinkToFile, StaleLockFolder, Damaged, OldName };

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Puts the fixture at path; elsewhere is a folder beside it for link targets.
void lay(Fixture fixture, const QString& path, const QString& elsewhere, const QByteArray& content)
{
    QDir().mkpath(elsewhere);
    const QByteArray name = QFile::encodeName(path);
    switch (fixture) {
    case Fixture::Nothing: break;
    case Fixture::Fifo: QCOMPARE(::mkfifo(name.constData(), 0600), 0); break;
    case Fixture::Folder: QVERIFY(QDir().mkpath(path)); break;
    case Fixture::LinkToFifo:
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere + "/fifo").constData(), 0600), 0);
        QVERIFY(QFile::link(elsewhere + "/fifo", path));
        break;
    case Fixture::LinkToFolder:
        QVERIFY(QDir().mkpath(elsewhere + "/folder"));
        QVERIFY(QFile::link(elsewhere + "/folder", path));
        break;
    case Fixture::LinkToFile:
        writeBytes(elsewhere + "/kept", content);
        QVERIFY(QFile::link(elsewhere + "/kept", path));
        break;
    case Fixture::StaleLockFolder:
        writeBytes(path, content);
        QVERIFY(QDir().mkpath(path + ".lock"));
        break;
    case Fixture::Damaged:
    case Fixture::OldName: writeBytes(path, content); break;
    }
}

// The kind of thing at path, without following a link: f file, d folder,
// p fifo, l link.
char kindAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    return S_ISLNK(info.st_mode) ? 'l' : S_ISDIR(info.st_mode) ? 'd' : S_ISFIFO(info.st_mode) ? 'p' : 'f';
}

} // namespace

Q_DECLARE_METATYPE(Fixture)

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsFile_data();
    void settingsFile();
    void largeSettingsFileKeepsAnOldName_data();
    void largeSettingsFileKeepsAnOldName();
    void highscoreFile_data();
    void highscoreFile();
    void twoCopiesKeepBothResults();
    void resultKeptWhenTheRunEndsInTheNameDialog_data();
    void resultKeptWhenTheRunEndsInTheNameDialog();
    void secondCopySavesWhileTheNameIsAsked_data();
    void secondCopySavesWhileTheNameIsAsked();
    void dataFolderOfTheExecutableGivesPlainPaths();
    void writesPastTheFileSizeLimitFail_data();
    void writesPastTheFileSizeLimitFail();
    void twoCopiesKeepEachOthersSettings();
    void saveWaitsForAnotherCopyToLetGo_data();
    void saveWaitsForAnotherCopyToLetGo();
    void heldLockNeverBlocksTheWindow_data();
    void heldLockNeverBlocksTheWindow();
};

void TestHostileFiles::initTestCase()
{
    // The stale locks laid here are never let go: waiting 1.5 s for one
    // fails the save no differently. The copies of the game this test starts
    // wait as long as the player's game does.
    setSaveLockTimeout(std::chrono::milliseconds(50));
}

void TestHostileFiles::settingsFile_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("startName");   // Form1's name after the start
    QTest::addColumn<bool>("saved");           // closing writes the file
    QTest::addColumn<char>("kindAfter");      // what stands there afterwards

    const QByteArray good = "[Namen]\nSpieler1=Anna\n";
    QTest::newRow("fifo: no hang, defaults") << Fixture::Fifo << QByteArray() << "" << false << 'p';
    QTest::newRow("folder") << Fixture::Folder << QByteArray() << "" << false << 'd';
    QTest::newRow("link to a fifo") << Fixture::LinkToFifo << QByteArray() << "" << false << 'l';
    QTest::newRow("link to a folder") << Fixture::LinkToFolder << QByteArray() << "" << false << 'l';
    QTest::newRow("link to a file is followed") << Fixture::LinkToFile << good << "Anna" << true << 'l';
    QTest::newRow("stale lock folder: no freeze") << Fixture::StaleLockFolder << good << "Anna" << false << 'f';
    QTest::newRow("damaged file: written, no message")
        << Fixture::Damaged << QByteArray("[Namen]\nSpieler1=Anna\n[\xff\x01=\n\"=\"\"\n") << "Anna" << true << 'f';
    QTest::newRow("name of an older copy in Windows-1252")
        << Fixture::OldName << QByteArray("[Namen]\r\nSpieler1=J\xf6rg\r\n") << "Jörg" << true << 'f';
}

void TestHostileFiles::settingsFile()
{
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, content);
    QFETCH(QString, startName);
    QFETCH(bool, saved);
    QFETCH(char, kindAfter);

    auto game = std::make_unique<TestApp>(TestApp::NotStarted{});
    const QString path = SettingsFileName();
    lay(fixture, path, game->home.path() + "/elsewhere", content);
    game->start();
    TForm1* f1 = game->form1();
    if (!startName.isEmpty())
        QCOMPARE(f1->EditName->text(), startName);
    f1->EditName->setText(f1->EditName->text() + "!");
    QElapsedTimer clock;
    clock.start();
    f1->close();
    QVERIFY(clock.elapsed() < 10000);  // a lock that cannot be had fails the save, it never waits for ever

    const QStringList messages = game->messages.messages();
    if (saved) {
        QVERIFY(messages.isEmpty());
        QSettings stored(path, QSettings::IniFormat);
        QCOMPARE(stored.value("Namen/Spieler1").toString(), startName + "!");
    } else {
        QCOMPARE(messages, QStringList{"Die Einstellungen konnten nicht gespeichert werden: " + path});
    }
    QCOMPARE(kindAt(path), kindAfter);
    if (fixture == Fixture::LinkToFifo)
        QCOMPARE(kindAt(game->home.path() + "/elsewhere/fifo"), 'p');
    if (fixture == Fixture::StaleLockFolder)
        QCOMPARE(readFile(path), content);
}

void TestHostileFiles::largeSettingsFileKeepsAnOldName_data()
{
    // Past 1 MiB, where the Windows-1252 reading used to stop.
    const QByteArray longText(2 << 20, 'x');
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::newRow("long value in another section")
        << "[Namen]\r\nSpieler1=J\xf6rg M\xfcller\r\n[Notizen]\r\nText=" + longText + "\r\n" << "Jörg Müller";
    QTest::newRow("long value beside the name, first")
        << "[Namen]\r\nNotiz=" + longText + "\r\nSpieler1=J\xf6rg M\xfcller\r\n" << "Jörg Müller";
}

// A name written by an older copy reads as Windows-1252 and goes back as
// UTF-8 whatever the size of the file: never as replacement characters.
void TestHostileFiles::largeSettingsFileKeepsAnOldName()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    TestApp game(TestApp::NotStarted{});
    const QString path = SettingsFileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeBytes(path, content);
    game.start();
    QCOMPARE(game.form1()->EditName->text(), name);
    game.form1()->close();  // the name unchanged: it goes back as the file holds it
    QVERIFY(game.messages.messages().isEmpty());

    const QByteArray written = readFile(path);
    QVERIFY(!written.contains("\xef\xbf\xbd"));  // U+FFFD in UTF-8
    QVERIFY(written.size() > 2 << 20);            // the long value is kept
    QSettings stored(path, QSettings::IniFormat);
    QCOMPARE(stored.value("Namen/Spieler1").toString(), name);
}

void TestHostileFiles::highscoreFile_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<char>("kindAfter");
    QTest::newRow("folder") << Fixture::Folder << 'd';
    QTest::newRow("fifo") << Fixture::Fifo << 'p';
    QTest::newRow("link to a fifo") << Fixture::LinkToFifo << 'l';
    QTest::newRow("link to a folder") << Fixture::LinkToFolder << 'l';
    QTest::newRow("stale lock folder") << Fixture::StaleLockFolder << 'f';
}

void TestHostileFiles::highscoreFile()
{
    // The list shows the new result; the player is told once that it could
    // not be saved; what stands in the file's place stays as it was.
    QFETCH(Fixture, fixture);
    QFETCH(char, kindAfter);
    TestApp game(TestApp::NotStarted{});
    const QString path = DataDir() + "/highscore.dat";
    const QByteArray old = QByteArray(126 * 256, '\0');
    lay(fixture, path, game.home.path() + "/elsewhere", old);
    game.start();
    THighForm* list = game.app->HighForm;
    game.messages.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    list->offerResult(120, "Anna", false);
    QCOMPARE(list->Entries[0].Points(), 120);
    QVERIFY(!list->waitForWrites());
    QTRY_COMPARE(game.messages.messages(), QStringList{"Die Bestenliste konnte nicht gespeichert werden: " + path});
    QCOMPARE(kindAt(path), kindAfter);
    if (fixture == Fixture::StaleLockFolder)
        QCOMPARE(readFile(path), old);
}

namespace {

struct CopyRun {
    bool ended = false;  // on its own, not by a signal or the time limit
    int exitCode = -1;
    QStringList messages;  // what the second copy told the player
    QString errors;        // stderr, where the start check prints its messages
};

// Runs a program; fileSizeLimit (bytes) is set in the child alone, as
// "ulimit -f" would.
CopyRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   rlim_t fileSizeLimit = RLIM_INFINITY)
{
    CopyRun run;
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([fileSizeLimit] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start();
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.ended = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.messages = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

// The second copy of the game put into folder under this program's name, so
// that it finds the same data folder (unless its environment says
// otherwise); empty when it cannot be put there.
QString secondCopyIn(const QString& folder)
{
    const QString copy = folder + '/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!QFile::copy(QString::fromUtf8(SECOND_COPY), copy)
        || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner))
        return {};
    return copy;
}

// Runs the second copy of the game with arguments from folder.
CopyRun runCopyIn(const QString& folder, const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                  rlim_t fileSizeLimit = RLIM_INFINITY)
{
    const QString copy = secondCopyIn(folder);
    if (copy.isEmpty())
        return {};
    return runProgram(copy, arguments, environment, fileSizeLimit);
}

// True when the second copy ended well, without a message.
bool runSecondCopy(const QStringList& arguments)
{
    QTemporaryDir folder;
    const CopyRun run = runCopyIn(folder.path(), arguments);
    return run.ended && run.exitCode == 0;
}

} // namespace

void TestHostileFiles::twoCopiesKeepBothResults()
{
    TestApp first;
    THighForm* list = first.app->HighForm;
    QCOMPARE(list->Entries[0].Points(), 0);  // the first copy read an empty list

    // Meanwhile a second copy of the game saves its result.
    QVERIFY(runSecondCopy({"130", "Zweite"}));

    first.messages.onModal = [](QDialog*) { return int(QDialog::Accepted); };
    list->offerResult(110, "Erste", false);
    QVERIFY(list->waitForWrites());
    QCoreApplication::sendPostedEvents();
    QVERIFY(first.messages.messages().isEmpty());

    THighscoreList onDisk;
    const QByteArray bytes = readFile(DataDir() + "/highscore.dat");
    readHighscoreRecords({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}, onDisk);
    QCOMPARE(onDisk[0].Points(), 130);
    QCOMPARE(QByteArray::fromStdString(onDisk[0].Name()), QByteArray("Zweite"));
    QCOMPARE(onDisk[1].Points(), 110);
    QCOMPARE(QByteArray::fromStdString(onDisk[1].Name()), QByteArray("Erste"));
}

namespace {

// The first places of the list as the file holds it: points and name.
QStringList savedList(int places)
{
    THighscoreList onDisk;
    onDisk.fill(placeholderEntry(0));
    const QByteArray bytes = readFile(DataDir() + "/highscore.dat");
    readHighscoreRecords({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}, onDisk);
    QStringList list;
    for (int i = 0; i < places; ++i)
        list << QString::number(onDisk[std::size_t(i)].Points()) + ' ' + QString::fromStdString(onDisk[std::size_t(i)].Name());
    return list;
}

} // namespace

void TestHostileFiles::resultKeptWhenTheRunEndsInTheNameDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("kept");  // the name the result is saved under
    QTest::newRow("exit(), as when the display goes: the name in the field") << "exit" << false << "Getippt";
    QTest::newRow("SIGTERM: the name proposed") << "term" << true << "Vorschlag";
}

// A result asked for its name was saved only once the dialog closed: a
// logout, SIGTERM or the display gone while it asked lost it.
void TestHostileFiles::resultKeptWhenTheRunEndsInTheNameDialog()
{
    QFETCH(QString, how);
    QFETCH(bool, killed);
    QFETCH(QString, kept);
    TestApp game(TestApp::NotStarted{});
    THighscoreList list;
    list.fill(placeholderEntry(0));
    list[0] = THighscoreEntry(200, "Alt", "");
    QVERIFY(QDir().mkpath(DataDir()));
    const std::vector<std::uint8_t> records = writeHighscoreRecords(list);
    writeBytes(DataDir() + "/highscore.dat", QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size())));

    QTemporaryDir folder;
    const CopyRun run = runCopyIn(folder.path(), {"--end-asked", "150", "Vorschlag", "Getippt", how});
    QCOMPARE(run.ended, !killed);
    if (!killed)
        QCOMPARE(run.exitCode, 0);
    QCOMPARE(savedList(3), (QStringList{"200 Alt", "150 " + kept, "0 ???"}));
    QVERIFY(!QFileInfo::exists(DataDir() + "/highscore.dat.lock"));
}

void TestHostileFiles::secondCopySavesWhileTheNameIsAsked_data()
{
    QTest::addColumn<int>("points");  // of the second copy's result
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("a better result, above") << 170 << "Zweite" << QStringList{"170 Zweite", "110 Erste", "0 ???"};
    QTest::newRow("the same result under the proposed name, below")
        << 110 << "Vorschlag" << QStringList{"110 Erste", "110 Vorschlag", "0 ???"};
}

// The result is in the file under the proposed name while the dialog asks;
// a second copy saving meanwhile keeps its result, and the name the player
// gives goes to this copy's own.
void TestHostileFiles::secondCopySavesWhileTheNameIsAsked()
{
    QFETCH(int, points);
    QFETCH(QString, name);
    QFETCH(QStringList, saved);
    TestApp first;
    THighForm* list = first.app->HighForm;
    bool secondSaved = false;
    first.messages.onModal = [&](QDialog* shown) {
        if (shown == first.app->EnterNameForm) {
            first.app->EnterNameForm->EditName->setText("Erste");
            list->waitForWrites();  // the result under its proposed name is in the file
            secondSaved = runSecondCopy({QString::number(points), name});
        }
        return int(QDialog::Accepted);
    };
    list->offerResult(110, "Vorschlag", false);
    QVERIFY(secondSaved);
    QVERIFY(list->waitForWrites());
    QCoreApplication::sendPostedEvents();
    QVERIFY(first.messages.messages().isEmpty());
    QCOMPARE(savedList(3), saved);
    QCOMPARE(QString::fromStdString(list->Entries[std::size_t(saved.indexOf("110 Erste"))].Name()),
             QStringLiteral("Erste"));
}

// Two copies of the game at once, each saving its settings when it closes:
// what one of them left alone keeps what the other saved.
void TestHostileFiles::twoCopiesKeepEachOthersSettings()
{
    // Both copies read the file of an earlier run.
    TestApp first(TestApp::NotStarted{});
    QVERIFY(QDir().mkpath(first.dataDir()));
    QSettings earlier(first.dataDir() + "/" + QFileInfo(SettingsFileName()).fileName(), QSettings::IniFormat);
    earlier.setValue("Namen/Spieler1", "Anna");
    earlier.setValue("Engine/Spieler1", 0);
    earlier.sync();
    QCOMPARE(earlier.status(), QSettings::NoError);
    first.start();
    QCOMPARE(SettingsFileName(), earlier.fileName());
    TForm1* board = first.form1();
    // Meanwhile a second copy renames the first player and closes.
    QVERIFY(runSecondCopy({"--name", "Zweite Kopie"}));
    QCOMPARE(readIniString(*openSettings(SettingsFileName()), "Namen", "Spieler1", ""),
             QStringLiteral("Zweite Kopie"));

    // The first copy changes only the engine, then closes.
    QCOMPARE(board->EditName->text(), QStringLiteral("Anna"));
    board->ComboBoxComputername->setCurrentIndex(1);
    board->close();
    QVERIFY(first.messages.messages().isEmpty());
    const auto saved = openSettings(SettingsFileName());
    QCOMPARE(readIniString(*saved, "Namen", "Spieler1", ""), QStringLiteral("Zweite Kopie"));
    QCOMPARE(readIniInteger(*saved, "Engine", "Spieler1", -1), 1);
}

// The last fallback of the data folder is the executable's own folder,
// whose name ends in "/": the message named ".../bin//highscore.dat".
void TestHostileFiles::dataFolderOfTheExecutableGivesPlainPaths()
{
    QTemporaryDir folder;
    // No AppData folder, and a file where "home" would be made.
    writeBytes(folder.filePath("home"), "not a folder");
    QVERIFY(QDir().mkdir(folder.filePath("highscore.dat")));  // the save fails
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AppData", folder.filePath("no-such-folder"));
    const CopyRun run = runCopyIn(folder.path(), {"130", "Anna"}, environment);
    QVERIFY(run.ended);
    QCOMPARE(run.messages,
             QStringList{"Die Bestenliste konnte nicht gespeichert werden: " + folder.path() + "/highscore.dat"});
}

void TestHostileFiles::writesPastTheFileSizeLimitFail_data()
{
    QTest::addColumn<bool>("game");        // the game's start check, else the second copy
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("limit");        // bytes, as "ulimit -f" sets it in KiB
    QTest::addColumn<QString>("file");     // in the data folder, there before the run
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("told"); // %1 the data folder

    THighscoreList list;
    list.fill(placeholderEntry(0));
    list[0] = THighscoreEntry(200, "Alt", "");
    const std::vector<std::uint8_t> records = writeHighscoreRecords(list);
    QTest::newRow("highscore list past 16 KiB")
        << false << QStringList{"130", "Anna"} << 16 * 1024 << "highscore.dat"
        << QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size()))
        << QStringList{"Die Bestenliste konnte nicht gespeichert werden: %1/highscore.dat"};
    // Qt commits an INI file cut short at the limit as if it were whole.
    QTest::newRow("settings and the engine's table past 1 MiB")
        << true << QStringList{"--check-start"} << 1024 * 1024 << "quintor.ini"
        << "[Namen]\nSpieler1=Anna\n[Notizen]\nText=" + QByteArray(2 << 20, 'x') + "\n"
        << QStringList{"quintor: Datei Restgewinn konnte nicht erzeugt werden.",
                       "quintor: Die Einstellungen konnten nicht gespeichert werden: %1/quintor.ini"};
}

// A write past the file size limit ended the game by SIGXFSZ without a word,
// leaving a lock or a temporary file behind. It is a failed write like that
// of a full disk: the player is told, the old file stays, nothing is left.
void TestHostileFiles::writesPastTheFileSizeLimitFail()
{
    QFETCH(bool, game);
    QFETCH(QStringList, arguments);
    QFETCH(int, limit);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, told);

    QTemporaryDir home;
    QTemporaryDir programFolder;
    const QString program = game ? QString::fromUtf8(QUINTOR) : QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString dataFolder = home.filePath("Morvenak/" + QFileInfo(program).fileName());
    QVERIFY(QDir().mkpath(dataFolder));
    writeBytes(dataFolder + '/' + file, content);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AppData", home.path());
    environment.insert("QUINTOR_RESTGEWINN", home.filePath("cache/restgewinn.bin"));

    const CopyRun run = game ? runProgram(program, arguments, environment, rlim_t(limit))
                             : runCopyIn(programFolder.path(), arguments, environment, rlim_t(limit));
    QVERIFY2(run.ended, qPrintable(run.errors));
    QCOMPARE(run.exitCode, 1);
    const QString said = game ? run.errors : run.messages.join('\n');
    for (const QString& message : told)
        QVERIFY2(said.contains(message.arg(dataFolder)), qPrintable(said));
    QCOMPARE(readFile(dataFolder + '/' + file), content);
    // No lock and no temporary file.
    QCOMPARE(QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{file});
    QCOMPARE(QDir(home.filePath("cache")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestHostileFiles::saveWaitsForAnotherCopyToLetGo_data()
{
    QTest::addColumn<QStringList>("arguments");  // of the second copy
    QTest::addColumn<bool>("settings");           // else the highscore list
    QTest::newRow("settings") << QStringList{"--name", "Zweite"} << true;
    QTest::newRow("highscore list") << QStringList{"130", "Zweite"} << false;
}

// A save waits a while for another copy of the game that holds the file's
// lock: that copy saving at the same moment is no failure to tell.
void TestHostileFiles::saveWaitsForAnotherCopyToLetGo()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, settings);
    TestApp first(TestApp::NotStarted{});
    const QString path = settings ? SettingsFileName() : DataDir() + "/highscore.dat";
    QLockFile held(path + ".lock");
    QVERIFY(held.tryLock());

    QTemporaryDir folder;
    QProcess second;
    second.setProgram(secondCopyIn(folder.path()));
    QVERIFY(!second.program().isEmpty());
    second.setArguments(arguments);
    second.start();
    QVERIFY(second.waitForStarted());
    QTest::qWait(500);  // the first copy's save, well within the wait
    QCOMPARE(second.state(), QProcess::Running);  // waiting, not given up
    held.unlock();
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.readAllStandardOutput(), QByteArray());  // no message
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    if (settings)
        QCOMPARE(readIniString(*openSettings(path), "Namen", "Spieler1", ""), QStringLiteral("Zweite"));
    else
        QCOMPARE(savedList(1), QStringList{"130 Zweite"});
}

void TestHostileFiles::heldLockNeverBlocksTheWindow_data()
{
    QTest::addColumn<bool>("folder");  // a folder in the lock's place, else another copy holds the lock
    QTest::newRow("another copy holds the lock") << false;
    QTest::newRow("a folder in the lock's place") << true;
}

// Every save waited for the file's lock on the GUI thread, up to 1.5 s and
// twice at a game's end: the window froze while another copy held the lock
// or a folder stood in its place. The result and its new name now return
// at once, shown in the list; the failure is told once, and the result is
// written once the lock is free.
void TestHostileFiles::heldLockNeverBlocksTheWindow()
{
    QFETCH(bool, folder);
    setSaveLockTimeout(std::chrono::milliseconds(1500));  // as long as the player's game waits
    const auto shortWait = qScopeGuard([] { setSaveLockTimeout(std::chrono::milliseconds(50)); });
    TestApp game;
    const QString path = DataDir() + "/highscore.dat";
    const QString lock = path + ".lock";
    QTemporaryDir programFolder;
    QProcess holder;
    if (folder) {
        QVERIFY(QDir().mkdir(lock));
    } else {
        holder.setProgram(secondCopyIn(programFolder.path()));
        QVERIFY(!holder.program().isEmpty());
        holder.setArguments({"--hold-lock", lock});
        holder.start();
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine(), QByteArray("held\n"));
    }
    const auto lockHeld = [&] { return folder ? QFileInfo(lock).isDir() : holder.state() == QProcess::Running; };

    THighForm* list = game.app->HighForm;
    game.messages.onModal = [&](QDialog* shown) {
        if (shown == game.app->EnterNameForm)
            game.app->EnterNameForm->EditName->setText("Anna B.");
        return int(QDialog::Accepted);
    };
    list->offerResult(120, "Anna", false);
    // Back before the lock is free, and before the wait for it ran out.
    QVERIFY(lockHeld());
    QVERIFY(game.messages.messages().isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(list->Entries[0].Points(), 120);
    QCOMPARE(QString::fromStdString(list->Entries[0].Name()), QStringLiteral("Anna B."));
    const QStringList told{"Die Bestenliste konnte nicht gespeichert werden: " + path};
    QTRY_COMPARE_WITH_TIMEOUT(game.messages.messages(), told, 15000);
    QVERIFY(lockHeld());

    if (folder) {
        QVERIFY(QDir().rmdir(lock));
    } else {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(savedList(2), (QStringList{"120 Anna B.", "0 ???"}), 15000);
    QCOMPARE(game.messages.messages(), told);  // the retries that failed are not told again
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
