// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "QuintorDLL.h"

#include "EngineRules.h"
#include "TableFile.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <csignal>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quintor::engine;

namespace {

// The account is written into a buffer of this size, and answersAreAlwaysLegal checks that its
// text stays shorter than the buffer, so that the closing zero byte still fits.
constexpr int kBufferSize = 32768 + 1;

// A sheet as the game sends it: "-1" for a free category.
using Sheet = std::array<QByteArray, 13>;

Sheet emptySheet()
{
    Sheet sheet;
    sheet.fill("-1");
    return sheet;
}

// Every category filled with valid points except the free ones.
Sheet sheetWithFree(std::initializer_list<int> free)
{
    // The entries stand in category order, and each is one that five dice can score. The six upper
    // ones add up to 1 + 4 + 9 + 12 + 15 + 18 = 59, so a full sheet from here stays below the
    // threshold of 63.
    static const char* const filled[13] = {"1", "4", "9", "12", "15", "18", "20", "0",
                                           "25", "30", "0", "0", "22"};
    Sheet sheet;
    for (int c = 0; c < 13; ++c)
        sheet[c] = filled[c];
    // Runs after the fill, so that the listed categories win over their points. Indices must lie
    // in 0 .. 12; an empty list gives a sheet with nothing left to choose.
    for (int c : free)
        sheet[c] = "-1";
    return sheet;
}

// Holds the 16 texts of one query, each in its own allocation.
class kQueryTexts {
public:
    // Builds the array in the order the library reads it: buffer at 0, the 13 fields at 1 .. 13,
    // the stage at 14, the dice at 15. The zeroed buffer makes account() empty until something is
    // written.
    kQueryTexts(const Sheet& sheet, const QByteArray& stage, const QByteArray& dice)
        : m_buffer(kBufferSize, '\0')
    {
        for (const auto& field : sheet)
            m_texts.push_back(field);
        m_texts.push_back(stage);
        m_texts.push_back(dice);
        // Non-const data() detaches each text from the byte array it was copied from. The library
        // so gets writable memory that belongs to this object alone, and the sheet of the caller
        // cannot change through it.
        for (auto& text : m_texts)
            m_pointers.push_back(text.data());
        // The buffer goes in last but at the front, which shifts every text by one: m_texts[13] is
        // m_pointers[14].
        m_pointers.insert(m_pointers.begin(), m_buffer.data());
    }

