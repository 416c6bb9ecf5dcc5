// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "platform/HilfsFkt.h"
#include "platform/Windows1252.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <random>

using Points = QList<int>;

namespace {

// Copies the bytes, so the result stays valid after a temporary span such as
// placeholderEntry(0).bytes() is gone.
QByteArray toBytes(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

// Truncate makes the content replace whatever the file held before. A failed check returns from
// this helper and marks the test as failed, but the calling test carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// A list as another copy of the game may have left it: the given points in
// places 0 to 9 and, behind them, records that no writer of ours makes
// (lengths above the fields, bytes behind the lengths), so that only a
// byte-for-byte copy keeps them.
QByteArray listFile(const Points& points)
{
    // Ten entries of 126 bytes come first, 1260 bytes in all, with missing points filled by
    // placeholders of 0 points. Another 246 random records bring the file to 256 records; points
    // past the tenth are ignored.
    QByteArray file;
    for (int i = 0; i < 10; ++i)
        file += toBytes(i < points.size() ? THighscoreEntry(points[i], "Alt " + std::to_string(points[i]), "x").bytes()
                                          : placeholderEntry(0).bytes());
    // The fixed seed gives the same bytes on every call, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 10; i < 256; ++i) {
        QByteArray record(126, '\0');
        for (char& byte : record)
            byte = char(random());
        file += record;
    }
    return file;
}

// The file as it stands after clearing: 256 equal placeholder records, with nothing left of the
// random ones that listFile puts behind the tenth.
QByteArray placeholderFile()
{
    return toBytes(placeholderEntry(0).bytes()).repeated(256);
}

// Fills every category but Chance with 0 points by text and plays the last
// turn with these dice, so the game ends with their sum.
void finishGame(TForm1* board, std::initializer_list<int> dice)
{
    // Chance has to be the one category left open, because its score is the plain sum of the dice.
    // With {1, 2, 3, 4, 5} the total is therefore 15.
    fillAllBut(board, {Category::Chance});
    if (board->table().player(board->seat()).kind == SeatKind::Computer) {
        // The computer's last turn, on the same dice every throw.
        for (int roll = 0; roll < TRollTable::kRolls; ++roll) {
            // The slot starts again at 0 for each throw, so the first die of the list lands in
            // slot 0 of every throw, the second in slot 1 and so on.
            int slot = 0;
            for (int face : dice)
                setRoll(board, board->game().turnsPlayed(), roll, slot++, face);
        }
        // Played through at once, before a queued mode command can change
        // who plays.
        board->table().askComputerTurn(board->seat());
        // The body is empty because computerStep() does the work in the condition. The loop ends
        // when the game is over or a step reports false.
        while (!board->game().isOver() && board->table().computerStep()) {
        }
        board->table().stopComputer();
        return;
    }
    // A human seat gets the dice set and then scores them through the same click handler that the
    // button uses.
    rollWith(board, dice);
    board->ButtonChanceClick(board->ButtonChance);
}

// What happens to the list after the start, before a screen reader reads it.
enum ListChange { Unchanged, NewEntry, Cleared };

} // namespace

// The highscore list with its file, the name dialog, and the offer of a
// finished game's total.
class TestHighscore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and, where there is a _data slot,
    // around each of its rows. A row therefore starts with a TestApp of its own and sees no list
    // or recorded dialog from the row before.
    void init() { m_game = std::make_unique<TestApp>(); }
    void cleanup() { m_game.reset(); }

    void windows1252_data();
    void windows1252();
    void windows1252DecodesEveryByteAndBack();

    void insertion_data();
    void insertion();
    void recordsBehindTheTenthSurviveInsertionsAndRestarts();
    void storedName_data();
    void storedName();
    void damagedFileLoadsWhatItCan_data();
    void damagedFileLoadsWhatItCan();
    void listShowsTenRowsWithoutSign();
    void clearingWritesPlaceholders();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void listClosesOnEnterEscapeSpace_data();
    void listClosesOnEnterEscapeSpace();
    void screenReaderReadsRows_data();
    void screenReaderReadsRows();

    void messageComesFromTheSavedTemplate();
    void nameFieldCountsHoweverTheDialogCloses_data();
    void nameFieldCountsHoweverTheDialogCloses();
    void nameFieldsAreNamedByTheirLabels_data();
    void nameFieldsAreNamedByTheirLabels();

    void endOfGameOffersTheTotal_data();
    void endOfGameOffersTheTotal();

