// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/HighscoreRecord.h"

#include <QTest>

using Points = QList<int>;

namespace {

QByteArray toBytes(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

// Only a view, without a copy: the QByteArray must live and stay unchanged as long as the span is
// used. The tests pass a local variable for that reason.
std::span<const std::uint8_t> span(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// A record as a file written elsewhere may hold it, with bytes behind the
// lengths that carry no meaning.
QByteArray record(const QByteArray& points, int nameLength, char nameFill, int remarkLength, char remarkFill)
{
    // With four bytes of points this makes 4 + 1 + 40 + 1 + 80 = 126 bytes. The fields are filled
    // completely whatever the lengths say, so a reader that goes too far picks up visible
    // characters.
    QByteArray bytes = points;
    bytes += char(nameLength) + QByteArray(40, nameFill);
    bytes += char(remarkLength) + QByteArray(80, remarkFill);
    return bytes;
}

// readHighscoreRecords fills only the places it has records for. Starting from placeholders makes
// the untouched places recognisable.
THighscoreList placeholders()
{
    THighscoreList list;
    list.fill(placeholderEntry(0));
    return list;
}

// The names carry the place, so entries with equal points can be told apart after a move. The list
// must not have more than 256 points.
THighscoreList ranked(const Points& points)
{
    THighscoreList list = placeholders();
    for (int i = 0; i < points.size(); ++i)
        list[std::size_t(i)] = THighscoreEntry(points[i], "old " + std::to_string(i), {});
    return list;
}

} // namespace

// The records of highscore.dat and the ranking of the ten places, as pure
// functions of bytes and points.
class TestHighscoreRecord : public QObject {
    Q_OBJECT
private slots:
    void recordLayout();
    void damagedLengthsReadAsTheMaximum_data();
    void damagedLengthsReadAsTheMaximum();
    void fileReadsWholeRecordsOnly_data();
    void fileReadsWholeRecordsOnly();
    void writtenFileKeepsEveryRecordsBytes();
    void place_data();
    void place();
    void insertionLeavesThePlacesBehindTheTenthAlone();
};

void TestHighscoreRecord::recordLayout()
{
    const THighscoreEntry entry(-300, "Anna", "gut");
    const QByteArray bytes = toBytes(entry.bytes());
    QCOMPARE(bytes.size(), 126);
    // -300 is 0xfffffed4, stored with the lowest byte first: d4, fe, ff, ff.
    QCOMPARE(bytes.left(4), QByteArray("\xd4\xfe\xff\xff", 4));  // little-endian two's complement
    // The length and the name are separate literals because A is a hex digit and would otherwise
    // become part of the escape.
    QCOMPARE(bytes.mid(4, 5), QByteArray("\x04" "Anna"));
    QCOMPARE(bytes.at(45), char(3));
    QCOMPARE(bytes.mid(46, 3), QByteArray("gut"));
    // The name takes bytes 5 to 8 of its field, so 36 bytes remain up to the remark's length at
    // byte 45.
    QCOMPARE(bytes.mid(9, 36), QByteArray(36, '\0'));  // nothing but zeros behind the name

    // A writer never puts a length above the field.
    const THighscoreEntry longTexts(1, std::string(41, 'n'), std::string(81, 'r'));
    QCOMPARE(int(longTexts.bytes()[4]), 40);
    QCOMPARE(int(longTexts.bytes()[45]), 80);
    QCOMPARE(longTexts.Name(), std::string(40, 'n'));
    QCOMPARE(longTexts.Remark(), std::string(80, 'r'));

    // The extremes show that all four bytes are used and that the sign survives the way through
    // the record.
    QCOMPARE(THighscoreEntry(INT32_MIN, {}, {}).Points(), INT32_MIN);
    QCOMPARE(THighscoreEntry(INT32_MAX, {}, {}).Points(), INT32_MAX);
}

void TestHighscoreRecord::damagedLengthsReadAsTheMaximum_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("remarkLength");
    QTest::addColumn<int>("nameRead");
    QTest::addColumn<int>("remarkRead");
    QTest::newRow("full fields") << 40 << 80 << 40 << 80;
    QTest::newRow("one above") << 41 << 81 << 40 << 80;
    QTest::newRow("largest byte") << 255 << 255 << 40 << 80;
    QTest::newRow("name damaged, remark empty") << 200 << 0 << 40 << 0;
}

void TestHighscoreRecord::damagedLengthsReadAsTheMaximum()
{
    QFETCH(int, nameLength);
    QFETCH(int, remarkLength);
    QFETCH(int, nameRead);
    QFETCH(int, remarkRead);
    THighscoreEntry::Bytes bytes{};
    // The record has exactly the 126 bytes of the array it is copied into; a longer one would
    // write past its end.
    const QByteArray raw = record(QByteArray(4, '\0'), nameLength, 'n', remarkLength, 'r');
    std::copy(raw.begin(), raw.end(), bytes.begin());
    const THighscoreEntry entry(bytes);
    // The name field must not run on into the remark's length byte.
    QCOMPARE(entry.Name(), std::string(std::size_t(nameRead), 'n'));
    QCOMPARE(entry.Remark(), std::string(std::size_t(remarkRead), 'r'));
    // The length is limited only when the text is read. The stored byte stays at 41 or 255, so
    // saving gives back the file as it came.
    QCOMPARE(toBytes(entry.bytes()), raw);  // kept as read
}

void TestHighscoreRecord::fileReadsWholeRecordsOnly_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("records");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("piece shorter than a record") << 125 << 0;
    QTest::newRow("ten records") << 10 * 126 << 10;
    QTest::newRow("three records and a piece") << 3 * 126 + 100 << 3;
    QTest::newRow("exactly 256") << 256 * 126 << 256;
    QTest::newRow("more than 256") << 300 * 126 + 7 << 256;
}