    char** texts() { return m_pointers.data(); }
    void setStage(int stage)
    {
        // The new number brings its own allocation, so the old pointer is stale after this line
        // and has to be fetched again. The other 15 pointers stay as they are.
        m_texts[13] = QByteArray::number(stage);
        m_pointers[14] = m_texts[13].data();
    }
    // Copies up to the first zero byte, so the result is the written text and not the whole
    // buffer.
    QByteArray account() const { return QByteArray(m_buffer.constData()); }
    // The count is fixed at 16 here; the test of wrong counts calls EinzelAbfrage itself.
    int32_t ask() { return EinzelAbfrage(16, texts()); }

private:
    QByteArray m_buffer;
    std::vector<QByteArray> m_texts;
    std::vector<char*> m_pointers;
};

// Builds a fresh query per call, for checks that need the answer but not the account.
int32_t ask(const Sheet& sheet, int stage, const QByteArray& dice)
{
    kQueryTexts query(sheet, QByteArray::number(stage), dice);
    return query.ask();
}

const QByteArray kValidDice = "51413";

// Faces in the answer's digits, counted; false for a digit outside 1 .. 6.
bool digitsOf(int32_t answer, std::array<int, 7>& counts)
{
    // Index 0 stays unused, so that a face is its own index. An answer of 0 leaves all counts at
    // zero and is true: no die kept. A negative answer would also skip the loop, so callers check
    // the range first.
    counts.fill(0);
    // Takes the digits from the right: 665 gives 5, 6, 6, hence counts[5] = 1 and counts[6] = 2.
    for (; answer > 0; answer /= 10) {
        const int digit = answer % 10;
        if (digit < 1 || digit > 6)
            return false;
        ++counts[digit];
    }
    return true;
}

// The 64-bit FNV-1a hash with its standard start value and prime. It lets a row carry a matching
// checksum over numbers that were altered on purpose.
quint64 fnv1a(QByteArrayView bytes)
{
    quint64 hash = 0xcbf29ce484222325ull;
    for (char b : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise widen to a
        // negative value and flip the upper 56 bits of the hash too.
        hash ^= static_cast<unsigned char>(b);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Sets the time of the entry itself, also of a link, to `seconds` ago.
bool makeOlder(const QString& path, int seconds)
{
    timespec times[2] {};
    // Access and modification time get the same value. Call this after the file is written and
    // closed, since a later write sets the modification time to now again.
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Also true for a link whose target is missing.
bool entryExists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// What sits where the table file belongs.
enum Place { PlainFile, Folder, Fifo };

} // namespace

// Drives the table library through its C functions: building, storing and reading the table,
// refusing damaged files, and answering queries from it. Qt Test runs initTestCase first and then
// the slots in declared order, calling a _data slot before the function that takes its rows. The
// loaded table belongs to the process and outlives a single function, so a function that needs one
// calls restoreGoodTable or writes one first. m_goodFile and m_allNumbers carry the good table
// from initTestCase to the later functions.
class TestQuintorDll : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void queryBeforeAnyTableIsNoAnswer();
    void writeBuildsLoadsAndStoresTable();
    void tableFileFaults_data();
    void tableFileFaults();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writePastTheFileSizeLimitEndsNoProcess();
    void writeRemovesOldLeftovers();
    void knownDecisions_data();
    void knownDecisions();
    void answersAreAlwaysLegal();
    void badQueriesGetNoAnswer_data();
    void badQueriesGetNoAnswer();
    void nullBufferStillAnswers();
    void tableFileLocation_data();
    void tableFileLocation();
    void exportsExactlyTheCFunctions();

private:
    void restoreGoodTable();

    // Has to stay the first member: the path and the guards below are initialised from it in
    // declared order, and in the reverse order of destruction the folder goes last.
    QTemporaryDir m_dir;
    // The good table's file. Nothing of this test may reach a real home folder.
    const QString m_path = m_dir.filePath("table/restgewinn.bin");
    const EnvGuard m_table{kTableFileVariable, QFile::encodeName(m_path)};
    const EnvGuard m_home{"HOME", QFile::encodeName(m_dir.filePath("home"))};
    const EnvGuard m_cache{"XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath("cache"))};
    // The complete bytes of a good table file, header and numbers.
    QByteArray m_goodFile;
    // How many numbers the good table holds, taken from its header. It is also what ReadRestgewinn
    // answers when nothing in a file can be used.
    int m_allNumbers = 0;
};

void TestQuintorDll::initTestCase()
{
    QVERIFY(m_dir.isValid());

    // Every function gets the good table's bytes, also when it runs alone;
    // then no table is loaded, as in a fresh process.
    QCOMPARE(WriteRestgewinn(), 0);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_goodFile = file.readAll();
    file.close();
    // The header is text and the numbers after it are binary. Latin-1 gives a character for every
    // byte, so it does no harm if the 300 bytes reach into the numbers. The blank after the digits
    // makes sure the number was not cut.
    const auto match = QRegularExpression("numbers: (\\d+) ").match(QString::fromLatin1(m_goodFile.left(300)));
    QVERIFY(match.hasMatch());
    m_allNumbers = match.captured(1).toInt();
    // Only the file goes; its folder stays, and restoreGoodTable relies on that because it creates
    // no folder.
    QVERIFY(QFile::remove(m_path));
    QCOMPARE(ReadRestgewinn(), -1);
}

// Puts the known bytes back and loads them, which needs no new calculation. It makes a function
// independent of what the ones before it left in memory or on disk.
void TestQuintorDll::restoreGoodTable()
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(m_goodFile);
    // Closing flushes the bytes to the file; the read in the next line would otherwise see a
    // shortened table.
    file.close();
    QCOMPARE(ReadRestgewinn(), 0);
}

void TestQuintorDll::queryBeforeAnyTableIsNoAnswer()
{
    QCOMPARE(ReadRestgewinn(), -1);
    // At stages 1 and 2 an answer of 0 is valid and means that no die is kept, so a missing table
    // must be told apart by -1.
    QCOMPARE(ask(emptySheet(), 1, kValidDice), -1);
    QCOMPARE(ask(emptySheet(), 3, kValidDice), -1);
}

void TestQuintorDll::writeBuildsLoadsAndStoresTable()
{
    QCOMPARE(WriteRestgewinn(), 0);
    QVERIFY(ask(emptySheet(), 3, kValidDice) >= 1);  // loaded without a read

    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Replaces the bytes taken in initTestCase with those of this write; the later functions work
    // with the newer ones.
    m_goodFile = file.readAll();
    file.close();
    QVERIFY(m_goodFile.startsWith("Quintor Restgewinn 1\n"));
    const auto match = QRegularExpression("numbers: (\\d+) ").match(QString::fromLatin1(m_goodFile.left(300)));
    QVERIFY(match.hasMatch());
    m_allNumbers = match.captured(1).toInt();
    QVERIFY(m_allNumbers > 0);
    // A number takes 8 bytes, so the file must be larger than the numbers alone by at least its
    // header.
    QVERIFY(m_goodFile.size() > m_allNumbers * 8);
    // Nothing but the table is left in its folder.
    QCOMPARE(QDir(QFileInfo(m_path).path()).entryList(QDir::Files), QStringList{"restgewinn.bin"});

    QCOMPARE(ReadRestgewinn(), 0);
}

// Each row alters a good file in one way. A file that is merely cut short answers with the count
// of missing numbers, anything else wrong with the count of all numbers.
void TestQuintorDll::tableFileFaults_data()
{
    QTest::addColumn<QByteArray>("content");  // what the file holds
    QTest::addColumn<int>("expected");        // ReadRestgewinn's answer; -2 for all numbers
    QTest::addColumn<int>("place");

    const QByteArray good = m_goodFile;
    // Offset of the first number, counted back from the end because the numbers fill the file's
    // tail.
    const qsizetype body = good.size() - m_allNumbers * 8;
    const QByteArray header = good.left(body);
    const int all = -2;

    QTest::newRow("one number missing") << good.chopped(8) << 1 << int(PlainFile);
    QTest::newRow("thousand numbers missing") << good.chopped(8000) << 1000 << int(PlainFile);
    // A number that lost only some of its bytes counts as missing as a whole, so 3 bytes less also
    // give 1.
    QTest::newRow("cut inside a number") << good.chopped(3) << 1 << int(PlainFile);
    QTest::newRow("header only") << header << all << int(PlainFile);
    QTest::newRow("cut inside the header") << header.left(30) << all << int(PlainFile);
    QTest::newRow("empty file") << QByteArray() << all << int(PlainFile);

    QByteArray flipped = good;
    // Flips one bit in the number with index 1543, as 12345 = 8 * 1543 + 1. Length and header stay
    // right, so only the checksum can tell.
    flipped[body + 12345] = static_cast<char>(flipped[body + 12345] ^ 0x10);
    QTest::newRow("a number changed") << flipped << all << int(PlainFile);

    QByteArray checksum = good;
    // Adds the 9 characters of the label, so this is the offset of the first checksum digit.
    const qsizetype digits = good.indexOf("fnv1a64: ") + 9;
    // Always picks a digit other than the present one, otherwise the row could test an unchanged
    // file.
    checksum[digits] = checksum[digits] == '0' ? '1' : '0';
    QTest::newRow("checksum changed") << checksum << all << int(PlainFile);

    // This row and the next three change the header without changing its length, so a refusal
    // cannot come from shifted numbers. The blank after "no" serves the same purpose. Each works
    // on a copy because replace() changes the array itself.
    QTest::newRow("other threshold") << QByteArray(good).replace("at 63", "at 62") << all << int(PlainFile);
    QTest::newRow("other bonus") << QByteArray(good).replace("bonus 35", "bonus 30") << all << int(PlainFile);
    QTest::newRow("other full house rule")
        << QByteArray(good).replace("Full House: yes", "Full House: no ") << all << int(PlainFile);
    QTest::newRow("other format version")
        << QByteArray(good).replace("Restgewinn 1", "Restgewinn 2") << all << int(PlainFile);
    QTest::newRow("a byte too many") << good + '\0' << all << int(PlainFile);

    // Right length and checksum, but a number no game can reach.
    QByteArray negative = good;
    const double minusOne = -1.0;
    // Overwrites the number with index 100, at body + 800, with the 8 bytes of -1.0.
    negative.replace(body + 8 * 100, 8, QByteArray(reinterpret_cast<const char*>(&minusOne), 8));
    // Hex digits padded with zeros to 16, the width of the field. A shorter text would shift the
    // numbers, and without a new checksum the row would only repeat the one with a changed number.
    const QByteArray newChecksum = QByteArray::number(fnv1a(QByteArrayView(negative).sliced(body)), 16)
                                       .rightJustified(16, '0');
    negative.replace(digits, 16, newChecksum);
    QTest::newRow("impossible number with right checksum") << negative << all << int(PlainFile);

    // The content is not used for a folder or a fifo, hence the empty array.
    QTest::newRow("folder in its place") << QByteArray() << all << int(Folder);
    // Opened without waiting for a writer, else the game would hang here.
    QTest::newRow("fifo in its place") << QByteArray() << all << int(Fifo);
}

void TestQuintorDll::tableFileFaults()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QFETCH(int, place);

    // A folder of its own keeps the faulty files away from the good table.
    const QString path = m_dir.filePath("faulty/restgewinn.bin");
    const EnvGuard table(kTableFileVariable, QFile::encodeName(path));
    QDir(m_dir.filePath("faulty")).removeRecursively();
    // For the folder row the table's own path becomes a directory; for the others only its parent
    // is made.
    QVERIFY(QDir().mkpath(place == Folder ? path : m_dir.filePath("faulty")));
    if (place == PlainFile) {
        // The file object ends with this block, which closes and flushes it before ReadRestgewinn
        // looks at it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (place == Fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QCOMPARE(ReadRestgewinn(), expected == -2 ? m_allNumbers : expected);
    // Never play from wrong numbers: the failed read left no table.
    QCOMPARE(ask(emptySheet(), 3, kValidDice), -1);

    QDir(m_dir.filePath("faulty")).removeRecursively();
    QCOMPARE(ReadRestgewinn(), -1);  // and a missing file answers -1
}

void TestQuintorDll::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("disk full") << false;
}

// Makes the write fail in one of two ways and checks that the former file survives byte for byte,
// with no partial file beside it.
void TestQuintorDll::failedWriteKeepsOldFile()
{
    QFETCH(bool, readOnlyFolder);
    // Permission bits do not hold root back, so the write would succeed and the row would prove
    // nothing.
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("root writes into read-only folders");

    const QString folder = m_dir.filePath("locked");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/restgewinn.bin";
    const EnvGuard table(kTableFileVariable, QFile::encodeName(path));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old table");
    }