private:
    // Starts the program again with this highscore.dat in the data folder.
    void startWith(const QByteArray& file);
    // Built from the running TestApp on each call, like the two accessors below, because startWith
    // stops and starts the program in the middle of a test. Don't keep a pointer from list() or
    // dialog() across that.
    [[nodiscard]] QString fileName() const { return m_game->dataDir() + "/highscore.dat"; }
    [[nodiscard]] THighForm* list() const { return m_game->app->HighForm; }
    [[nodiscard]] TEnterNameForm* dialog() const { return m_game->app->EnterNameForm; }

    std::unique_ptr<TestApp> m_game;
};

// The file must be in place before the start, which is when the list is loaded. Set onModal and
// the dialog's fields after this call, as the tests do, so that they apply to the newly started
// program.
void TestHighscore::startWith(const QByteArray& file)
{
    writeFile(fileName(), file);
    m_game->stop();
    m_game->start();
}

void TestHighscore::windows1252_data()
{
    QTest::addColumn<QString>("text");
    // -1 sets no limit; any other value in these rows is the number of characters to keep.
    QTest::addColumn<int>("maxCharacters");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("plain") << "Anna" << -1 << QByteArray("Anna") << "Anna";
    QTest::newRow("umlauts") << "äöüÄÖÜß" << -1 << QByteArray("\xe4\xf6\xfc\xc4\xd6\xdc\xdf") << "äöüÄÖÜß";
    // The bytes 0x80 to 0x9f are not Latin-1.
    QTest::newRow("euro and quotes") << "€ „x“ – …" << -1 << QByteArray("\x80 \x84x\x93 \x96 \x85")
                                     << "€ „x“ – …";
    // The literal is split after \xf3 because a hex escape takes as many hex digits as follow, and
    // the d would be read as part of it. Of the four letters only ó has a Windows-1252 byte.
    QTest::newRow("unmappable") << "Łódź" << -1 << QByteArray("?\xf3" "d?") << "?ód?";
    // The character takes two UTF-16 units but must give one question mark, not two.
    QTest::newRow("outside the BMP is one character") << "a\U0001F3B2b" << -1 << QByteArray("a?b") << "a?b";
    // The e and the separate accent U+0301 become the single byte 0xe9, so the text read back is
    // one character shorter than the input.
    QTest::newRow("combining accent composes") << "Rene\u0301" << -1 << QByteArray("Ren\xe9") << "René";
    // 0x1a is a substitute that encoders may write for a character they can't map. One that is
    // really in the text must not be turned into a question mark.
    QTest::newRow("real substitute character kept") << "a\x1a" << -1 << QByteArray("a\x1a") << "a\x1a";
    // Three characters are a, the die and b. A cut after three UTF-16 units would end behind the
    // die and lose the b.
    QTest::newRow("cut counts characters") << "a\U0001F3B2bcd" << 3 << QByteArray("a?b") << "a?b";
}

void TestHighscore::windows1252()
{
    QFETCH(QString, text);
    QFETCH(int, maxCharacters);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QCOMPARE(toWindows1252(text, maxCharacters), bytes);
    // The expected text is normalized so that the comparison doesn't depend on whether an accent
    // in this source is stored composed or as a separate mark.
    QCOMPARE(fromWindows1252(bytes), readBack.normalized(QString::NormalizationForm_C));
}

void TestHighscore::windows1252DecodesEveryByteAndBack()
{
    // Byte 0 is left out, so byte b stands at index b - 1 and the euro sign, byte 0x80, at index
    // 127. The round trip also covers the five bytes to which Windows-1252 assigns no character:
    // they too must decode to something that encodes back to the same byte.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const QString text = fromWindows1252(all);
    QCOMPARE(text.size(), all.size());
    QCOMPARE(text.at(0x80 - 1), QChar(0x20ac));
    QCOMPARE(toWindows1252(text), all);
}

