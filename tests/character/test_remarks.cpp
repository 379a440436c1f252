/*
 * Checks how RemarkBook picks a character's spoken remarks and how sound numbers turn into file
 * paths. For each category code, setLines stores the texts and choose draws one line with a
 * CharacterRandom, giving the text and a voice number. The book works like a shuffled deck: every
 * line is said once before any repeats. Empty texts are skipped, and codes with no lines fall back
 * or return nothing. allowed filters codes by the comments setting, and soundFileRelative maps a
 * number and a character to a path under the install folder.
 */
#include <gtest/gtest.h>

#include <set>

#include "character/remarkBook.h"
#include "fixtures.h"
#include "sound/soundNames.h"

using namespace corvale::character;
using namespace corvale::sound;

// Builds "stem 1" to "stem n", so each text carries its 1-based line number and a test can check
// text against line.
static QStringList numbered(int n, const char* stem) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i);
    return l;
}

// Three seeds with four rounds of seven picks each: every round must cover all seven lines, so
// nothing repeats until the deck is used up and reshuffled.
TEST(Remarks, SevenKnocksSayAllSevenBeforeAnyRepeat) {
    RemarkBook book;
    book.setLines(7, numbered(7, "knock"));
    for (unsigned seed : {1u, 2u, 99u}) {
        CharacterRandom random(seed);
        for (int round = 0; round < 4; ++round) {
            std::set<int> said;
            for (int i = 0; i < 7; ++i) {
                const auto r = book.choose(7, random);
                ASSERT_TRUE(r.has_value());
                EXPECT_EQ(r->voiceNumber, 300 + r->line);
                EXPECT_EQ(r->text, QStringLiteral("knock %1").arg(r->line));
                said.insert(r->line);
            }
            EXPECT_EQ(said.size(), 7u) << "seed " << seed << " round " << round;
        }
    }
}

// Six rounds of seven picks over seven lines; at least two different orders show that each round
// is shuffled again, not replayed.
TEST(Remarks, OrderIsShuffled) {
    RemarkBook book;
    book.setLines(9, numbered(7, "take"));
    CharacterRandom random(5);
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 6; ++round) {
        std::vector<int> order;
        for (int i = 0; i < 7; ++i) order.push_back(book.choose(9, random)->line);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(Remarks, EmptyCategoriesAndFallbacks) {
    RemarkBook book;
    CharacterRandom random(3);
    EXPECT_FALSE(book.choose(60, random).has_value());  // no file
    book.setLines(70, {QString(), QString()});
    EXPECT_FALSE(book.choose(70, random).has_value());  // only empty lines
    // Empty lines are skipped, the others are still said.
    book.setLines(90, {QString(), QStringLiteral("Hurry up"), QString()});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(book.choose(90, random)->voiceNumber, 902);
    // Gin without gin remarks says a knock remark with its knock voice.
    book.setLines(7, {QStringLiteral("Knock knock")});
    // Category 6 has no lines yet, so it borrows category 7's single line and keeps category 7's
    // voice number, 301.
    const auto gin = book.choose(6, random);
    ASSERT_TRUE(gin.has_value());
    EXPECT_EQ(gin->text, QStringLiteral("Knock knock"));
    EXPECT_EQ(gin->voiceNumber, 301);
    book.setLines(6, {QStringLiteral("Gin!")});
    // Once category 6 has its own line, that line wins, with voice 201.
    EXPECT_EQ(book.choose(6, random)->voiceNumber, 201);
    // The disallowed click.
    const auto nono = book.choose(11, random);
    // Code 11 needs no setLines: it always gives this fixed text with voice 12.
    EXPECT_EQ(nono->text, QStringLiteral("No No.."));
    EXPECT_EQ(nono->voiceNumber, 12);
    // Codes the character has no category for.
    EXPECT_FALSE(book.choose(42, random).has_value());
}

// With comments off, codes 6 to 11 still pass and codes 60 and above are dropped; with comments
// on, the higher codes pass as well.
TEST(Remarks, CommentsOffDropsCodesSixtyAndAbove) {
    for (int code : {6, 7, 8, 9, 11}) {
        EXPECT_TRUE(RemarkBook::allowed(code, false)) << code;
    }
    for (int code : {60, 70, 80, 90, 100, 120}) {
        EXPECT_FALSE(RemarkBook::allowed(code, false)) << code;
        EXPECT_TRUE(RemarkBook::allowed(code, true)) << code;
    }
}

// An empty path means the number has no file: 13, 199, 1100 to 1199 and 1300. Numbers of 300 and
// up split into a category (the hundreds) and a line (the last two digits), inside the character's
// P<n>/Voice folder.
TEST(SoundNames, NumbersToFiles) {
    struct Case {
        int number;
        int character;
        const char* relative;
    };
    const Case cases[] = {
        {1, 5, "wave/buttonClick.wav"},
        {4, 5, "wave/Inmsg.wav"},
        {12, 5, "wave/nono.wav"},
        {20, 5, "wave/startUp.wav"},
        {21, 5, "wave/end.wav"},
        {13, 5, ""},
        {199, 5, ""},
        {1201, 12, "P12/Voice/P12eeting1.wav"},
        {303, 5, "P5/Voice/P5ock3.wav"},
        {201, 3, "P3/Voice/P3nTalk1.wav"},
        {412, 1, "P1/Voice/P1ss12.wav"},
        {507, 2, "P2/Voice/P2ke7.wav"},
        {601, 4, "P4/Voice/P4on1.wav"},
        {702, 4, "P4/Voice/P4uWon2.wav"},
        {803, 4, "P4/Voice/P4uUnder3.wav"},
        {904, 4, "P4/Voice/P4lay4.wav"},
        {1005, 4, "P4/Voice/P4Under5.wav"},
        {1100, 4, ""},
        {1199, 4, ""},
        {1300, 4, ""},
    };
    // The number is streamed into a failure so it shows which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(soundFileRelative(c.number, c.character), QLatin1String(c.relative)) << c.number;
}
