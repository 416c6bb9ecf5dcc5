// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Environment.h"
#include "platform/HilfsFkt.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Where the game keeps its files, and how it reads a settings file that may
// hold anything.
class TestHilfsFkt : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each slot ending in _data with the test of the same name: it runs first and
    // fills the table, then the test body runs once per row and picks up its values with QFETCH.
    void joinPath_data();
    void joinPath();
    void exeBaseName_data();
    void exeBaseName();
    void settingsFileName_data();
    void settingsFileName();
    void dataDirUsesAppDataMakerAndBaseName();
    void dataDirFallsBackBesideTheExecutable_data();
    void dataDirFallsBackBesideTheExecutable();
    void dataDirIsWorkedOutOnce();
    void appDataStandInUsesXdgWhenUnset();
    void registryStandIn();
    void settingsValuesFromAnyFile_data();
    void settingsValuesFromAnyFile();
};

// An empty directory still gets the separator, so the result "/c" is an absolute path, not the
// relative "c".
void TestHilfsFkt::joinPath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "/a/b" << "c" << "/a/b/c";
    QTest::newRow("trailing separator kept single") << "/a/b/" << "c" << "/a/b/c";
    QTest::newRow("empty directory") << "" << "c" << "/c";
}

void TestHilfsFkt::joinPath()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(JoinPath(dir, name), joined);
}

// Only a dot after the last slash counts, and only the last such dot is cut: "/opt/q.d/quintor"
// keeps "quintor", while "a.b.c" loses just ".c".
void TestHilfsFkt::exeBaseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("with extension") << "/opt/q/quintor.exe" << "quintor";
    QTest::newRow("without extension") << "/opt/q/quintor" << "quintor";
    QTest::newRow("dot in a folder only") << "/opt/q.d/quintor" << "quintor";
    QTest::newRow("two dots") << "/x/a.b.c" << "a.b";
}

void TestHilfsFkt::exeBaseName()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(ExeBaseName(path), base);
}

// A name longer than four characters has its last three replaced by "ini", whatever they are:
// "x.exe" becomes "x." plus "ini", and "spielen" becomes "spie" plus "ini". With four characters
// the fixed name "config.ini" is used instead.
void TestHilfsFkt::settingsFileName_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("ini");
    QTest::newRow("quintor.exe") << "quintor.exe" << "quintor.ini";
    QTest::newRow("five characters") << "x.exe" << "x.ini";
    QTest::newRow("four characters") << "q.ex" << "config.ini";
    QTest::newRow("no extension loses three characters") << "spielen" << "spieini";
}

void TestHilfsFkt::settingsFileName()
{
    QFETCH(QString, exe);
    QFETCH(QString, ini);
    QCOMPARE(settingsFileNameFor(exe), ini);
}

void TestHilfsFkt::dataDirUsesAppDataMakerAndBaseName()
{
    QTemporaryDir appData;
    QTemporaryDir exeDir;
    // Both folders start out empty, so findDataDir itself has to create the maker folder and the
    // one below it. The executable's folder is passed with its trailing slash, the form that its
    // last fallback hands back unchanged.
    const QString found = findDataDir(appData.path(), exeDir.path() + "/", "quintor");
    QCOMPARE(found, appData.path() + "/Morvenak/quintor");
    QVERIFY(QFileInfo(found).isDir());
    QVERIFY(!QFileInfo::exists(exeDir.path() + "/home"));
}

// The fallbacks in order: without an AppData folder "home" is created and used directly; with a
// blocked maker folder an existing "home" gets a subfolder named after the program; with no "home"
// either, the executable's folder serves.
void TestHilfsFkt::dataDirFallsBackBesideTheExecutable_data()
{
    QTest::addColumn<bool>("appDataIsFolder");
    QTest::addColumn<bool>("makerCreatable");
    QTest::addColumn<bool>("homeExists");
    QTest::addColumn<QString>("expected");  // relative to the exe dir
    QTest::newRow("AppData no folder") << false << true << false << "home";
    QTest::newRow("maker folder impossible, home exists") << true << false << true << "home/quintor";
    QTest::newRow("maker folder impossible, no home") << true << false << false << "";
}