void TestHighscore::insertion_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<int>("total");
    QTest::addColumn<Points>("after");  // empty: the total does not get in
    QTest::addColumn<int>("place");     // the place the name dialog tells
    const Points full{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    // 95 takes place 2, the entries from 90 down move one place and the old tenth, 10, drops out.
    QTest::newRow("95 into 100 ... 10") << full << 95 << Points{100, 95, 90, 80, 70, 60, 50, 40, 30, 20} << 2;
    QTest::newRow("tie goes below the older entry")
        << full << 90 << Points{100, 90, 90, 80, 70, 60, 50, 40, 30, 20} << 3;
    QTest::newRow("best of all") << full << 101 << Points{101, 100, 90, 80, 70, 60, 50, 40, 30, 20} << 1;
    // A tie goes below the older entry, so a second 10 would be in place 11 and doesn't get in.
    QTest::newRow("equal to the tenth") << full << 10 << Points{} << 0;
    QTest::newRow("below the tenth") << full << 3 << Points{} << 0;
    // The nine free places hold placeholders with 0 points; 7 beats the first of them and takes
    // place 2.
    QTest::newRow("free places left") << Points{50} << 7 << Points{50, 7, 0, 0, 0, 0, 0, 0, 0, 0} << 2;
    // A total of 0 only ties with the placeholders, so it would rank below all of them, and the
    // free places don't help.
    QTest::newRow("zero with free places") << Points{50} << 0 << Points{} << 0;
}

void TestHighscore::insertion()
{
    QFETCH(Points, before);
    QFETCH(int, total);
    QFETCH(Points, after);
    QFETCH(int, place);
    const QByteArray file = listFile(before);
    startWith(file);
    QFile::remove(fileName());  // whatever is written shows up as a new file
    QString told;
    // Called in place of running a modal window. The label is read here, while the name dialog is
    // being asked, and the handler's return value serves as the dialog's result.
    m_game->messages.onModal = [&](QDialog* shown) {
        if (shown == dialog())
            told = dialog()->Label1->text();
        return int(QDialog::Accepted);
    };
    dialog()->EditName->setText("Neu");
    list()->InsertScore(total);
    // The write need not be finished when InsertScore returns, so the file, or its absence, can be
    // judged only after this wait.
    list()->waitForWrites();

    if (after.isEmpty()) {
        QVERIFY(m_game->messages.calls.isEmpty());  // no dialog, no list window
        QVERIFY(!QFile::exists(fileName()));       // and no write
        return;
    }
    QCOMPARE(m_game->messages.modalDialogs(), (QStringList{"EnterNameForm", "HighForm"}));
    QCOMPARE(told, QStringLiteral("Du hast %1 Punkte. Damit kommst Du auf Platz %2 der Bestenliste.").arg(total).arg(place));
    Points points;
    for (int i = 0; i < 10; ++i)
        points << list()->Entries[std::size_t(i)].Points();
    QCOMPARE(points, after);
    const QByteArray written = readFile(fileName());
    // 256 records of 126 bytes make 32256.
    QCOMPARE(written.size(), 32256);
    QCOMPARE(written, toBytes(writeHighscoreRecords(list()->Entries)));
    // Byte 1260 is where the eleventh record starts. The entry pushed out of place 10 is dropped
    // and not moved into the eleventh record, so everything from here on must match the old file.
    QCOMPARE(written.mid(1260), file.mid(1260));
}