void TestHighscoreRecord::fileReadsWholeRecordsOnly()
{
    QFETCH(int, bytes);
    QFETCH(int, records);
    // Whole records are added until the wanted size is reached and the rest is cut off. For 478
    // bytes, four are made and the last is cut to 100. Points and names differ from one record to
    // the next, so a shifted or swapped record shows.
    QByteArray file;
    for (int i = 0; file.size() < bytes; ++i)
        file += record(QByteArray(4, char(i)), 3, char('a' + i % 26), 0, '\0');
    file.truncate(bytes);

    THighscoreList list = placeholders();
    QCOMPARE(readHighscoreRecords(span(file), list), records);
    for (int i = 0; i < kHighscoreRecordCount; ++i) {
        // Places from the returned number on must be as they were before the call; the cut record
        // must not have left a part of itself there.
        const QByteArray expected =
            i < records ? file.mid(i * 126, 126) : toBytes(placeholderEntry(0).bytes());
        QCOMPARE(toBytes(list[std::size_t(i)].bytes()), expected);
    }
}

void TestHighscoreRecord::writtenFileKeepsEveryRecordsBytes()
{
    QByteArray file;
    for (int i = 0; i < 256; ++i)
        file += record(QByteArray(4, char(255 - i)), i % 50, char(i), 200 - i % 100, char(~i));
    THighscoreList list = placeholders();
    QCOMPARE(readHighscoreRecords(span(file), list), 256);
    const std::vector<std::uint8_t> written = writeHighscoreRecords(list);
    QCOMPARE(written.size(), std::size_t(32256));
    QCOMPARE(toBytes(written), file);

    const std::vector<std::uint8_t> cleared = writeHighscoreRecords(placeholders());
    // The size is given because the literal starts with zeros, and without it the array would be
    // empty. The placeholder is 0 points, length 3 and three question marks, then 118 zeros up to
    // 126 bytes.
    QCOMPARE(toBytes(cleared).left(126), QByteArray("\0\0\0\0\x03???", 8) + QByteArray(118, '\0'));
    QCOMPARE(toBytes(cleared), toBytes(cleared).left(126).repeated(256));
}

void TestHighscoreRecord::place_data()
{
    QTest::addColumn<Points>("list");  // places 0 to 9; the rest are placeholders of 0 points
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("place");
    const Points full{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    // A place of -1 means that the result does not get in. A free place holds 0 points, so 1 is
    // enough for it and 0 is not.
    QTest::newRow("empty list, first result") << Points{} << 1 << 0;
    QTest::newRow("empty list, zero stays out") << Points{} << 0 << -1;
    QTest::newRow("empty list, negative stays out") << Points{} << -5 << -1;
    QTest::newRow("free places left, lowest so far") << Points{50, 40} << 7 << 2;
    QTest::newRow("95 between 100 and 90") << full << 95 << 1;
    QTest::newRow("tie goes below the older entry") << full << 90 << 2;
    QTest::newRow("tie with the best") << full << 100 << 1;
    QTest::newRow("new best") << full << 101 << 0;
    QTest::newRow("equal to the tenth stays out") << full << 10 << -1;
    QTest::newRow("one above the tenth") << full << 11 << 9;
    // The search goes from the top and stops at the first place with fewer points. The 5 in front
    // is below 50, so the 90 and 80 behind it are never considered.
    QTest::newRow("unsorted file: first place with fewer points") << Points{5, 90, 3, 80, 1, 1, 1, 1, 1, 1} << 50 << 0;
}

void TestHighscoreRecord::place()
{
    QFETCH(Points, list);
    QFETCH(int, points);
    QFETCH(int, place);
    // 9 is the index of the last place that counts, not the number of places.
    QCOMPARE(highscorePlace(ranked(list), 9, points), place);
}

void TestHighscoreRecord::insertionLeavesThePlacesBehindTheTenthAlone()
{
    THighscoreList list = ranked({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // These records have 10 to 255 points, and many would beat the ranked ones. They must still
    // stay where they are, since the ranking ends at index 9.
    for (std::size_t i = 10; i < list.size(); ++i)
        list[i] = THighscoreEntry(int(i), "behind", {});
    const THighscoreList before = list;

    insertHighscore(list, 9, 1, THighscoreEntry(95, "neu", {}));
    QCOMPARE(list[0], before[0]);
    QCOMPARE(list[1].Name(), std::string("neu"));
    // The old places 1 to 8 are now 2 to 9, each one further down.
    for (std::size_t i = 2; i <= 9; ++i)
        QCOMPARE(list[i], before[i - 1]);  // 10 dropped out
    for (std::size_t i = 10; i < list.size(); ++i)
        QCOMPARE(list[i], before[i]);

    // In the last place nothing moves; the entry there is simply replaced. It had 20 points and
    // the new one has 15: insertHighscore takes the place it is given and does not compare points
    // itself.
    insertHighscore(list, 9, 9, THighscoreEntry(15, "letzter", {}));
    QCOMPARE(list[9].Name(), std::string("letzter"));
    QCOMPARE(list[10], before[10]);
}

// Without widgets a QCoreApplication is enough, so this test needs no display.
QTEST_GUILESS_MAIN(TestHighscoreRecord)
#include "tst_highscorerecord.moc"
