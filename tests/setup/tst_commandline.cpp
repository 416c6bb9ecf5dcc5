// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The game's command line, answered before any window system is asked for:
// on a terminal with no display a wrong option ended in Qt's abort (SIGABRT)
// with its platform text, and an argument the game does not take started it.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutADisplay_data();
    void answeredWithoutADisplay();
};

// Qt Test calls this before the test of the same name and runs that test once per row, so a new
// case needs only a new row, its values in the order of the columns.
void TestCommandLine::answeredWithoutADisplay_data()
{
    QTest::addColumn<QString>("language");  // LANGUAGE of the desktop
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, empty: none, as on a bare terminal
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Looked for anywhere in the output, so a row may give just the start of a longer text, as
    // "Aufruf:" does for the help.
    QTest::addColumn<QString>("said");      // on stdout or stderr

    QTest::newRow("unknown option") << "de" << "" << QStringList{"--bogus"} << 1 << "Unbekannte Option 'bogus'.";
    QTest::newRow("unknown option, English") << "en" << "" << QStringList{"--bogus"} << 1
                                             << "Unknown option 'bogus'.";
    QTest::newRow("unknown option with one dash") << "de" << "" << QStringList{"-bogus"} << 1
                                                  << "Unbekannte Option 'bogus'.";
    // The desktop asks for German, yet the error is expected in English: --lang has to take effect
    // before the error over a later option is worded.
    QTest::newRow("--lang en before it") << "de" << "" << QStringList{"--lang", "en", "--bogus"} << 1
                                         << "Unknown option 'bogus'.";
    QTest::newRow("a value missing") << "de" << "" << QStringList{"--lang"} << 1 << "Nach '--lang' fehlt der Wert.";
    // The one row that expects exit code 2; the other refused command lines end with 1.
    QTest::newRow("a language it does not speak")
        << "en" << "" << QStringList{"-lang", "xx"} << 2 << "quintor: there is no language “xx”; the choices are de, en.";
    QTest::newRow("an argument the game does not take")
        << "de" << "" << QStringList{"spielstand.json"} << 1
        << "quintor: Unerwartetes Argument „spielstand.json“; Quintor nimmt nur die Optionen an, die --help nennt.";
    QTest::newRow("an argument the game does not take, English")
        << "en" << "" << QStringList{"--check-start", "spielstand.json"} << 1
        << "quintor: unexpected argument “spielstand.json”; Quintor takes only the options that --help lists.";
    QTest::newRow("help") << "de" << "" << QStringList{"--help"} << 0 << "Aufruf:";
    QTest::newRow("help, English") << "en" << "" << QStringList{"-h"} << 0 << "Usage:";
    QTest::newRow("version") << "en" << "" << QStringList{"--version"} << 0 << "Quintor " QUINTOR_VERSION;
    // The value "xcb" belongs to -platform and must not count as an unexpected argument; -v at the
    // end is still answered, with exit code 0.
    QTest::newRow("Qt's own options pass by")
        << "de" << "" << QStringList{"-platform", "xcb", "-style=fusion", "--reverse", "-v"} << 0
        << "Quintor " QUINTOR_VERSION;
    QTest::newRow("with a window system, the same") << "de" << "offscreen" << QStringList{"-platform", "offscreen", "x"}
                                                    << 1 << "Unerwartetes Argument „x“";
}

void TestCommandLine::answeredWithoutADisplay()
{
    QFETCH(QString, language);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits the tester's environment. LC_ALL and LC_MESSAGES take precedence over
    // LANG for messages, so left in place they could override the language a row sets.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("LANGUAGE", language);
    environment.insert("LANG", "C.UTF-8");
    environment.insert("HOME", home.path());
    environment.insert("AppData", home.path());
    environment.insert("QUINTOR_RESTGEWINN", home.filePath("restgewinn.bin"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(QUINTOR_EXE), arguments);
    // Also false when the program cannot be started. A game that took the arguments and kept
    // running would fail here after 20 seconds.
    QVERIFY(game.waitForFinished(20000));
    const QString output = QString::fromUtf8(game.readAllStandardOutput() + game.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash; an abort by signal shows up
    // here as CrashExit.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QVERIFY2(game.exitCode() == exitCode, qPrintable(output));
    QVERIFY2(output.contains(said), qPrintable(output));
    // Qt's own complaint about a missing display speaks of the "platform plugin"; it must not
    // appear even beside the right answer.
    QVERIFY2(!output.contains("platform plugin"), qPrintable(output));
}

// Without a GUI application object the test itself runs on a machine with no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
