/*
 * Checks the launcher's pure rules: how an argument becomes the game directory, how the arguments
 * are rejoined, how the sound and installer paths are built from a folder, how the tick counter
 * wraps, and what the notice says with or without an installer. The parameterised suites name each
 * case by its input string through PrintTo. The notice tests compare against the full strings in
 * expectedNotice.h, so a change to the wording must be made in both places.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "launcher/quilletRules.h"
#include "tests/launcher/expectedNotice.h"

using namespace quillet;

struct ArgumentCase {
    std::string argument;
    std::string gameDir;
};
// Lets googletest name a failing case by its argument, quoted so leading blanks stay visible.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << '"' << c.argument << '"';
}

class GameDirFromArgument : public testing::TestWithParam<ArgumentCase> {};

TEST_P(GameDirFromArgument, TakesTheDirectoryBehindTheSwitch) {
    EXPECT_EQ(gameDirFromArgument(GetParam().argument), GetParam().gameDir);
}

// Traced rule: a leading blank drops the first two characters, otherwise a leading slash drops
// one, otherwise the argument is kept as written. So " xgames" loses " x", and " /" becomes empty.
INSTANTIATE_TEST_SUITE_P(Table, GameDirFromArgument,
                         testing::Values(
                             // A slash and a path, with or without one blank before the slash.
                             ArgumentCase{"//opt/corvale", "/opt/corvale"},
                             ArgumentCase{" //opt/corvale", "/opt/corvale"},
                             ArgumentCase{"/opt/corvale/", "opt/corvale/"},
                             ArgumentCase{" /opt/corvale", "opt/corvale"},
                             ArgumentCase{"/C:/Games/Corvale", "C:/Games/Corvale"},
                             ArgumentCase{" /C:/Games/Corvale", "C:/Games/Corvale"},
                             // Only the first slash goes; the rest of the path is kept as written.
                             ArgumentCase{"///srv", "//srv"},
                             // A leading blank always takes two characters, whatever the second is.
                             ArgumentCase{" xgames", "games"}, ArgumentCase{"  /games", "/games"},
                             // Nothing else is parsed.
                             ArgumentCase{"games/corvale", "games/corvale"},
                             ArgumentCase{"/my games/corvale ", "my games/corvale "},
                             ArgumentCase{"", ""}, ArgumentCase{" ", ""}, ArgumentCase{" /", ""},
                             ArgumentCase{"/", ""}));

// The arguments after the first are joined by single blanks, and blanks inside an argument are
// kept; an empty list or the program name alone gives an empty tail.
TEST(CommandTail, JoinsTheArgumentsAfterTheProgramName) {
    EXPECT_EQ(commandTail({"quillet"}), "");
    EXPECT_EQ(commandTail({"quillet", "//opt/corvale"}), "//opt/corvale");
    EXPECT_EQ(commandTail({"quillet", "//opt/my", "games"}), "//opt/my games");
    EXPECT_EQ(commandTail({"quillet", " //opt/x"}), " //opt/x");
    EXPECT_EQ(commandTail({}), "");
}

struct PathCase {
    std::string dir;
    std::string sound;
    std::string installer;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.dir << '"';
}

class PathRules : public testing::TestWithParam<PathCase> {};

// One slash goes between folder and name unless the folder already ends in one, so an empty folder
// yields a path from the root.
TEST_P(PathRules, PutOneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(testSoundPath(GetParam().dir), GetParam().sound);
    EXPECT_EQ(installerPath(GetParam().dir), GetParam().installer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathRules,
    testing::Values(
        PathCase{"/opt/corvale", "/opt/corvale/wave/nameGet.wav", "/opt/corvale/nsplay.exe"},
        PathCase{"/opt/corvale/", "/opt/corvale/wave/nameGet.wav", "/opt/corvale/nsplay.exe"},
        PathCase{"/", "/wave/nameGet.wav", "/nsplay.exe"},
        PathCase{"games", "games/wave/nameGet.wav", "games/nsplay.exe"},
        PathCase{"", "/wave/nameGet.wav", "/nsplay.exe"},
        // Only a final separator counts; a doubled one stays as given.
        PathCase{"/opt//", "/opt//wave/nameGet.wav", "/opt//nsplay.exe"}));

// For the values tried this is (n + 1) mod 2000: the counter runs 0 to 1999 and then returns to 0.
TEST(TickAdvance, CountsAndWrapsAtTwoThousand) {
    EXPECT_EQ(tickAdvance(0), 1);
    EXPECT_EQ(tickAdvance(2), 3);
    EXPECT_EQ(tickAdvance(1998), 1999);
    EXPECT_EQ(tickAdvance(1999), 0);
}

// Without an installer the flag stays false and the text takes its download form.
TEST(NoticeCompose, WithoutInstallerNamesTheDownload) {
    const Notice notice = noticeCompose(false);
    EXPECT_FALSE(notice.installShown);
    EXPECT_EQ(notice.text, expected::noticeWithoutInstaller);
}

TEST(NoticeCompose, WithInstallerOffersIt) {
    const Notice notice = noticeCompose(true);
    EXPECT_TRUE(notice.installShown);
    EXPECT_EQ(notice.text, expected::noticeWithInstaller);
}

// The first trademark line is pinned in full; the second only has to contain the name searched
// for.
TEST(NoticeCompose, TrademarkLines) {
    EXPECT_STREQ(trademarkNetShow, expected::trademarkNetShow);
    EXPECT_NE(std::string(trademarkCorvale).find("Corvale"), std::string::npos);
}