void TestHighscore::recordsBehindTheTenthSurviveInsertionsAndRestarts()
{
    const QByteArray file = listFile({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    startWith(file);
    // 95 and 500 push out 10 and 20, 11 fails against the tenth entry of 30, and the second 95
    // goes below the first and pushes out 30. That leaves 500, 100, 95, 95, 90 down to 40.
    for (int total : {95, 500, 11, 95}) {
        list()->InsertScore(total);
        // The loop doesn't wait for writes itself, so the expected list comes out only if the
        // restart finishes a pending write before the file is loaded again.
        m_game->restart();
    }
    const QByteArray written = readFile(fileName());
    QCOMPARE(written.mid(1260), file.mid(1260));
    Points points;
    for (int i = 0; i < 10; ++i)
        points << list()->Entries[std::size_t(i)].Points();
    QCOMPARE(points, (Points{500, 100, 95, 95, 90, 80, 70, 60, 50, 40}));
}

void TestHighscore::storedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("row");  // the names column's first row
    // Exactly 40 characters, the size of the name field. The different letters at the end show
    // where a cut falls.
    const QString forty = QString(38, 'x') + "yz";
    QTest::newRow("40 characters kept") << forty << forty.toLatin1() << " " + forty;
    QTest::newRow("cut after 40") << forty + "ABC" << forty.toLatin1() << " " + forty;
    // The die is character 40 and is kept as a question mark, while the y behind it is cut. In
    // UTF-16 units the die would straddle the limit, as units 40 and 41.
    QTest::newRow("cut counts a character outside the BMP as one")
        << QString(39, 'x') + "\U0001F3B2" + "y" << QByteArray(39, 'x') + "?" << " " + QString(39, 'x') + "?";
    QTest::newRow("empty name shows as a blank") << "" << QByteArray() << " ";
    QTest::newRow("umlauts and euro") << "Jürgen €" << QByteArray("J\xfcrgen \x80") << " Jürgen €";
    QTest::newRow("unmappable becomes ?") << "Łukasz" << QByteArray("?ukasz") << " ?ukasz";
}

void TestHighscore::storedName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    QFETCH(QString, row);
    dialog()->EditName->setText(name);
    // The list holds only placeholders, so 120 takes place 1 and the entry is the first record of
    // the file.
    list()->InsertScore(120);
    list()->waitForWrites();
    const QByteArray record = readFile(fileName()).left(126);
    // In a record, bytes 0 to 3 hold the points, byte 4 the length of the name, bytes 5 to 44 the
    // name and byte 45 the length of the remark.
    QCOMPARE(int(uchar(record.at(4))), stored.size());
    QCOMPARE(record.mid(5, stored.size()), stored);
    QCOMPARE(int(uchar(record.at(45))), 0);  // the remark field is never shown, so stays empty
    list()->show();
    // Rows in the names column start with a space, so an empty name still leaves a blank in its
    // row.
    QCOMPARE(list()->LblName->text().section('\n', 0, 0), row);
}

void TestHighscore::damagedFileLoadsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("records");  // whole records the list takes from it
    const QByteArray good = listFile({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // The name field has 40 bytes and the remark field the 80 that remain behind byte 45, so
    // lengths of 200 and 255 both point past their fields.
    QByteArray longLengths = good.left(126);
    longLengths[4] = char(200);
    longLengths[45] = char(255);
    std::mt19937 random(11);
    QByteArray noise(5000, '\0');
    for (char& byte : noise)
        byte = char(random());
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("exactly ten records") << good.left(1260) << 10;
    // 478 bytes are three whole records and 100 bytes over; the incomplete record is dropped and a
    // placeholder takes its place.
    QTest::newRow("trailing piece") << good.left(3 * 126 + 100) << 3;
    QTest::newRow("bytes after the 256th record") << good + good.left(500) << 256;
    QTest::newRow("lengths above the fields") << longLengths << 1;
    // 5000 bytes hold 39 whole records, 4914 bytes, and 86 bytes that are dropped.
    QTest::newRow("random bytes") << noise << 39;
}

void TestHighscore::damagedFileLoadsWhatItCan()
{
    QFETCH(QByteArray, file);
    QFETCH(int, records);
    startWith(file);
    // Whole records must come back byte for byte, including impossible lengths, and placeholders
    // fill the list up to 256.
    const QByteArray expected =
        file.left(records * 126) + toBytes(placeholderEntry(0).bytes()).repeated(256 - records);
    QCOMPARE(toBytes(writeHighscoreRecords(list()->Entries)), expected);

    list()->show();  // shows ten rows whatever the names hold
    QCOMPARE(list()->LblNr->text().count('\n'), 10);
    // The points column has one line break per row, but a damaged name may contain line break
    // bytes of its own, so here ten is only the lower bound.
    QVERIFY(list()->LblName->text().count('\n') >= 10);
    list()->close();

    // The next save writes all 256 records, damaged ones as they came.
    list()->SaveHighscore();
    list()->waitForWrites();
    QCOMPARE(readFile(fileName()), expected);
}

void TestHighscore::listShowsTenRowsWithoutSign()
{
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int. Its
    // amount without the sign doesn't fit either, so the display can't simply negate an int. The
    // entries are also out of order, and the rows below show that loading doesn't sort them.
    QByteArray file = listFile({-5, -2147483647 - 1, 7});
    startWith(file);
    list()->show();
    QCOMPARE(list()->LblNr->text(), QStringLiteral("5\n2147483648\n7\n0\n0\n0\n0\n0\n0\n0\n"));
    QCOMPARE(list()->LblName->text().section('\n', 0, 3), QStringLiteral(" Alt -5\n Alt -2147483648\n Alt 7\n ???"));
    QCOMPARE(list()->windowTitle(), QStringLiteral("Highscore"));
}

void TestHighscore::clearingWritesPlaceholders()
{
    startWith(listFile({100, 90}));
    // Showing the list once fills the labels with the old entries; without that the later check
    // for stale labels would have nothing to find.
    list()->show();
    list()->close();
    list()->LoeschenClick(nullptr);
    list()->waitForWrites();
    // Clearing replaces all 256 records, unlike an insertion, which leaves those behind the tenth
    // as they were.
    QCOMPARE(readFile(fileName()), placeholderFile());
    // No question is asked before clearing and no message follows it.
    QVERIFY(m_game->messages.calls.isEmpty());
    QVERIFY(list()->LblNr->text().startsWith("100\n"));  // refreshed on the next showing only
    list()->show();
    QCOMPARE(list()->LblNr->text(), QStringLiteral("0\n").repeated(10));
    QCOMPARE(list()->LblName->text(), QStringLiteral(" ???\n").repeated(10));
}

void TestHighscore::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("insertion") << false;
    QTest::newRow("clearing") << true;
}