    rlimit saved {};
    void (*savedHandler)(int) = SIG_DFL;
    if (readOnlyFolder) {
        // Without write permission on the folder no new entry can be made in it, though the old
        // file itself stays writable.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // A file size limit below the table's size fails the write the way a
        // full disk does, also for root.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit goes down. A process without privileges may raise it again up to the
        // hard limit, but could not raise a lowered hard limit.
        small.rlim_cur = 1024 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // The result is kept and compared only after limit, signal handler and permissions are back. A
    // failing QCOMPARE returns at once and would leave them changed for the functions that follow.
    const int32_t result = WriteRestgewinn();
    if (readOnlyFolder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }

    QCOMPARE(result, -1);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old table"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"restgewinn.bin"});
    // The numbers themselves are right, so the engine plays on from memory.
    QVERIFY(ask(emptySheet(), 3, kValidDice) >= 1);
}

// Past the limit a write ends the process by SIGXFSZ unless the program
// ignores it: the library starts no write its file cannot take.
void TestQuintorDll::writePastTheFileSizeLimitEndsNoProcess()
{
    const QString folder = m_dir.filePath("limited");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/restgewinn.bin";
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old table");
    }
    // The write runs in a process of its own, because here the signal keeps its default effect and
    // could end the writer.
    QProcess writer;
    writer.setProgram(QString::fromUtf8(TABLE_WRITER));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kTableFileVariable, path);
    writer.setProcessEnvironment(environment);
    // Runs in the child between fork and exec. The limit holds across exec, so it reaches the
    // writer while this process keeps its own.
    writer.setChildProcessModifier([] {
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024 * 1024;  // below the table's 2.73 MiB
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    writer.start();
    QVERIFY(writer.waitForFinished(120000));
    // A process ended by a signal reports CrashExit. NormalExit with code 1 shows that the writer
    // noticed the failure and ended by itself.
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 1);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old table"));
    // Hidden entries are listed too, so a leftover whose name starts with a dot would also show
    // up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"restgewinn.bin"});
}

