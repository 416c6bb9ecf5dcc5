// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorLibrary.h"
#include "board/MainForm1.h"
#include "platform/EngineLibrary.h"
#include "platform/EngineModule.h"
#include "platform/LibraryCheck.h"
#include "support/TestApp.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Tests the check made on the engine library before it is loaded, and the game and advisor that
// load it. Small ELF headers built in memory go through checkElfImage, and damaged copies of the
// built library are written to temporary directories and go through the file check and the bridge.
// Loads that could kill the process run in a forked child whose end comes back as text, so a crash
// shows up as a failed comparison. Other tests put the game and the advisor on one shared module
// and swap the file underneath, or play with a cut library to see the fallback move.
char* toString(LibraryFault fault)
{
    // The text is empty for LibraryFault::None, so it gets words of its own; a failed QCOMPARE
    // would otherwise print a blank value.
    const QString text = describeLibraryFault(fault);
    // QTest::toString allocates the string, and QCOMPARE frees it with delete[] after printing.
    return QTest::toString(text.isEmpty() ? QStringLiteral("kein Fehler") : text);
}

namespace {

// The headers of a small, whole ELF shared object in either class and byte
// order: the header, a PT_LOAD over everything before the section header
// table, a PT_DYNAMIC inside it, and three section headers at the end.
class ElfImage {
public:
    // Lays out header, two program headers, 64 bytes of content and three section headers, with no
    // gaps. For 64-bit the content ends at 64 + 2 * 56 + 64 = 240 and the image at 240 + 3 * 64 =
    // 432; for 32-bit the ends are 52 + 2 * 32 + 64 = 180 and 180 + 3 * 40 = 300. The unchanged
    // image must pass the check, because every test case alters one aspect of it.
    ElfImage(bool is64, bool bigEndian)
        : m_is64(is64)
        , m_bigEndian(bigEndian)
    {
        const int header = is64 ? 64 : 52;
        const int shdr = is64 ? 64 : 40;
        const int content = header + 2 * phdrSize() + 64;
        // The fill makes every field not written below zero, and put() needs the full size in
        // place because it overwrites bytes and does not append.
        bytes.fill('\0', content + 3 * shdr);
        bytes[0] = '\x7f';
        bytes[1] = 'E';
        bytes[2] = 'L';
        bytes[3] = 'F';
        bytes[4] = is64 ? 2 : 1;
        bytes[5] = bigEndian ? 2 : 1;
        bytes[6] = 1;
        // The identification bytes above are single bytes, the same in both orders; from here on
        // fields are wider and must go through put().
        put(16, 2, 3);  // ET_DYN
        put(is64 ? 32 : 28, word(), quint64(header));  // e_phoff
        put(is64 ? 40 : 32, word(), quint64(content)); // e_shoff
        put(is64 ? 52 : 40, 2, quint64(header));
        put(phentsizeAt(), 2, quint64(phdrSize()));
        put(is64 ? 56 : 44, 2, 2);
        put(shentsizeAt(), 2, quint64(shdr));
        put(shnumAt(), 2, 3);
        // The load segment ends exactly where the section header table starts, so cutting the
        // table off leaves both segments whole.
        setSegment(0, 1, 0, quint64(content));                        // PT_LOAD
        // The dynamic segment takes the first 32 of the 64 content bytes: 176 to 208 in the 64-bit
        // image, 116 to 148 in the 32-bit one.
        setSegment(1, 2, quint64(header + 2 * phdrSize()), 32);        // PT_DYNAMIC
    }