void TestHighscore::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, clear);
    const QByteArray file = listFile({100, 90, 80});
    startWith(file);

    // A disk that fills up during the write: no file may grow past 16 bytes.
    {
        FullDisk full;
        if (clear)
            list()->LoeschenClick(nullptr);
        else
            list()->InsertScore(95);
        // This wait must stay inside the block, while the limit on file size still holds. Outside
        // it a write still under way could succeed, and the test would prove nothing.
        QVERIFY(!list()->waitForWrites());
    }

    // The old file must be whole, so a new one may not be written over it in place.
    QCOMPARE(readFile(fileName()), file);
    // Told once, with the place of the file.
    QTRY_COMPARE(m_game->messages.messages(),
             QStringList{"Die Bestenliste konnte nicht gespeichert werden: " + fileName()});
    // Hidden files are listed too, since a temporary file left by a failed save could have a name
    // that starts with a dot. The removals below take out what the game keeps beside the list for
    // other purposes.
    QStringList files = QDir(m_game->dataDir()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QFileInfo(SettingsFileName()).fileName());
    files.removeAll(QStringLiteral("spielstand.json.inuse"));  // this run's claim on its kept game
    files.removeIf([](const QString& name) { return name.startsWith(QLatin1String("statistik.sqlite")); });
    QCOMPARE(files, QStringList{"highscore.dat"});  // no half-written file left behind
    // The list in memory has the change all the same.
    QCOMPARE(list()->Entries[1].Points(), clear ? 0 : 95);
}

void TestHighscore::listClosesOnEnterEscapeSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Qt has separate codes for the main Enter key, Key_Return, and the one on the keypad,
    // Key_Enter, so both need a row.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
}

void TestHighscore::listClosesOnEnterEscapeSpace()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    list()->show();
    QTest::keyClick(list(), Qt::Key(key));
    QCOMPARE(list()->isVisible(), !closes);
}

void TestHighscore::screenReaderReadsRows_data()
{
    QTest::addColumn<Points>("file");
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("rows");  // the first rows; the rest are free
    QTest::newRow("empty list") << Points{} << int(Unchanged) << QStringList{};
    // Covers the singular for exactly one point and the sign, which is dropped from the points but
    // stays in the name.
    QTest::newRow("filled, one point, a sign") << Points{312, 1, -7} << int(Unchanged)
                                               << QStringList{"Platz 1: 312 Punkte, Alt 312",
                                                              "Platz 2: 1 Punkt, Alt 1", "Platz 3: 7 Punkte, Alt -7"};
    QTest::newRow("after a new entry") << Points{100, 90} << int(NewEntry)
                                       << QStringList{"Platz 1: 100 Punkte, Alt 100", "Platz 2: 95 Punkte, Anna",
                                                      "Platz 3: 90 Punkte, Alt 90"};
    // Cleared places must be read as free at once, although the labels are refreshed only on the
    // next showing.
    QTest::newRow("after clearing") << Points{100, 90} << int(Cleared) << QStringList{};
}