void TestQuintorDll::writeRemovesOldLeftovers()
{
    // Inside this function these names hide the Folder and Fifo of the enum at the top of the
    // file.
    enum Kind { File, Folder, Fifo, LinkOut };
    // One entry placed beside the table: its age in seconds and whether the next write must remove
    // it.
    struct Fixture {
        const char* name;
        Kind kind;
        int age;
        bool gone;
    };
    // Only an old plain file named like the table plus a dot and exactly six letters or digits may
    // go. Each of the other rows misses one condition: too young, seven or five characters, a
    // hyphen, another base name, or a folder, fifo or link.
    static const Fixture fixtures[] = {
        {"restgewinn.bin.AbC123", File, 120, true},
        {"restgewinn.bin.Zy9870", File, 10, false},   // may be another game's write
        {"restgewinn.bin.AbC1234", File, 120, false},
        {"restgewinn.bin.AbC12", File, 120, false},
        {"restgewinn.bin.AbC-12", File, 120, false},
        {"restgewinn.bak.AbC123", File, 120, false},
        {"restgewinn.bin.DiR123", Folder, 120, false},
        {"restgewinn.bin.FiF123", Fifo, 120, false},
        {"restgewinn.bin.LnK123", LinkOut, 120, false},
    };

    const QString root = m_dir.filePath("leftovers");
    QDir(root).removeRecursively();
    const QString folder = root + "/table";
    // The link's target has a fitting name and age as well, so a cleanup that followed the link
    // would find a file it may remove.
    const QString outside = root + "/outside/restgewinn.bin.LnK123";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(root + "/outside"));
    {
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("not ours");
    }
    QVERIFY(makeOlder(outside, 120));
    for (const Fixture& f : fixtures) {
        const QString path = folder + '/' + f.name;
        switch (f.kind) {
        case File: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
        case Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Fifo:
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case LinkOut:
            QVERIFY(QFile::link(outside, path));
            break;
        }
        // The age comes last, after the entry exists and its file object is closed, because
        // creating an entry sets its time to now.
        QVERIFY(makeOlder(path, f.age));
    }

    const EnvGuard table(kTableFileVariable, QFile::encodeName(folder + "/restgewinn.bin"));
    QCOMPARE(WriteRestgewinn(), 0);

    for (const Fixture& f : fixtures) {
        // Both sides equal means a mismatch: still there though it should be gone, or gone though
        // it should stay.
        if (entryExists(folder + '/' + f.name) == f.gone)
            QFAIL(qPrintable(QString("%1 should %2").arg(f.name, f.gone ? "be gone" : "stay")));
    }
    QVERIFY(entryExists(folder + "/restgewinn.bin"));
    QFile target(outside);
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("not ours"));
    target.close();

    QDir(root).removeRecursively();
}

