// Sign-in name rules, opponent paging and day buttons, advertising text.
#include <gtest/gtest.h>

#include <algorithm>

#include "windows/opponentChoice.h"
#include "windows/signInAdvertising.h"
#include "windows/signInRules.h"

using namespace corvale::records;

// Letters, the blank and the backspace key all pass the per-key test, so the box can still be
// edited. The streamed number is the rejected or accepted character's code, shown when a check
// fails.
TEST(SignInNames, TypedKeysAndAcceptedName) {
    for (QChar c : QStringLiteral("AZaz \b"))
        EXPECT_TRUE(nameCharacterAllowed(c)) << int(c.unicode());
    // Digits, punctuation, both slashes, the quote, tab, carriage return and the non-ASCII letter
    // all fail the per-key test.
    for (QChar c : QStringLiteral("09.-_/\\'\t\r\xe9"))
        EXPECT_FALSE(nameCharacterAllowed(c)) << int(c.unicode());
    // The typed filter drops each rejected character and keeps the rest in order: "Jo3n/ ../Doe"
    // loses the digit, both slashes and both dots, leaving "Jon Doe".
    EXPECT_EQ(nameTypedFilter(QStringLiteral("Jo3n/ ../Doe")), QStringLiteral("Jon Doe"));
    // The accepted name strips leading blanks and then keeps at most ten characters, so "Mary Ann
    // Smith" becomes "Mary Ann S". Trailing blanks inside the ten survive, and an empty box gives
    // an empty name.
    struct Case {
        const char* box;
        const char* name;
    } cases[] = {
        {"   Abcdefghijkl", "Abcdefghij"},  // leading blanks go, then ten characters
        {"Ann", "Ann"},
        {"Mary Ann Smith", "Mary Ann S"},
        {"Ann  ", "Ann  "},  // trailing blanks are kept as typed
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptedPlayerName(QString::fromLatin1(c.box)), QString::fromLatin1(c.name));
}

