// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Leftovers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folder, Fifo, LinkOut and DanglingLink carry names and ages that would qualify for removal, so
// those rows show that the kind of entry alone keeps them.
enum class Kind { File, Folder, Fifo, LinkOut, DanglingLink };

// Sets the time of the entry itself, also of a link, to `seconds` ago.
bool makeOlder(const QString& path, int seconds)
{
    timespec times[2] {};
    // Access and modification time get the same whole second; the nanoseconds stay zero from the
    // initialiser.
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    // Without AT_SYMLINK_NOFOLLOW a dangling link would make the call fail, and a link to the
    // outside file would date that file and not the link.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Also true for a link whose target is missing.
bool entryExists(const QString& path)
{
    struct stat info {};
    // QFile::exists follows links and would report a dangling link as absent, which the test would
    // read as removed.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The file is flushed and closed when it goes out of scope here, so no late write can renew
    // the time that makeOlder sets afterwards.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// This has to stand at global scope, outside the unnamed namespace, and lets Kind serve as a
// column type in the data table.
Q_DECLARE_METATYPE(Kind)

// The temporary files that saves killed before their rename left behind.
class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyOldLeftoversOfTheSavedFileGo_data();
    void onlyOldLeftoversOfTheSavedFileGo();
    void everyOldLeftoverGoesAtOnce();
    void pathWithoutFileNameRemovesNothing_data();
    void pathWithoutFileNameRemovesNothing();
};

void TestLeftovers::onlyOldLeftoversOfTheSavedFileGo_data()
{
    QTest::addColumn<QString>("saved");  // the file whose save leaves them
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("age");  // seconds
    QTest::addColumn<bool>("gone");

    const QString hs = "highscore.dat";
    const QString ini = "quintor.ini";
    // Rows that expect removal are 120 seconds old or more and the young one is 10, so the age
    // limit is pinned between those two and not to an exact second.
    QTest::newRow("old highscore leftover") << hs << "highscore.dat.AbC123" << Kind::File << 120 << true;
    QTest::newRow("old settings leftover") << ini << "quintor.ini.x9Y8z7" << Kind::File << 120 << true;
    QTest::newRow("digits only") << hs << "highscore.dat.123456" << Kind::File << 3600 << true;
    QTest::newRow("young: another game may be saving") << hs << "highscore.dat.AbC123" << Kind::File << 10 << false;
    // From here the names each break one part of the pattern: saved name, a dot, then exactly six
    // ASCII letters or digits.
    QTest::newRow("seven characters") << hs << "highscore.dat.AbC1234" << Kind::File << 120 << false;
    QTest::newRow("five characters") << hs << "highscore.dat.AbC12" << Kind::File << 120 << false;
    QTest::newRow("backup") << hs << "highscore.dat.bak" << Kind::File << 120 << false;
    QTest::newRow("sign among the six") << hs << "highscore.dat.AbC-12" << Kind::File << 120 << false;
    // U+00E4 counts as a letter in Unicode, so a check with QChar::isLetterOrNumber would take
    // this name for a leftover.
    QTest::newRow("umlaut among the six") << hs << QString::fromUtf8("highscore.dat.AbC\u00e412")
                                          << Kind::File << 120 << false;
    QTest::newRow("no dot") << hs << "highscore.dat_AbC123" << Kind::File << 120 << false;
    QTest::newRow("other file's leftover") << hs << "other.dat.ABCDEF" << Kind::File << 120 << false;
    QTest::newRow("highscores' leftover on saving settings") << ini << "highscore.dat.AbC123" << Kind::File
                                                             << 120 << false;
    // The saved name occurs inside this one but not at its start, so a match that is not anchored
    // at the front would fail here.
    QTest::newRow("longer name ending alike") << hs << "xhighscore.dat.ABCDEF" << Kind::File << 120 << false;
    QTest::newRow("folder") << hs << "highscore.dat.DiR123" << Kind::Folder << 120 << false;
    QTest::newRow("fifo") << hs << "highscore.dat.FiF123" << Kind::Fifo << 120 << false;
    QTest::newRow("link to an old file outside") << hs << "highscore.dat.LnK123" << Kind::LinkOut << 120
                                                 << false;
    QTest::newRow("link to nothing") << hs << "highscore.dat.LnK456" << Kind::DanglingLink << 120 << false;
}

void TestLeftovers::onlyOldLeftoversOfTheSavedFileGo()
{
    QFETCH(QString, saved);
    QFETCH(QString, entry);
    QFETCH(Kind, kind);
    QFETCH(int, age);
    QFETCH(bool, gone);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("data");
    const QString outside = dir.filePath("outside/highscore.dat.OuT123");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(dir.filePath("outside")));
    QVERIFY(writeFile(outside, "not ours"));
    // The link's target is an old regular file with a leftover's name, so code that looked through
    // the link would find everything it needs to remove it.
    QVERIFY(makeOlder(outside, 3600));
    const QString savedPath = folder + '/' + saved;
    QVERIFY(writeFile(savedPath, "saved"));
    // The saved file is old as well, so its survival below cannot be put down to its age.
    QVERIFY(makeOlder(savedPath, 3600));

    const QString path = folder + '/' + entry;
    switch (kind) {
    case Kind::File:
        QVERIFY(writeFile(path, "cut short"));
        break;
    case Kind::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::LinkOut:
        QVERIFY(QFile::link(outside, path));
        break;
    case Kind::DanglingLink:
        QVERIFY(QFile::link(dir.filePath("outside/missing"), path));
        break;
    }
    // Ageing comes after creation, because creating or writing the entry sets its time to now.
    QVERIFY(makeOlder(path, age));

    removeSaveLeftovers(savedPath);

    QCOMPARE(entryExists(path), !gone);
    QVERIFY(entryExists(savedPath));
    QFile target(outside);
    QVERIFY(target.open(QIODevice::ReadOnly));
    // Reading the target by its own path shows that neither the file nor its content was touched
    // through the link.
    QCOMPARE(target.readAll(), QByteArray("not ours"));
}