    // Writes the low `width` bytes of `value` in the image's own byte order, whatever the host's
    // order is. The value 3 in two bytes becomes 03 00 in little endian and 00 03 in big endian.
    // Higher bits are dropped silently, so the caller has to pass a value that fits.
    void put(qsizetype at, int width, quint64 value)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (m_bigEndian ? width - 1 - i : i);
            bytes[at + i] = char((value >> shift) & 0xff);
        }
    }
    // Rewrites type, offset and file size of one program header and leaves its other fields alone.
    // The entry is found from the fixed layout, not from e_phoff, so it is the original table that
    // changes even if e_phoff was altered before.
    void setSegment(int index, quint64 type, quint64 offset, quint64 filesz)
    {
        const qsizetype at = (m_is64 ? 64 : 52) + index * phdrSize();
        put(at, 4, type);
        // The 64-bit entry has its flags right after the type, which is why the offset sits at 8
        // there and at 4 in the 32-bit entry.
        put(at + (m_is64 ? 8 : 4), word(), offset);
        put(at + (m_is64 ? 32 : 16), word(), filesz);
    }

    int word() const { return m_is64 ? 8 : 4; }
    // The largest offset or size the class can hold; adding nearly anything to it overflows a
    // word, which is what the "at the top" cases are for.
    quint64 maxWord() const { return m_is64 ? ~quint64(0) : 0xffffffffu; }
    int phdrSize() const { return m_is64 ? 56 : 32; }
    int shdrSize() const { return m_is64 ? 64 : 40; }
    // The At methods give the place of a field within the ELF header, not the value stored there,
    // so that a test can overwrite it with put().
    qsizetype phoffAt() const { return m_is64 ? 32 : 28; }
    qsizetype shoffAt() const { return m_is64 ? 40 : 32; }
    qsizetype phentsizeAt() const { return m_is64 ? 54 : 42; }
    qsizetype shentsizeAt() const { return m_is64 ? 58 : 46; }
    qsizetype shnumAt() const { return m_is64 ? 60 : 48; }
    quint64 size() const { return quint64(bytes.size()); }

    // Open to the tests, which truncate it or patch single bytes; size() follows such changes, so
    // a test that needs the original size takes it first.
    QByteArray bytes;

private:
    bool m_is64;
    bool m_bigEndian;
};