// Before the last roll the answer lists the dice to keep as digits, highest first, so 31524 comes
// back as 54321. At the last roll it is the category counted from 1.
void TestQuintorDll::knownDecisions_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("dice");  // die 1 last, as the game sends them
    QTest::addColumn<int>("expected");

    QTest::newRow("five sixes at the last roll") << emptySheet() << 3 << QByteArray("66666") << 12;
    QTest::newRow("five sixes at the first roll keeps all") << emptySheet() << 1 << QByteArray("66666") << 66666;
    QTest::newRow("large straight at the first roll keeps all")
        << emptySheet() << 1 << QByteArray("31524") << 54321;
    QTest::newRow("stage beyond three is the last roll") << emptySheet() << 7 << QByteArray("66666") << 12;
    // Chance alone: keep a die above what rerolling it is worth (4.25 with two rolls, 3.5 with one).
    QTest::newRow("only chance, two rolls to go") << sheetWithFree({Chance}) << 1 << QByteArray("64516") << 665;
    // The 4 is kept here because 4 is above 3.5. With two rolls to go it is rerolled, being below
    // 4.25: 64516 gives 665, while 64316 gives 664 here.
    QTest::newRow("only chance, one roll to go") << sheetWithFree({Chance}) << 2 << QByteArray("64316") << 664;
    QTest::newRow("only chance, no roll left") << sheetWithFree({Chance}) << 3 << QByteArray("11111") << 13;
    QTest::newRow("only quintor, keep the triple") << sheetWithFree({FiveOfAKind}) << 2 << QByteArray("25322") << 222;
    // With one category free there is no choice: the answer is 1 although the dice score nothing
    // there.
    QTest::newRow("only ones, none shown, zero entered") << sheetWithFree({Ones}) << 3 << QByteArray("66543") << 1;
    // The expected 0 is a real answer, reroll all five, and not a refusal.
    QTest::newRow("only ones, keep nothing of 2-3-4-5-6") << sheetWithFree({Ones}) << 1 << QByteArray("23456") << 0;
}