void TestLeftovers::everyOldLeftoverGoesAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // No highscore.dat is created here, so the leftovers have to go even when the saved file
    // itself is absent.
    const QStringList old = {"highscore.dat.AAAAAA", "highscore.dat.bbbbbb", "highscore.dat.999999"};
    const QString young = "highscore.dat.Young1";
    for (const QString& name : old + QStringList{young}) {
        QVERIFY(writeFile(dir.filePath(name), "cut short"));
        QVERIFY(makeOlder(dir.filePath(name), name == young ? 0 : 120));
    }

    removeSaveLeftovers(dir.filePath("highscore.dat"));

    // Comparing the whole listing checks both sides at once: the three old files are gone and the
    // young one is still there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{young});
}

void TestLeftovers::pathWithoutFileNameRemovesNothing_data()
{
    QTest::addColumn<bool>("empty");  // else the folder's path with a trailing separator
    QTest::newRow("empty path") << true;
    QTest::newRow("folder path") << false;
}

void TestLeftovers::pathWithoutFileNameRemovesNothing()
{
    QFETCH(bool, empty);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without a file name, every ".XXXXXX" would look like a leftover.
    const QString lookalike = dir.filePath(".AbC123");
    QVERIFY(writeFile(lookalike, "not a leftover"));
    QVERIFY(makeOlder(lookalike, 120));
    const QString current = QDir::currentPath();
    // An empty path could be resolved against the current directory, so the lookalike is put
    // exactly there; otherwise the empty row could pass without testing anything.
    QVERIFY(QDir::setCurrent(dir.path()));

    removeSaveLeftovers(empty ? QString() : dir.path() + '/');

    // The directory is restored before the check, because a failing QVERIFY returns at once and
    // would leave the process inside a folder that QTemporaryDir then deletes.
    QDir::setCurrent(current);
    QVERIFY(entryExists(lookalike));
}

// The tests touch files only, so an application object without a GUI is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