// Runs the header check on bytes in memory, with a reader that refuses a range outside them just
// as a short file would.
LibraryFault checkBytes(const QByteArray& bytes)
{
    const auto size = quint64(bytes.size());
    return checkElfImage(size, [&](std::uint64_t offset, std::size_t length, unsigned char* out) {
        // The length is tested first so that size - length cannot wrap, and the offset is held
        // against that difference instead of being added to. With 432 bytes, a read of 4 at offset
        // 2^64 - 1 is refused because it exceeds 428; the sum would have wrapped to 3 and passed.
        if (length > size || offset > size - length)
            return false;
        std::memcpy(out, bytes.constData() + offset, length);
        return true;
    });
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too, since a fixture of the wrong length would test a
    // different fault.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Turns the built library into one of the hostile files at `path`.
bool makeFixture(const QString& path, const QString& kind, int length)
{
    const QByteArray real = readFile(QString::fromUtf8(QUINTOR_DLL));
    // The size comes first because the indexing here and the eight-byte read at 32 need those
    // bytes to exist. The magic is written as two literals because E is a hex digit and would
    // otherwise be taken into the \x7f escape.
    if (real.size() < 64 || !real.startsWith("\x7f" "ELF") || real[4] != 2 || real[5] != 1)
        return false;  // the patches below take a 64-bit little-endian library
    const auto phoff = qFromLittleEndian<quint64>(real.constData() + 32);
    if (kind == "whole")
        return writeFile(path, real);
    // `length` matters for this kind alone; the rows of other kinds pass 0. A cut to 0 gives an
    // empty file.
    if (kind == "cut")
        return writeFile(path, real.left(length));
    if (kind == "one byte short")
        return writeFile(path, real.chopped(1));
    // 41 bytes repeated 20 times make 820, more than an ELF header needs, so the file has to be
    // turned down for its magic and not for its length.
    if (kind == "text")
        return writeFile(path, QByteArray("Dies ist keine Bibliothek, nur ein Text.\n").repeated(20));
    if (kind == "empty")
        return writeFile(path, {});
    if (kind == "directory")
        return QDir().mkdir(path);
    // Opening a fifo for reading blocks while nobody writes to it, so this case also shows that
    // the check does not hang on one.
    if (kind == "fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    QByteArray patched = real;
    if (kind == "program headers past the end")
        qToLittleEndian<quint64>(quint64(real.size()) + 64, patched.data() + 32);
    else if (kind == "segment past the end")
        qToLittleEndian<quint64>(quint64(real.size()) + 4096, patched.data() + phoff + 8);
    else
        return false;
    return writeFile(path, patched);
}

// One table for two tests: files() compares the exact fault, and the bridge test only whether
// there is one. The columns must match the QFETCH calls in both.
void addFixtureRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<LibraryFault>("fault");
    QTest::newRow("whole library") << "whole" << 0 << LibraryFault::None;
    QTest::newRow("cut to 0 bytes") << "cut" << 0 << LibraryFault::Empty;
    QTest::newRow("cut to 10 bytes") << "cut" << 10 << LibraryFault::HeaderCut;
    QTest::newRow("cut to 63 bytes") << "cut" << 63 << LibraryFault::HeaderCut;
    // These lengths leave the headers readable, so the fault has to be found by comparing the
    // segments' extents with the file size.
    for (int length : {1000, 4096, 20000, 60000})
        QTest::addRow("cut to %d bytes", length) << "cut" << length << LibraryFault::SegmentCut;
    // The last byte belongs to the section header table; the segments are still whole, which sets
    // this row apart from the cuts above.
    QTest::newRow("one byte short") << "one byte short" << 0 << LibraryFault::SectionHeadersCut;
    QTest::newRow("text file") << "text" << 0 << LibraryFault::NotElf;
    QTest::newRow("empty file") << "empty" << 0 << LibraryFault::Empty;
    QTest::newRow("directory") << "directory" << 0 << LibraryFault::NotRegularFile;
    QTest::newRow("fifo") << "fifo" << 0 << LibraryFault::NotRegularFile;
    QTest::newRow("program headers past the end") << "program headers past the end" << 0
                                                  << LibraryFault::ProgramHeadersCut;
    QTest::newRow("segment past the end") << "segment past the end" << 0 << LibraryFault::SegmentCut;
}

// Runs `body` in a child process and says how it ended: "loaded" or "not
// loaded" by its answer, or the signal that killed it, so that a loader that
// dies takes the child and not the test.
QString inChild(const std::function<bool()>& body)
{
    // Pending output is written before the fork, or the child would hold a second copy of the
    // buffers and could print it again.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // This text, like those for a lost child or a signal, equals neither "loaded" nor "not
    // loaded", so the caller's comparison fails and prints the reason.
    if (pid < 0)
        return QStringLiteral("no child: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (pid == 0) {
        // The test's crash handler is inherited; the child dies plainly.
        for (int signal : {SIGBUS, SIGSEGV, SIGILL, SIGFPE, SIGABRT, SIGALRM})
            std::signal(signal, SIG_DFL);
        ::alarm(30);  // a child stuck in open() ends instead of hanging the test
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // A signal arriving in the parent interrupts the wait without the child having ended, so EINTR
    // means waiting again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return QStringLiteral("lost the child");
    if (WIFSIGNALED(status))
        return QStringLiteral("killed by signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
    // The child's own answer is 0 or 1; a higher code means that something inside `body` ended the
    // process itself.
    if (WEXITSTATUS(status) > 1)
        return QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    return WEXITSTATUS(status) == 0 ? QStringLiteral("loaded") : QStringLiteral("not loaded");
}

// One engine module with the game's face and the advisor's on it, as a run
// has them.
struct Faces {
    // The path is set after both faces are constructed but before the caller can load through
    // either of them.
    explicit Faces(const QString& path) { module.path = path; }

    // `game` and `advisor` are built from `module` and `messages`, so these must stay declared
    // above them: members are constructed in this order and destroyed in reverse.
    EngineModule module;
    ScriptedMessages messages;
    EngineLibrary game{module, messages};
    AdvisorLibrary advisor{module};
};

// Gives the game's answer for a fresh module. The callers run it through inChild(), since touching
// a mapped page behind the end of a cut file raises SIGBUS.
bool load(const QString& path)
{
    Faces faces(path);
    return faces.game.load().loaded;
}

} // namespace

// The look at a shared library before it is loaded: on headers of every
// class and byte order, and on files made from the built library; the
// game's bridge, which loads none of those files but the whole one.
class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot ending in _data first and then runs the test of the same name once
    // for every row it added.
    void elfHeaders_data();
    void elfHeaders();
    void files_data();
    void files();
    void missingFile();
    void bridgeLoadsOnlyTheWholeLibrary_data();
    void bridgeLoadsOnlyTheWholeLibrary();
    void loadedLibraryStaysInUseWhenItsFileIsReplaced();
    void gameAndAdvisorShareOneLoad_data();
    void gameAndAdvisorShareOneLoad();
    void libraryWithoutTheAdvisorStillPlays_data();
    void libraryWithoutTheAdvisorStillPlays();
    void proposalWithACutLibraryFallsBackToPiMalDaumen_data();
    void proposalWithACutLibraryFallsBackToPiMalDaumen();
};

void TestLibrary::elfHeaders_data()
{
    QTest::addColumn<bool>("is64");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QString>("change");
    QTest::addColumn<LibraryFault>("fault");
    // The names are matched as text in elfHeaders(), so a new entry here needs a branch there.
    const QList<std::pair<QString, LibraryFault>> changes{
        {"none", LibraryFault::None},
        {"cut inside the header", LibraryFault::HeaderCut},
        {"cut inside the ident", LibraryFault::HeaderCut},
        {"unknown class", LibraryFault::NotElf},
        {"unknown byte order", LibraryFault::NotElf},
        {"wrong magic", LibraryFault::NotElf},
        {"program header table past the end", LibraryFault::ProgramHeadersCut},
        {"program header offset at the top", LibraryFault::ProgramHeadersCut},
        {"program header entries too small", LibraryFault::BadEntrySize},
        {"larger program header entries", LibraryFault::ProgramHeadersCut},
        {"segment one byte past the end", LibraryFault::SegmentCut},
        {"segment ending at the end", LibraryFault::None},
        {"segment offset past the end", LibraryFault::SegmentCut},
        {"segment size at the top", LibraryFault::SegmentCut},
        {"unused entry with nonsense", LibraryFault::None},
        {"section header table past the end", LibraryFault::SectionHeadersCut},
        {"section header offset at the top", LibraryFault::SectionHeadersCut},
        {"section header entries too small", LibraryFault::BadEntrySize},
        {"no section header table", LibraryFault::None},
        {"section count in entry 0", LibraryFault::None},
        {"cut inside the section header table", LibraryFault::SectionHeadersCut},
    };
    // Four combinations of class and byte order times 21 changes give 84 rows.
    for (bool is64 : {false, true})
        for (bool bigEndian : {false, true})
            for (const auto& [change, fault] : changes)
                QTest::addRow("%s %s: %s", is64 ? "64-bit" : "32-bit", bigEndian ? "big" : "little",
                              qPrintable(change))
                    << is64 << bigEndian << change << fault;
}

void TestLibrary::elfHeaders()
{
    QFETCH(bool, is64);
    QFETCH(bool, bigEndian);
    QFETCH(QString, change);
    QFETCH(LibraryFault, fault);
    ElfImage elf(is64, bigEndian);
    // Taken before any change, so the branches below place their values relative to the whole
    // image: 432 bytes for 64-bit, 300 for 32-bit.
    const quint64 size = elf.size();
    if (change == "cut inside the header")
        elf.bytes.truncate(is64 ? 63 : 51);
    else if (change == "cut inside the ident")
        elf.bytes.truncate(7);
    else if (change == "unknown class")
        elf.bytes[4] = 3;
    else if (change == "unknown byte order")
        elf.bytes[5] = 0;
    else if (change == "wrong magic")
        elf.bytes[1] = 'e';
    else if (change == "program header table past the end")
        elf.put(elf.phoffAt(), elf.word(), size - quint64(elf.phdrSize()));
    else if (change == "program header offset at the top")
        elf.put(elf.phoffAt(), elf.word(), elf.maxWord());
    else if (change == "program header entries too small")
        elf.put(elf.phentsizeAt(), 2, quint64(elf.phdrSize() - 1));
    else if (change == "larger program header entries")  // the two entries stretched past the end
        elf.put(elf.phentsizeAt(), 2, size);
    else if (change == "segment one byte past the end")
        elf.setSegment(1, 2, 100, size - 99);
    else if (change == "segment ending at the end")
        elf.setSegment(1, 2, 100, size - 100);
    else if (change == "segment offset past the end")
        elf.setSegment(1, 2, size + 1, 0);
    else if (change == "segment size at the top")
        elf.setSegment(1, 1, 16, elf.maxWord());
    else if (change == "unused entry with nonsense")
        elf.setSegment(1, 0, elf.maxWord(), elf.maxWord());
    else if (change == "section header table past the end")
        elf.put(elf.shoffAt(), elf.word(), size - 1);
    else if (change == "section header offset at the top")
        elf.put(elf.shoffAt(), elf.word(), elf.maxWord());
    else if (change == "section header entries too small")
        elf.put(elf.shentsizeAt(), 2, quint64(elf.shdrSize() - 1));
    else if (change == "no section header table") {
        // Offset and count are cleared along with the bytes; a header still naming the table would
        // make this a cut file.
        elf.put(elf.shoffAt(), elf.word(), 0);
        elf.put(elf.shnumAt(), 2, 0);
        elf.bytes.chop(3 * elf.shdrSize());
    } else if (change == "section count in entry 0")
        elf.put(elf.shnumAt(), 2, 0);
    else if (change == "cut inside the section header table")
        elf.bytes.chop(1);
    else
        QVERIFY2(change == "none", qPrintable(change));
    QCOMPARE(checkBytes(elf.bytes), fault);
}

void TestLibrary::files_data()
{
    addFixtureRows();
}

void TestLibrary::files()
{
    QFETCH(QString, kind);
    QFETCH(int, length);
    QFETCH(LibraryFault, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath("QuintorDLL.so");
    QVERIFY(makeFixture(path, kind, length));
    QCOMPARE(checkLibraryFile(path), fault);
    // Starts with a text no fault has, so the comparisons below show that the call wrote to it,
    // and that it cleared it for the whole library.
    QString why = "unverändert";
    QCOMPARE(looksLikeCompleteLibrary(path, &why), fault == LibraryFault::None);
    QCOMPARE(why, describeLibraryFault(fault));
    QCOMPARE(why.isEmpty(), fault == LibraryFault::None);
}

void TestLibrary::missingFile()
{
    QTemporaryDir dir;
    QString why;
    QVERIFY(!looksLikeCompleteLibrary(dir.filePath("QuintorDLL.so"), &why));
    QCOMPARE(why, QStringLiteral("Datei fehlt"));
    // A missing directory and a null path are reported like a missing file, not as faults of their
    // own.
    QCOMPARE(checkLibraryFile(dir.filePath("fehlt/QuintorDLL.so")), LibraryFault::Missing);
    QCOMPARE(checkLibraryFile(QString()), LibraryFault::Missing);
    // The reason is optional; this call leaves it out.
    QVERIFY(looksLikeCompleteLibrary(QString::fromUtf8(QUINTOR_DLL)));
}

void TestLibrary::bridgeLoadsOnlyTheWholeLibrary_data()
{
    addFixtureRows();
}

void TestLibrary::bridgeLoadsOnlyTheWholeLibrary()
{
    QFETCH(QString, kind);
    QFETCH(int, length);
    QFETCH(LibraryFault, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath("QuintorDLL.so");
    QVERIFY(makeFixture(path, kind, length));
    // In a child because a wrongly accepted file may crash the loader; the row then fails with the
    // signal's name and the remaining rows still run.
    QCOMPARE(inChild([&path] { return load(path); }),
             fault == LibraryFault::None ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
}

void TestLibrary::loadedLibraryStaysInUseWhenItsFileIsReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QuintorDLL.so");
    const QString cut = dir.filePath("cut.so");
    QVERIFY(makeFixture(path, "whole", 0));
    QVERIFY(makeFixture(cut, "cut", 20000));
    // The loaded library lives on in memory; the cut file is never mapped.
    QCOMPARE(inChild([&] {
                 Faces faces(path);
                 // Removed and renamed, not overwritten: removing takes away just the name while
                 // the mapped file lives on, whereas writing into it would change the pages in
                 // use. QFile::rename also refuses a target that exists.
                 if (!faces.game.load().loaded || !QFile::remove(path) || !QFile::rename(cut, path))
                     return false;
                 // The second load has to succeed with the cut file at the path, and the function
                 // call shows that the bindings still work.
                 return faces.game.load().loaded && faces.game.readRestgewinnBound();
             }),
             QStringLiteral("loaded"));
}

void TestLibrary::gameAndAdvisorShareOneLoad_data()
{
    QTest::addColumn<bool>("advisorFirst");
    QTest::newRow("game first") << false;
    QTest::newRow("advisor first") << true;
}

// Loaded by one, the library is bound for the other from memory: its file
// is not looked at again, so a text in its place meanwhile changes nothing.
void TestLibrary::gameAndAdvisorShareOneLoad()
{
    QFETCH(bool, advisorFirst);
    QTemporaryDir dir;
    const QString path = dir.filePath("QuintorDLL.so");
    QVERIFY(makeFixture(path, "whole", 0));
    Faces faces(path);
    // Just one of the two loads while the file is whole; the other gets its first load after the
    // swap.
    if (advisorFirst)
        QVERIFY2(faces.advisor.load(), qPrintable(faces.advisor.problem()));
    else
        QVERIFY(faces.game.load().loaded);
    QVERIFY(QFile::remove(path));
    QVERIFY(makeFixture(path, "text", 0));

    // In the "game first" row this repeats a load; in the other it binds the game for the first
    // time, from the library the advisor brought in.
    const EngineLibrary::LoadResult game = faces.game.load();
    QVERIFY(game.loaded);
    QCOMPARE(game.missing, QStringList());
    QVERIFY(faces.game.readRestgewinnBound());
    QVERIFY2(faces.advisor.load(), qPrintable(faces.advisor.problem()));
    // The order counts: the && stops at the first refusal, so the other two are asked only after
    // prepare() has succeeded.
    QVERIFY(faces.advisor.prepare() && faces.advisor.choices() && faces.advisor.turnValue());
    // Neither order may bother the player with a message.
    QVERIFY(faces.messages.calls.isEmpty());
}

void TestLibrary::libraryWithoutTheAdvisorStillPlays_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("advisorFirst");
    QTest::addColumn<QStringList>("missing");  // of the game's three
    const QString full = QString::fromUtf8(FAKE_ENGINE_FULL);
    const QString noQuery = QString::fromUtf8(FAKE_ENGINE_NOQUERY);
    QTest::newRow("the game's three, game first") << full << false << QStringList();
    QTest::newRow("the game's three, advisor first") << full << true << QStringList();
    QTest::newRow("without EinzelAbfrage, advisor first") << noQuery << true << QStringList{"EinzelAbfrage"};
}

// A library older than the advisor turns the advisor down and still gives
// the game what it has, in either order.
void TestLibrary::libraryWithoutTheAdvisorStillPlays()
{
    QFETCH(QString, path);
    QFETCH(bool, advisorFirst);
    QFETCH(QStringList, missing);
    Faces faces(path);
    // Both take one turn each: {true, false} lets the advisor go first, {false, true} the game.
    for (const bool advisorsTurn : {advisorFirst, !advisorFirst}) {
        if (advisorsTurn) {
            QVERIFY(!faces.advisor.load());
            // The path is part of the expected text, so the reason has to name the file that was
            // refused.
            QCOMPARE(faces.advisor.problem(), "Die Bibliothek " + path + " ist zu alt für den Ratgeber.");
            QVERIFY(!faces.advisor.loaded() && !faces.advisor.prepare());
            continue;
        }
        const EngineLibrary::LoadResult game = faces.game.load();
        // A missing function does not make the load fail; it is listed in `missing`, and the game
        // plays on with the rest.
        QVERIFY(game.loaded);
        QCOMPARE(game.missing, missing);
        // The library's own function answers, not the placeholder (-2).
        QCOMPARE(faces.game.ReadRestgewinn(), 0);
        // The table counts as loaded only if none of the game's functions is missing, so the
        // library without EinzelAbfrage gives false here.
        QCOMPARE(faces.game.tableLoaded(), missing.isEmpty());
    }
    // The refused advisor and the missing function are both left to the callers to report; no
    // message appears.
    QVERIFY(faces.messages.calls.isEmpty());
}

void TestLibrary::proposalWithACutLibraryFallsBackToPiMalDaumen_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("cut to 1000 bytes") << 1000;
    QTest::newRow("cut to 60000 bytes") << 60000;
}

void TestLibrary::proposalWithACutLibraryFallsBackToPiMalDaumen()
{
    QFETCH(int, length);
    TestApp game;
    const QString path = game.home.filePath("QuintorDLL.so");
    QVERIFY(makeFixture(path, "cut", length));
    // Were it loaded, the game below would die with the test.
    QCOMPARE(inChild([&path] { return load(path); }), QStringLiteral("not loaded"));

    TForm1* f1 = game.form1();
    game.onePlayer();
    // The path has to be set before the click, which is when the load is tried and the message
    // naming this file appears.
    game.app->engine->path = path;
    f1->ComboBoxComputername->setCurrentIndex(1);
    rollWith(f1, {2, 2, 5, 5, 6});
    f1->ButtonBerechneClick(f1->ButtonBerechne);
    // The exact list also fixes the order, the failed load before the missing move, and rules out
    // a further message.
    QCOMPARE(game.messages.messages(),
             (QStringList{"DLL konnte nicht geladen werden: " + path,
                          "Kann keinen Zug berechnen, da DLL nicht geladen wurde."}));
    // From 2, 2, 5, 5, 6 the fallback lays out the higher of the two pairs.
    QCOMPARE(tableFaces(f1), (QList<int>{5, 5}));  // Pi mal Daumen's move
    // The fallback serves this move alone; the computer player chosen above stays selected.
    QCOMPARE(f1->ComboBoxComputername->currentIndex(), 1);
}

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