void TestQuintorDll::knownDecisions()
{
    restoreGoodTable();
    QFETCH(Sheet, sheet);
    QFETCH(int, stage);
    QFETCH(QByteArray, dice);
    QFETCH(int, expected);
    kQueryTexts query(sheet, QByteArray::number(stage), dice);
    QCOMPARE(query.ask(), expected);
    // An answered query describes itself in the buffer; a refused one begins with "keine Antwort"
    // instead.
    QVERIFY(query.account().startsWith("Stufe "));
}

void TestQuintorDll::answersAreAlwaysLegal()
{
    restoreGoodTable();
    // The fixed seed repeats the same 5000 rounds in every run. The generator's sequence is laid
    // down by the C++ standard, so a failing round can be found again on another platform.
    std::mt19937 random(20260101);
    auto die = [&] { return static_cast<int>(random() % 6) + 1; };
    // Returns the dice as text and fills counts with the same roll. Here index 0 stands for face
    // 1, unlike in digitsOf, where a face is its own index.
    auto roll = [&](FaceCounts& counts) {
        QByteArray text;
        counts.fill(0);
        for (int i = 0; i < 5; ++i) {
            const int face = die();
            ++counts[face - 1];
            text += char('0' + face);
        }
        return text;
    };

    for (int round = 0; round < 5000; ++round) {
        // A sheet from random rolls: every entry is one the game could have made.
        Sheet sheet = emptySheet();
        unsigned filled = 0;
        // Gives 0 .. 12 entries, so at least one category stays free. The search below therefore
        // ends, and the last roll has something to name.
        const int entries = static_cast<int>(random() % 13);
        for (int e = 0; e < entries; ++e) {
            int c;
            do
                c = static_cast<int>(random() % 13);
            while (filled & (1u << c));
            filled |= 1u << c;
            FaceCounts counts;
            roll(counts);
            sheet[c] = QByteArray::number(points(c, counts, true));
        }
        FaceCounts dice;
        const QByteArray diceText = roll(dice);
        int stage = 1 + static_cast<int>(random() % 3);

        kQueryTexts query(sheet, QByteArray::number(stage), diceText);
        int32_t answer = query.ask();
        const auto context = qPrintable(QString("round %1 stage %2 dice %3 answer %4")
                                            .arg(round).arg(stage).arg(diceText).arg(answer));
        QVERIFY2(query.account().size() < kBufferSize, context);
        // Keeping all five is asked again one stage later; that answer must agree.
        while (answer > 11110 && stage < 3) {
            std::array<int, 7> kept;
            QVERIFY2(digitsOf(answer, kept), context);
            for (int f = 1; f <= 6; ++f)
                QVERIFY2(kept[f] == dice[f - 1], context);
            query.setStage(++stage);
            const int32_t again = query.ask();
            // Stage 3 is exempt, since its answer is a category and cannot equal five kept dice.
            QVERIFY2(stage == 3 || again == answer, context);
            answer = again;
        }
        if (stage >= 3) {
            QVERIFY2(answer >= 1 && answer <= 13, context);
            // Bit 0 stands for category 1, so answer - 1 is the bit that must be clear.
            QVERIFY2(!(filled & (1u << (answer - 1))), context);
        } else {
            std::array<int, 7> kept;
            // The range is checked before the digits, because digitsOf accepts negative numbers.
            // Fewer than five dice are kept here, and below no face may be kept more often than it
            // was rolled.
            QVERIFY2(answer >= 0 && answer < 11111 && digitsOf(answer, kept), context);
            for (int f = 1; f <= 6; ++f)
                QVERIFY2(kept[f] <= dice[f - 1], context);
        }
    }
}