void TestHighscore::screenReaderReadsRows()
{
    QFETCH(Points, file);
    QFETCH(int, change);
    QFETCH(QStringList, rows);
    startWith(listFile(file));
    if (change == NewEntry) {
        dialog()->EditName->setText("Anna");
        list()->InsertScore(95);
    } else if (change == Cleared) {
        list()->LoeschenClick(nullptr);
    }
    // Fills the expected rows up to ten. With two rows given, i starts at 2 and the first one
    // added is for place 3.
    for (int i = int(rows.size()); i < 10; ++i)
        rows << QStringLiteral("Platz %1: frei").arg(i + 1);

    // The rows in place of the two columns that draw them, each reachable
    // with the Tab key.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(face->role(), QAccessible::Dialog);
    QStringList heard;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* row = face->child(i);
        // The child list and indexOfChild must agree, because assistive software uses both
        // directions to find its place among the rows.
        QCOMPARE(face->indexOfChild(row), i);
        QVERIFY(row->state().focusable);
        heard << row->text(QAccessible::Name);
    }
    // Comparing the whole list also fixes the number of children at ten, so a label or button that
    // appeared as another child would fail here.
    QCOMPARE(heard, rows);
}

void TestHighscore::messageComesFromTheSavedTemplate()
{
    QStringList shown;
    m_game->messages.onModal = [&](QDialog*) {
        shown << dialog()->Label1->text();
        return int(QDialog::Accepted);
    };
    // Three calls in a row show that the message is built from the template again each time: had
    // the first call overwritten it, the later ones would repeat 245 and place 1. The third also
    // shows that the sign is dropped.
    dialog()->AskName(245, 1);
    dialog()->AskName(17, 10);
    dialog()->AskName(-30, 4);
    QCOMPARE(shown, (QStringList{"Du hast 245 Punkte. Damit kommst Du auf Platz 1 der Bestenliste.",
                                 "Du hast 17 Punkte. Damit kommst Du auf Platz 10 der Bestenliste.",
                                 "Du hast 30 Punkte. Damit kommst Du auf Platz 4 der Bestenliste."}));
    // The template keeps its placeholders, %d for the points and %1 for the place, after it has
    // been used.
    QCOMPARE(dialog()->LabelSav->text(),
             QStringLiteral("Du hast %d Punkte. Damit kommst Du auf Platz %1 der Bestenliste."));
    QVERIFY(dialog()->LabelSav->isHidden());
}

void TestHighscore::nameFieldCountsHoweverTheDialogCloses_data()
{
    QTest::addColumn<QString>("typed");  // replaces the selected proposal
    QTest::addColumn<int>("closeKey");   // 0: the button is clicked
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("Enter takes the typed name") << "Zoe" << int(Qt::Key_Return) << QByteArray("Zoe");
    QTest::newRow("button takes it") << "Zoe" << 0 << QByteArray("Zoe");
    QTest::newRow("Escape does not decline") << "Zoe" << int(Qt::Key_Escape) << QByteArray("Zoe");
    // Nothing is typed, so the proposal set before the insertion is what gets stored.
    QTest::newRow("proposal kept") << "" << int(Qt::Key_Return) << QByteArray("Anna");
    // "\b" stands for a press of Backspace, which deletes the selected proposal. An empty string
    // couldn't express this, as it means that nothing is typed.
    QTest::newRow("cleared field gives an empty name") << "\b" << int(Qt::Key_Return) << QByteArray();
}

void TestHighscore::nameFieldCountsHoweverTheDialogCloses()
{
    QFETCH(QString, typed);
    QFETCH(int, closeKey);
    QFETCH(QByteArray, stored);
    bool closed = false;
    m_game->messages.onModal = [&](QDialog* shown) {
        if (shown != dialog())
            return int(QDialog::Accepted);
        // The dialog is shown without an event loop of its own, so that this handler can go on to
        // send it keys and clicks.
        shown->show();
        // The checks stand in a lambda without a result because on failure they return without a
        // value, which the handler, returning an int, could not do. A failure leaves only this
        // inner lambda.
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog()->EditName));
            // The proposal must be selected, or the typed characters would be added to it and not
            // replace it.
            QCOMPARE(dialog()->EditName->selectedText(), QStringLiteral("Anna"));
        }();
        if (typed == "\b")
            QTest::keyClick(dialog()->EditName, Qt::Key_Backspace);
        else
            QTest::keyClicks(dialog()->EditName, typed);
        if (closeKey)
            QTest::keyClick(dialog()->EditName, Qt::Key(closeKey));
        else
            QTest::mouseClick(dialog()->Button1, Qt::LeftButton);
        // Read before hide() below, which would make the dialog invisible in any case and hide
        // that the key or click had not closed it.
        closed = !shown->isVisible();
        shown->hide();
        return shown->result();
    };
    dialog()->EditName->setText("Anna");
    list()->InsertScore(50);
    // closed starts as false, so this also fails if the name dialog was never asked for.
    QVERIFY(closed);
    QCOMPARE(QByteArray::fromStdString(list()->Entries[0].Name()), stored);
}

