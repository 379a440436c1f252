/*
 * Tests the placement and talk file readers. parsePlacement numbers the non-comment lines of a
 * text and reads each field from a fixed line with its own rule: a leading integer, a real rounded
 * to even, the last two characters, a flag matched after lower-casing, column fields on the object
 * line, or a wave name after '='. Tests build this text directly, or one line at a time through
 * withLine. Other tests check the 70-line cap, a '*' comment only in the first column, a missing
 * file reading as no value, and talk files kept to 50 lines decoded as Latin-1.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fixtures.h"
#include "records/placementFile.h"
#include "records/talkFile.h"

using namespace corvale::records;

namespace {

// Lines 1..32 of a full placement file, with comments in between.
const char* fullFile =
    "* placement of a test character\n"
    "1\n"
    "12 body top\n"
    "  40\n"
    "95.5\n"
    "3\r\n"
    "* face offsets above\n"
    "7\n"
    "Bidir = True (sweep back)\n"
    "OBJECT = TRUE\n"
    "object animate = true\n"
    "120 15 008\n"
    "wide = true\n"
    "ticks per frame 3\n"
    "chance 10\n"
    "cycles 4\n"
    "RandomAniOrderFlag = True\n"
    "BodyAniOnComputerWinFlag = True\n"
    "bodyAniOnHumanWinFlag = false\n"
    "reserved\n"
    "SpecialEffectsWave = Whoosh.wav\n"
    "BodyAniUpDown = True\n"
    "first 2\n"
    "last 5\n"
    "limit 3\n"
    "WinLoseAniUpDown = True\n"
    "from 1\n"
    "to 12\n"
    "lim 2\n"
    "WinLoseWave = Cheer.wav\n"
    "tpf 0\n"
    "chance 7\n"
    "cycles 3\n"
    "WinLoserAniOrderFlag = True\n";

}  // namespace

TEST(PlacementFile, FullFileWithCommentsAndEveryLine) {
    const Placement p = parsePlacement(QString::fromLatin1(fullFile));
    EXPECT_EQ(p.bodyTop, 12);
    EXPECT_EQ(p.headLeft, 40);    // leading blanks skipped
    EXPECT_EQ(p.headTop, 96);     // 95.5 rounds to even
    EXPECT_EQ(p.faceOffsetX, 3);  // CRLF line end
    EXPECT_TRUE(p.faceOnly());
    EXPECT_EQ(p.faceOffsetY, 7);
    EXPECT_TRUE(p.bidir);
    EXPECT_TRUE(p.objectOn);
    EXPECT_TRUE(p.objectAnimate);
    EXPECT_EQ(p.objectLeft, 120);
    EXPECT_EQ(p.roomShift, 15);
    EXPECT_EQ(p.objectLift, 8);
    EXPECT_TRUE(p.wide);
    EXPECT_EQ(p.body.ticksPerFrame, 3);
    EXPECT_EQ(p.bodyAnimationChance, 10);
    EXPECT_EQ(p.body.chance, 10);
    EXPECT_EQ(p.body.cycles, 4);
    EXPECT_TRUE(p.body.randomOrder);
    EXPECT_TRUE(p.aniOnComputerWin);
    EXPECT_FALSE(p.aniOnHumanWin);
    EXPECT_EQ(p.effectWave, QStringLiteral("Whoosh.wav"));
    EXPECT_TRUE(p.body.upDown);
    EXPECT_EQ(p.body.soundFirst, 2);
    EXPECT_EQ(p.body.soundLast, 5);
    EXPECT_EQ(p.body.soundLimit, 3);
    EXPECT_TRUE(p.winLose.upDown);
    EXPECT_EQ(p.winLose.soundFirst, 1);
    EXPECT_EQ(p.winLose.soundLast, 12);
    EXPECT_EQ(p.winLose.soundLimit, 2);
    EXPECT_EQ(p.winLoseWave, QStringLiteral("Cheer.wav"));
    EXPECT_EQ(p.winLose.ticksPerFrame, 1);  // 0 behaves as 1
    EXPECT_EQ(p.winLose.chance, 7);
    EXPECT_EQ(p.winLose.cycles, 4);  // value + 1
    EXPECT_TRUE(p.winLose.randomOrder);
}

TEST(PlacementFile, EmptyFileGivesTheDefaults) {
    const Placement p = parsePlacement(QString());
    EXPECT_EQ(p.bodyTop, 0);
    EXPECT_FALSE(p.faceOnly());
    EXPECT_FALSE(p.objectOn);
    EXPECT_EQ(p.body.ticksPerFrame, 1);
    EXPECT_EQ(p.bodyAnimationChance, 2);
    EXPECT_EQ(p.body.cycles, 2);
    EXPECT_EQ(p.winLose.ticksPerFrame, 1);
    EXPECT_EQ(p.winLose.chance, 0);
    EXPECT_EQ(p.winLose.cycles, 2);
    EXPECT_TRUE(p.effectWave.isEmpty());
    EXPECT_TRUE(p.winLoseWave.isEmpty());
}

// One line set at its number, every other line empty.
static Placement withLine(int number, const QString& text) {
    // Blank lines count as numbered lines, so number - 1 of them put the text at exactly that
    // line.
    QStringList lines;
    for (int i = 1; i < number; ++i) lines << QString();
    lines << text;
    return parsePlacement(lines.join(u'\n'));
}

TEST(PlacementFile, SingleLineReadings) {
    struct Case {
        int line;
        const char* text;
        std::function<int(const Placement&)> get;
        int expected;
    };
    const std::vector<Case> cases = {
        // "last two" reads only the final two characters
        {12, "ticks = 123", [](const Placement& p) { return p.body.ticksPerFrame; }, 23},
        {12, "ticks = 0", [](const Placement& p) { return p.body.ticksPerFrame; }, 1},
        {13, "never 0", [](const Placement& p) { return p.bodyAnimationChance; }, 0},
        {13, "x 5 ", [](const Placement& p) { return p.bodyAnimationChance; }, 5},
        {13, "no number", [](const Placement& p) { return p.bodyAnimationChance; }, 0},
        {14, "cycles 7", [](const Placement& p) { return p.body.cycles; }, 7},
        {31, "0", [](const Placement& p) { return p.winLose.cycles; }, 1},
        // leading numbers: blanks, none, sign
        {2, "   -4 up", [](const Placement& p) { return p.bodyTop; }, -4},
        {2, "top", [](const Placement& p) { return p.bodyTop; }, 0},
        {3, "2.5", [](const Placement& p) { return p.headLeft; }, 2},
        // flags: "starts" and "whole", after lower-casing only
        {7, "BIDIR = TRUE!", [](const Placement& p) { return int(p.bidir); }, 1},
        {7, " bidir = true", [](const Placement& p) { return int(p.bidir); }, 0},
        {9, "Object Animate = True", [](const Placement& p) { return int(p.objectAnimate); }, 1},
        {9, "Object Animate = True ", [](const Placement& p) { return int(p.objectAnimate); }, 0},
        {8, "object = truly", [](const Placement& p) { return int(p.objectOn); }, 0},
        // the object line: left, room shift, lift by column
        {10, "045 20 100", [](const Placement& p) { return p.objectLeft; }, 45},
        {10, "045 20 100", [](const Placement& p) { return p.roomShift; }, 20},
        {10, "045 20 100", [](const Placement& p) { return p.objectLift; }, 100},
        {10, "7", [](const Placement& p) { return p.objectLift; }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " \"" << c.text << "\"");
        EXPECT_EQ(c.get(withLine(c.line, QString::fromLatin1(c.text))), c.expected);
    }
}

TEST(PlacementFile, WaveNamesLoseOneLeadingBlankOnly) {
    // Only one of the two blanks after '=' is dropped. The key matches in any case, and the value
    // keeps its own case.
    EXPECT_EQ(withLine(19, "specialeffectswave =  Two.wav").effectWave, QStringLiteral(" Two.wav"));
    EXPECT_EQ(withLine(19, "specialeffectswave =Boom.wav").effectWave, QStringLiteral("Boom.wav"));
    EXPECT_EQ(withLine(19, "SpecialEffectsWave = MixedCase.WAV").effectWave,
              QStringLiteral("MixedCase.WAV"));
    EXPECT_TRUE(withLine(19, "effects = x.wav").effectWave.isEmpty());
    EXPECT_EQ(withLine(28, "WINLOSEWAVE = Yay.wav").winLoseWave, QStringLiteral("Yay.wav"));
}

TEST(PlacementFile, CommentsDoNotCountAndSeventyLinesAtMost) {
    QStringList lines;
    // This writes 80 "*c" comments, each followed by its number. Only the numbers count, and
    // reading stops at 70 of them, so the list runs "1" to "70".
    for (int i = 1; i <= 80; ++i) lines << QStringLiteral("*c") << QString::number(i);
    const QStringList read = placementLines(lines.join(u'\n') + u'\n');
    ASSERT_EQ(read.size(), placementMaxLines);
    EXPECT_EQ(read.first(), QStringLiteral("1"));
    EXPECT_EQ(read.last(), QStringLiteral("70"));
    // Only a '*' in the first column marks a comment.
    EXPECT_EQ(parsePlacement(QStringLiteral(" *x\n5")).bodyTop, 5);
}

TEST(PlacementFile, MissingFileReadsAsNothing) {
    QTemporaryDir dir;
    // A file that does not exist gives an empty optional rather than default values.
    EXPECT_FALSE(readPlacementFile(dir.filePath(QStringLiteral("none.txt"))).has_value());
    fixtures::writeText(dir.filePath(placementFileRelative(7)), QStringLiteral("1\n33\n"));
    EXPECT_EQ(placementFileRelative(7), QStringLiteral("P7/Pos/P7TPlace.txt"));
    const auto p = readPlacementFile(dir.filePath(placementFileRelative(7)));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->bodyTop, 33);
}

TEST(TalkFile, LinesToTheEndAtMostFifty) {
    // CRLF ends are stripped, a blank middle line is kept as an empty string, and the final
    // newline adds no line.
    EXPECT_EQ(parseTalkLines(QStringLiteral("one\r\n\r\nthree\n")),
              (QStringList{QStringLiteral("one"), QString(), QStringLiteral("three")}));
    QStringList many;
    for (int i = 1; i <= 60; ++i) many << QStringLiteral("r%1").arg(i);
    const QStringList read = parseTalkLines(many.join(u'\n'));
    // From 60 lines only the first 50 are kept, so the last is "r50".
    ASSERT_EQ(read.size(), talkMaxLines);
    EXPECT_EQ(read.last(), QStringLiteral("r50"));

    QTemporaryDir dir;
    // Category 7 is the knock category, and its file is P12/Text/knock12.tlk for character 12.
    const TalkCategory* knock = talkCategoryOf(7);
    ASSERT_NE(knock, nullptr);
    EXPECT_EQ(talkFileRelative(*knock, 12), QStringLiteral("P12/Text/knock12.tlk"));
    EXPECT_FALSE(readTalkFile(dir.filePath(talkFileRelative(*knock, 12))).has_value());
    fixtures::writeText(dir.filePath(talkFileRelative(*knock, 12)), QStringLiteral("Caf\xe9!\n"));
    const auto lines = readTalkFile(dir.filePath(talkFileRelative(*knock, 12)));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->value(0), QStringLiteral("Caf\u00e9!"));  // Latin-1
}