void TestQuintorDll::badQueriesGetNoAnswer_data()
{
    QTest::addColumn<int>("count");
    // The index counts in the array handed to the library, where 0 is the buffer: 5 is the field
    // of sheet[4], 14 the stage, 15 the dice.
    QTest::addColumn<int>("nullText");  // index of a text to pass as null, -1 none, 99 the array
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QByteArray>("stage");
    QTest::addColumn<QByteArray>("dice");

    const Sheet empty = emptySheet();
    // One given entry on an otherwise free sheet, so that only this entry can cause the refusal.
    auto field = [](int c, const QByteArray& value) {
        Sheet sheet = emptySheet();
        sheet[c] = value;
        return sheet;
    };
    QTest::newRow("count 15") << 15 << -1 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("count 17") << 17 << -1 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("count 0") << 0 << -1 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("count negative") << -16 << -1 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("null array") << 16 << 99 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("null field") << 16 << 5 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("null stage") << 16 << 14 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("null dice") << 16 << 15 << empty << QByteArray("1") << kValidDice;
    QTest::newRow("empty field") << 16 << -1 << field(Chance, "") << QByteArray("1") << kValidDice;
    QTest::newRow("field not a number") << 16 << -1 << field(Twos, "zwei") << QByteArray("1") << kValidDice;
    QTest::newRow("field with a space") << 16 << -1 << field(Twos, " 4") << QByteArray("1") << kValidDice;
    QTest::newRow("field with a plus") << 16 << -1 << field(Twos, "+4") << QByteArray("1") << kValidDice;
    QTest::newRow("field far too long") << 16 << -1 << field(Twos, QByteArray(5000, '4')) << QByteArray("1") << kValidDice;
    QTest::newRow("field with a leading zero") << 16 << -1 << field(Twos, "04") << QByteArray("1") << kValidDice;
    QTest::newRow("free written -01") << 16 << -1 << field(Twos, "-01") << QByteArray("1") << kValidDice;
    QTest::newRow("field -2") << 16 << -1 << field(Ones, "-2") << QByteArray("1") << kValidDice;
    // From here on the entries are well-formed numbers that five dice cannot score in their
    // category: ones end at 5, twos are even, sixes end at 30, and chance lies in 5 .. 30.
    QTest::newRow("ones 6") << 16 << -1 << field(Ones, "6") << QByteArray("1") << kValidDice;
    QTest::newRow("twos odd") << 16 << -1 << field(Twos, "3") << QByteArray("1") << kValidDice;
    QTest::newRow("sixes 36") << 16 << -1 << field(Sixes, "36") << QByteArray("1") << kValidDice;
    QTest::newRow("three of a kind 4") << 16 << -1 << field(ThreeOfAKind, "4") << QByteArray("1") << kValidDice;
    QTest::newRow("four of a kind 31") << 16 << -1 << field(FourOfAKind, "31") << QByteArray("1") << kValidDice;
    QTest::newRow("full house 20") << 16 << -1 << field(FullHouse, "20") << QByteArray("1") << kValidDice;
    QTest::newRow("small straight 40") << 16 << -1 << field(SmallStraight, "40") << QByteArray("1") << kValidDice;
    QTest::newRow("large straight 30") << 16 << -1 << field(LargeStraight, "30") << QByteArray("1") << kValidDice;
    QTest::newRow("quintor 49") << 16 << -1 << field(FiveOfAKind, "49") << QByteArray("1") << kValidDice;
    QTest::newRow("chance 0") << 16 << -1 << field(Chance, "0") << QByteArray("1") << kValidDice;
    QTest::newRow("chance 31") << 16 << -1 << field(Chance, "31") << QByteArray("1") << kValidDice;
    QTest::newRow("stage 0") << 16 << -1 << empty << QByteArray("0") << kValidDice;
    QTest::newRow("stage negative") << 16 << -1 << empty << QByteArray("-1") << kValidDice;
    QTest::newRow("stage empty") << 16 << -1 << empty << QByteArray("") << kValidDice;
    QTest::newRow("stage not whole") << 16 << -1 << empty << QByteArray("2.5") << kValidDice;
    QTest::newRow("stage with a plus") << 16 << -1 << empty << QByteArray("+1") << kValidDice;
    // A stage beyond three counts as the last roll, as 7 does in knownDecisions, but only while
    // the number fits into 32 bits.
    QTest::newRow("stage beyond 32 bits") << 16 << -1 << empty << QByteArray("99999999999") << kValidDice;
    QTest::newRow("die 0") << 16 << -1 << empty << QByteArray("1") << QByteArray("12340");
    QTest::newRow("die 7") << 16 << -1 << empty << QByteArray("1") << QByteArray("72345");
    QTest::newRow("four dice") << 16 << -1 << empty << QByteArray("1") << QByteArray("1234");
    QTest::newRow("six dice") << 16 << -1 << empty << QByteArray("1") << QByteArray("123456");
    QTest::newRow("dice with a letter") << 16 << -1 << empty << QByteArray("1") << QByteArray("12a45");
    QTest::newRow("dice negative") << 16 << -1 << empty << QByteArray("1") << QByteArray("-1234");
    QTest::newRow("no dice") << 16 << -1 << empty << QByteArray("1") << QByteArray("");
    // Every text is valid by itself here; the query fails because no category is left to name.
    QTest::newRow("every category filled") << 16 << -1 << sheetWithFree({}) << QByteArray("3") << kValidDice;
}