void TestHighscore::nameFieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("name") << "EditName" << "Name";
    QTest::newRow("remark") << "EditBem" << "Bemerkung";
}

void TestHighscore::nameFieldsAreNamedByTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    // Looked up by object name, as the field column gives it.
    auto* edit = dialog()->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), name);
}

void TestHighscore::endOfGameOffersTheTotal_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("computer");
    QTest::addColumn<bool>("afterEachMove");
    QTest::addColumn<int>("lastDie");  // Chance with 1, 2, 3, 4 and this
    QTest::addColumn<QStringList>("dialogs");
    const QStringList both{"EnterNameForm", "HighForm"};
    QTest::newRow("one player") << 1 << 0 << true << 5 << both;
    QTest::newRow("sums only at the end") << 1 << 0 << false << 6 << both;
    // With the one player run by the computer no dialog opens, yet the total is entered in the
    // list all the same.
    QTest::newRow("demo asks nothing") << 1 << 1 << true << 5 << QStringList{};
}

void TestHighscore::endOfGameOffersTheTotal()
{
    QFETCH(int, players);
    QFETCH(int, computer);
    QFETCH(bool, afterEachMove);
    QFETCH(int, lastDie);
    QFETCH(QStringList, dialogs);
    m_game->onePlayer();
    m_game->rules().PlayerCount = players;
    m_game->rules().ComputerPlays = computer;
    m_game->rules().ScoreAfterEachMove = afterEachMove;
    TForm1* board = m_game->form1();
    board->EditName->setText("Anna");
    if (m_game->rules().isDemo()) {  // the engine plays Form1 under its own name
        board->EditName->hide();
        board->ComboBoxComputername->show();
        board->updatePlayer();
    }
    // The first four dice make 10, so a last die of 5 gives 15 and one of 6 gives 16.
    const int total = 10 + lastDie;

    QString proposal;
    QString message;
    // -1 tells a dialog that was never asked apart from a Tag of 0 seen while it was.
    int tagWhileAsked = -1;
    m_game->messages.onModal = [&](QDialog* shown) {
        if (shown == dialog()) {
            // The proposal has to be read before the field is overwritten with another name. Only
            // the new name may reach the list, which the check of the entry at the end confirms.
            proposal = dialog()->EditName->text();
            message = dialog()->Label1->text();
            tagWhileAsked = list()->Tag;
            dialog()->EditName->setText("Anna B.");
        }
        return int(QDialog::Accepted);
    };
    // The dialogs open during this call, so the handler and the rules must be set before it.
    finishGame(board, {1, 2, 3, 4, lastDie});

    QCOMPARE(m_game->messages.modalDialogs(), dialogs);
    QVERIFY(m_game->messages.messages().isEmpty());
    QCOMPARE(list()->Tag, 0);
    const THighscoreEntry& entry = list()->Entries[0];
    QCOMPARE(entry.Points(), total);
    if (dialogs.isEmpty()) {
        QCOMPARE(QString::fromStdString(entry.Name()), QStringLiteral("Pi mal Daumen"));  // the proposal, unasked
        QCOMPARE(list()->LblNr->text().section('\n', 0, 0), QString::number(total));  // refreshed
    } else {
        QCOMPARE(proposal, QStringLiteral("Anna"));
        QCOMPARE(message, QStringLiteral("Du hast %1 Punkte. Damit kommst Du auf Platz 1 der Bestenliste.").arg(total));
        QCOMPARE(tagWhileAsked, 0);
        QCOMPARE(QString::fromStdString(entry.Name()), QStringLiteral("Anna B."));
    }
    list()->waitForWrites();
    // The first record on disk must equal the entry in memory, in the demo as well as after the
    // dialog.
    QCOMPARE(readFile(fileName()).left(126), toBytes(entry.bytes()));
}

// Makes the main function with the QApplication that the widgets need. The moc file is included
// below because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestHighscore)
#include "tst_highscore.moc"