// A name picked from the list is filtered like a typed one: the names file is
// outside input and may hold anything.
TEST(SignInNames, ListPicksAreFilteredLikeTypedNames) {
    // Picks go through the same character filter before the ten-character cut. Underscores,
    // control characters, a Unicode character outside the allowed set and dots all vanish, so
    // "..." leaves nothing.
    struct Case {
        QString picked;
        QString accepted;
    } cases[] = {
        {"../Pat", "Pat"},
        {"Pat_", "Pat"},
        {QString("Pa\x01t\n"), "Pat"},
        {QString("Z") + QChar(0x200d) + "oe", "Zoe"},
        {"  Ann", "Ann"},
        {"...", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptedPlayerName(c.picked), c.accepted);
}

TEST(SignInNames, ListAddsOnceSortedAndSavesAtMostAHundred) {
    QStringList names{QStringLiteral("bob"), QStringLiteral("Zed")};
    // The sort ignores case, which is why "bob" sits before "Zed" although 'Z' precedes 'b' in
    // plain code order.
    namesListSort(names);
    EXPECT_TRUE(namesListAdd(names, QStringLiteral("Ann")));
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Ann"), QStringLiteral("bob"), QStringLiteral("Zed")}));
    // Adding a name already in the list returns false and leaves the list unchanged.
    EXPECT_FALSE(namesListAdd(names, QStringLiteral("Ann")));
    EXPECT_TRUE(namesListAdd(names, QStringLiteral("ann")));  // exact comparison only
    QStringList many;
    // These are 120 names plus one empty entry inserted at index 3. The save drops the empty one
    // and keeps only 100.
    for (int i = 0; i < 120; ++i) many << QStringLiteral("N%1").arg(i);
    many.insert(3, QString());
    const QStringList saved = namesListForSave(many);
    EXPECT_EQ(saved.size(), 100);
    EXPECT_FALSE(saved.contains(QString()));
}

// Each case reads position, group count, direction, expected position and whether the end notice
// shows. A step past either end keeps the position and sets the flag. Moving from group 2 down to
// 1 also reports the end, while moving from 1 up to 2 does not.
TEST(OpponentChoice, GroupPaging) {
    struct Case {
        int position, count;
        bool forward;
        int expected;
        bool end;
    } cases[] = {
        {1, 1, true, 1, true},   // only group 1: "+" stays and shows the notice
        {1, 1, false, 1, true},  // "-" at group 1 as well
        {1, 3, true, 2, false},  {3, 3, true, 3, true},
        {3, 3, false, 2, false}, {2, 3, false, 1, true},
    };
    for (const Case& c : cases) {
        const GroupStep step = groupStep(c.position, c.count, c.forward);
        EXPECT_EQ(step.position, c.expected);
        EXPECT_EQ(step.endOfList, c.end);
    }
    // These two checks pin the numbering: group 1, slot 0 is character 1, and group 2, slot 3 is
    // character 8.
    EXPECT_EQ(characterNumberOf(1, 0), 1);
    EXPECT_EQ(characterNumberOf(2, 3), 8);
}

TEST(OpponentChoice, DayButtonsShiftFromTheLoadedValuesWithinOneToTen) {
    // Shifted values are clamped to 1..10. For example, 9+1 and 10+1 both give 10, 0 is raised to
    // 1 even with no shift, and 1-1 stays at 1.
    const TraitValues base{0, 5, 9, 10, 1};
    EXPECT_EQ(dayTraits(base, 1), (TraitValues{1, 6, 10, 10, 2}));
    EXPECT_EQ(dayTraits(base, 0), (TraitValues{1, 5, 9, 10, 1}));
    EXPECT_EQ(dayTraits(base, -1), (TraitValues{1, 4, 8, 9, 1}));
    EXPECT_EQ(traitBarWidth(105, 7), 70);
    EXPECT_EQ(characterButtonCaption(QStringLiteral("Ida"), true),
              QStringLiteral("Ida - Universal"));
}

TEST(OpponentChoice, NotInstalledMessageNamesTheInstallers) {
    // Each message names the two installer files for its group number. Every message opens with
    // the same sentence followed by two CR-LF pairs.
    EXPECT_TRUE(notInstalledMessage(1).contains(
        QStringLiteral("\"Gin Char Gp1bcd.exe\" or \"C1bcd.exe\".")));
    EXPECT_TRUE(notInstalledMessage(3).contains(
        QStringLiteral("\"Gin Char Gp3abcd(u).exe\" or \"C3abcd(u).exe\".")));
    EXPECT_TRUE(notInstalledMessage(1).startsWith(
        QStringLiteral("The character you have selected is not installed. \r\n\r\n")));
    EXPECT_EQ(chooseQuestion(QStringLiteral("Ida"), false), QStringLiteral("Play Gin with Ida?"));
    EXPECT_EQ(chooseQuestion(QStringLiteral("Ida"), true),
              QStringLiteral("Use Ida as your proxy during this game?"));
    EXPECT_EQ(groupCountCaption(1), QStringLiteral("1 Group"));
    EXPECT_EQ(groupCountCaption(2), QStringLiteral("2 Groups"));
}

TEST(Advertising, CaptionsAndPrintedPages) {
    ProductCaptions captions;
    QList<int> seen;  // which caption shows at every fourth tick (-1: all four)
    // The loop samples every fourth tick. Captions 0 to 3 each show alone in turn, at tick 20 all
    // four show together, and at tick 24 the cycle restarts with caption 0. The value -2 would
    // mark a sample with none shown.
    for (int t = 1; t <= 24; ++t) {
        captions.tick();
        if (t % 4 != 0) continue;
        const int count = std::count(captions.shown.begin(), captions.shown.end(), true);
        seen << (count == 4   ? -1
                 : count == 0 ? -2
                              : int(std::find(captions.shown.begin(), captions.shown.end(), true) -
                                    captions.shown.begin()));
        // The info panel must be up whenever the sample shows caption 3 alone.
        if (seen.last() == 3) {
            EXPECT_TRUE(captions.infoPanelShown);
        }
    }
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, -1, 0}));

    QString longText;
    // Two hundred six-character words make about 1200 characters, enough to wrap over many lines.
    for (int i = 0; i < 200; ++i) longText += QStringLiteral("word%1 ").arg(i % 10);
    const QList<QStringList> pages = advertisingPrintPages(QStringLiteral("Corvale"), longText);
    ASSERT_GE(pages.size(), 1);
    // The first page's third line is the title, indented by four blanks and followed by " Adds".
    EXPECT_EQ(pages[0][2], QStringLiteral("    Corvale Adds"));
    // Every page, not only the first, starts with two empty lines and holds at most 55 lines, none
    // longer than 64 characters.
    for (const QStringList& page : pages) {
        EXPECT_LE(page.size(), 55);
        EXPECT_TRUE(page[0].isEmpty() && page[1].isEmpty());
        for (const QString& line : page) EXPECT_LE(line.size(), 64);
    }
    // The width bound is inclusive. "aaa bbb" is exactly seven characters and stays on one line,
    // and the break falls at the blank before "ccc".
    EXPECT_EQ(wrapAtBlanks(QStringLiteral("aaa bbb ccc"), 7),
              (QStringList{QStringLiteral("aaa bbb"), QStringLiteral("ccc")}));
}