void TestHilfsFkt::dataDirFallsBackBesideTheExecutable()
{
    QFETCH(bool, appDataIsFolder);
    QFETCH(bool, makerCreatable);
    QFETCH(bool, homeExists);
    QFETCH(QString, expected);

    QTemporaryDir root;
    const QString exeDir = root.path() + "/bin/";
    QVERIFY(QDir().mkpath(exeDir));
    if (homeExists)
        QVERIFY(QDir().mkpath(exeDir + "home"));
    QString appData = root.path() + "/appdata";
    if (appDataIsFolder) {
        QVERIFY(QDir().mkpath(appData));
        // Read only when AppData is a folder, so the flag has no effect in the first row.
        if (!makerCreatable) {
            // A file of the maker folder's name: the folder cannot be made.
            QFile blocker(appData + "/Morvenak");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
    }
    const QString found = findDataDir(appData, exeDir, "quintor");
    // The empty expectation stands for exeDir itself, trailing slash included; "home" gives
    // root/bin/home.
    QCOMPARE(found, expected.isEmpty() ? exeDir : exeDir + expected);
    QVERIFY(QFileInfo(found).isDir());
}

void TestHilfsFkt::dataDirIsWorkedOutOnce()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const EnvGuard firstAppData("AppData", first.path().toLocal8Bit());
    // The path may already be cached from an earlier call, so the cache is dropped after AppData
    // is set and before DataDir() reads it.
    resetPathCaches();
    const QString dir = DataDir();
    QVERIFY(dir.startsWith(first.path()));
    const EnvGuard secondAppData("AppData", second.path().toLocal8Bit());
    // AppData now names the second folder, yet the answer stays the first until the caches are
    // reset below.
    QCOMPARE(DataDir(), dir);
    // The settings name is derived as if the program ended in ".exe": a test program called "abc"
    // would give "abc.exe" and so "abc.ini".
    QCOMPARE(SettingsFileName(), dir + "/" + settingsFileNameFor(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".exe"));
    resetPathCaches();
    QVERIFY(DataDir().startsWith(second.path()));
    // Leaves no cached path to a temporary folder that is deleted when this test returns.
    resetPathCaches();
}

void TestHilfsFkt::appDataStandInUsesXdgWhenUnset()
{
    QTemporaryDir xdg;
    const EnvGuard noAppData("AppData", QByteArray());
    const EnvGuard xdgData("XDG_DATA_HOME", (xdg.path() + "/share").toLocal8Bit());
    QCOMPARE(Environment::appDataFolder(), xdg.path() + "/share");
    // Nobody made "share" beforehand, so asking for the folder must have created it.
    QVERIFY(QFileInfo(xdg.path() + "/share").isDir());
    // AppData takes precedence over XDG_DATA_HOME and is returned as it stands.
    const EnvGuard appData("AppData", "/somewhere");
    QCOMPARE(Environment::appDataFolder(), QStringLiteral("/somewhere"));
}

void TestHilfsFkt::registryStandIn()
{
    const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
    QCOMPARE(ReadRegistryString(RegistryRoot::LocalMachine, key, "RegisteredOwner", "x"),
             Environment::registeredOwner());
    // The default "x" is given only for an unknown key, as in the next check; a known key without
    // the value yields an empty string.
    QCOMPARE(ReadRegistryString(RegistryRoot::LocalMachine, key, "NoSuchValue", "x"), QString());
    QCOMPARE(ReadRegistryString(RegistryRoot::LocalMachine, "Software\\Other", "RegisteredOwner", "x"),
             QStringLiteral("x"));
    QVERIFY(!Environment::registeredOwner().contains(QLatin1Char(',')));
}

void TestHilfsFkt::settingsValuesFromAnyFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("engine");
    QTest::newRow("missing sections") << QByteArray("") << "fallback" << 0;
    QTest::newRow("plain values") << QByteArray("[Namen]\nSpieler1=Anna\n[Engine]\nSpieler1=1\n") << "Anna" << 1;
    QTest::newRow("hexadecimal engine") << QByteArray("[Engine]\nSpieler1=0x1\n") << "fallback" << 1;
    QTest::newRow("engine not a number") << QByteArray("[Engine]\nSpieler1=eins\n") << "fallback" << 0;
    // QSettings splits an unquoted comma into a string list, so readIniString has to put the parts
    // together again to return the whole name.
    QTest::newRow("hand-written comma") << QByteArray("[Namen]\nSpieler1=Anna, Bert\n") << "Anna, Bert" << 0;
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[[[=\n\x01\x02", 11) << "fallback" << 0;
    QTest::newRow("key under another section") << QByteArray("[Andere]\nSpieler1=Anna\n") << "fallback" << 0;
}

void TestHilfsFkt::settingsValuesFromAnyFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(int, engine);
    QTemporaryDir dir;
    const QString path = dir.filePath("quintor.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes to disk; QSettings opens the file by its path and would
    // otherwise miss them.
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(readIniString(settings, "Namen", "Spieler1", "fallback"), name);
    // The default is 0, so "eins" and a missing key both end at 0, while "0x1" is read as
    // hexadecimal and gives 1.
    QCOMPARE(readIniInteger(settings, "Engine", "Spieler1", 0), engine);
}

// Creates a QCoreApplication without a display, which is enough for applicationFilePath() above.
QTEST_GUILESS_MAIN(TestHilfsFkt)
#include "tst_hilfsfkt.moc"