void TestQuintorDll::badQueriesGetNoAnswer()
{
    QFETCH(int, count);
    QFETCH(int, nullText);
    QFETCH(Sheet, sheet);
    QFETCH(QByteArray, stage);
    QFETCH(QByteArray, dice);

    // With a table, so that only the query can be at fault.
    restoreGoodTable();
    kQueryTexts query(sheet, stage, dice);
    char** texts = query.texts();
    if (nullText == 99)
        texts = nullptr;
    else if (nullText >= 0)
        texts[nullText] = nullptr;
    // -1: at stage 1 or 2 it keeps no die, at stage 3 it names no category.
    QCOMPARE(EinzelAbfrage(count, texts), -1);
    // The buffer may be used only when the count is right and the array exists, as its address is
    // the array's first entry. Then the refusal is written there, also when another text is null.
    if (count == 16 && texts != nullptr)
        QVERIFY(query.account().startsWith("keine Antwort"));
    else
        QVERIFY(query.account().isEmpty());  // no promise of a buffer: nothing written
}

void TestQuintorDll::nullBufferStillAnswers()
{
    restoreGoodTable();
    kQueryTexts query(emptySheet(), "3", "66666");
    // The buffer is optional: the account is dropped, and the answer is the same 12 as for five
    // sixes in knownDecisions.
    query.texts()[0] = nullptr;
    QCOMPARE(query.ask(), 12);
}

// The rows show the order of precedence: the variable first, then an absolute XDG cache folder,
// then .cache in the home folder. The variable names the file itself, the other two only a folder
// to which quintor/restgewinn.bin is added.
void TestQuintorDll::tableFileLocation_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("xdgCache");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected");

    QTest::newRow("variable names the file") << QByteArray("/x/table.bin") << QByteArray("/c")
                                             << QByteArray("/h") << "/x/table.bin";
    QTest::newRow("XDG cache folder") << QByteArray() << QByteArray("/c") << QByteArray("/h")
                                      << "/c/quintor/restgewinn.bin";
    QTest::newRow("relative XDG cache folder is ignored")
        << QByteArray() << QByteArray("c") << QByteArray("/h") << "/h/.cache/quintor/restgewinn.bin";
    QTest::newRow("home when no XDG cache folder")
        << QByteArray() << QByteArray() << QByteArray("/h") << "/h/.cache/quintor/restgewinn.bin";
}

void TestQuintorDll::tableFileLocation()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, xdgCache);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);

    const EnvGuard table(kTableFileVariable, variable);
    const EnvGuard cache("XDG_CACHE_HOME", xdgCache);
    const EnvGuard homeFolder("HOME", home);
    QCOMPARE(QString::fromStdString(tableFilePath()), expected);
}

void TestQuintorDll::exportsExactlyTheCFunctions()
{
    QProcess nm;
    // Lists the dynamic symbols the library defines itself; those it merely imports are left out.
    nm.start("nm", {"-D", "--defined-only", QStringLiteral(QUINTORDLL_PATH)});
    if (!nm.waitForFinished() || nm.exitCode() != 0)
        QSKIP("nm is not available");
    QSet<QString> names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const auto parts = QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
        // A defined symbol prints as address, type and name. Other lines, such as the empty one at
        // the end, have a different number of parts.
        if (parts.size() == 3)
            names.insert(parts[2]);
    }
    // Comparing sets makes the order irrelevant but reports an extra name as well as a missing
    // one. A C++ function exported by accident would appear under its mangled name and fail here.
    QCOMPARE(names, (QSet<QString>{"ReadRestgewinn", "WriteRestgewinn", "EinzelAbfrage",
                                    "QuintorPrepare", "QuintorChoices", "QuintorTurnValue", "QuintorThreads"}));
}

// Supplies a main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestQuintorDll)
#include "tst_quintordll.moc"
