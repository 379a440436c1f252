/*
 * Tests the line record format: each line becomes a 128-byte record, made of a two-byte
 * little-endian length and up to 126 bytes of text, and the last record stops right after its
 * text. The tests pin the exact byte layout, a Latin-1 round trip through a file, cutting of long
 * lines, a missing file, damaged input and a failed write.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "records/lineRecordFile.h"

namespace {

using namespace corvale::records;

TEST(LineRecordFile, LayoutIsByteExact) {
    // Three lines give records at offsets 0, 128 and 256. The empty middle line is a zero length
    // followed by padding.
    const QByteArray bytes = formatLineRecords({"ab", "", "xyz"});
    // Two full records, then the last one's length and text only.
    ASSERT_EQ(bytes.size(), 2 * 128 + 2 + 3);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x02\x00"
                                          "ab",
                                          4));
    // 2 length bytes plus 2 bytes of text plus these 124 zeros fill the first record to exactly
    // 128 bytes.
    EXPECT_EQ(bytes.mid(4, 124), QByteArray(124, '\0'));
    EXPECT_EQ(bytes.mid(128, 2), QByteArray("\x00\x00", 2));
    // The last record has no padding, so the data ends at 256 + 2 + 3 = 261.
    EXPECT_EQ(bytes.mid(256), QByteArray("\x03\x00"
                                         "xyz",
                                         5));
}

TEST(LineRecordFile, RoundTripsLatin1ThroughAFile) {
    QTemporaryDir dir;
    // The sub folder does not exist yet, so a successful write has to create it.
    const QString path = dir.path() + "/sub/names.dta";
    // 126 characters fill a record's text exactly, which tests the boundary without any cut.
    const QStringList lines{"Zoë Müller", "", QString(126, 'x'), "a:b"};
    ASSERT_TRUE(writeLineRecordFile(path, lines));
    EXPECT_EQ(readLineRecordFile(path), lines);
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Past the two length bytes, the name takes one byte per character, so it is stored as Latin-1
    // and not as UTF-8.
    EXPECT_EQ(raw.readAll().mid(2, 10), QByteArray("Zo\xEB M\xFCller"));
}

TEST(LineRecordFile, LongLineNeverSpillsIntoTheNextRecord) {
    const QByteArray bytes = formatLineRecords({QString(200, 'L'), "next"});
    ASSERT_EQ(bytes.size(), 128 + 2 + 4);
    // The 200 characters are cut to 126, the most a record can hold, so "next" still starts at
    // byte 128.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 126);
    EXPECT_EQ(parseLineRecords(bytes), (QStringList{QString(126, 'L'), "next"}));
}

TEST(LineRecordFile, MissingFileReadsEmpty) {
    QTemporaryDir dir;
    bool ok = false;
    // ok stays true: a missing file reads as an empty list, not as an error.
    EXPECT_TRUE(readLineRecordFile(dir.path() + "/none.dta", &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST(LineRecordFile, DamagedDataIsReadSafely) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    };
    // The length 0xffff is capped at 126. The 302 bytes then parse as 128 + 128 + 2 + 44: the
    // second and third records take their length bytes from the 'g' text, and the last is cut at
    // the end of the data.
    QByteArray hugeLength("\xff\xff", 2);
    hugeLength += QByteArray(300, 'g');
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"one stray byte", QByteArray("\x05", 1), {}},
        {"length past end",
         QByteArray("\x0a\x00"
                    "abc",
                    5),
         {"abc"}},
        {"length past record",
         hugeLength,
         {QString(126, 'g'), QString(126, 'g'), QString(44, 'g')}},
        {"trailing byte after record",
         formatLineRecords({"hi"}).leftJustified(128, '\0') + "\x01",
         {"hi"}},
    };
    // A single byte cannot hold a length, so a lone byte and a byte after a full record both give
    // no record. A length past the end keeps only the bytes that are there.
    for (const Case& c : cases) EXPECT_EQ(parseLineRecords(c.bytes), c.expected) << c.name;
}

TEST(LineRecordFile, WriteFailureIsReported) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/keep.dta";
    ASSERT_TRUE(writeLineRecordFile(path, {"old"}));
    // A file where the folder should be makes the save fail.
    EXPECT_FALSE(writeLineRecordFile(path + "/child.dta", {"x"}));
    // The failed write to a path below a file left the existing file as it was.
    EXPECT_EQ(readLineRecordFile(path), QStringList{"old"});
}

}  // namespace
