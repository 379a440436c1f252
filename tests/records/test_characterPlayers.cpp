/*
 * Tests how a players file assigns each of the character slots 1 to 4 to the master or to the
 * rules. A slot keeps rules unless a line parses cleanly, and a group with no file is all rules.
 */
#include <gtest/gtest.h>

#include "records/characterPlayers.h"

using namespace corvale::records;

TEST(CharacterPlayers, LinesNameTheMastersAndEverythingElseStaysRules) {
    // Only a line made of exactly a slot from 1 to 4 and a known player word changes a slot; the
    // double space in "2  rules" is still accepted.
    const std::array<CharacterPlayer, 5> p = parseCharacterPlayers({
        "* who plays group 3", "1 master", "2  rules", "4 master",
        "5 master",    // no such slot
        "0 master",    // nor this
        "3 chess",     // unknown player
        "x master",    // not a slot
        "3 master 2",  // one word too many
    });
    EXPECT_EQ(p[1], CharacterPlayer::master);
    EXPECT_EQ(p[2], CharacterPlayer::rules);
    EXPECT_EQ(p[3], CharacterPlayer::rules);
    EXPECT_EQ(p[4], CharacterPlayer::master);
}

TEST(CharacterPlayers, AGroupWithoutTheFileIsPlayedByTheRules) {
    for (const CharacterPlayer p : parseCharacterPlayers({})) EXPECT_EQ(p, CharacterPlayer::rules);
    EXPECT_EQ(playersFileRelativePath(3), "data/players3.txt");
}
