/*
 * Tests the meld finder through its public calls, `findMelds`, `countHand`, `scoreGivenMelds` and
 * `isValidMeld`. Table-driven cases pass a hand and an owner (computer or human) to `findMelds`
 * and compare the melds and deadwood as card-name text. Layoff and defender tables build a
 * knocker's layout with `layoutOf` and score a defending hand against it. A property test then
 * runs 100000 shuffled hands and checks that each melds are valid, runs come first and are sorted,
 * deadwood is the value of the unmelded cards not laid off, and every card appears exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "engine/meldFinder.h"
#include "engine/random.h"
#include "tests/engine/test_cardsText.h"

using namespace corvale::engine;
using corvale::engine::cardText::cards;
using corvale::engine::cardText::names;

namespace {

// Joins each meld's card names with " | " in the order the result holds them; a result with no
// melds gives an empty string, which is what the no-meld cases expect.
std::string meldsText(const MeldResult& m) {
    std::string out;
    for (int j = 0; j < m.meldCount; ++j)
        out += (j ? " | " : "") + names(m.melds[j].cards.data(), m.melds[j].size);
    return out;
}

std::string deadwoodText(const MeldResult& m) {
    return names(m.deadwoodCards.data(), m.deadwoodCount);
}

// Builds a knocker layout from meld text; each meld string must hold at least two cards because
// `cs[1]` is read.
KnockerLayout layoutOf(const std::vector<std::string>& melds, int deadwood) {
    KnockerLayout k;
    for (const std::string& text : melds) {
        const std::vector<int> cs = cards(text);
        Meld& m = k.melds[k.meldCount++];
        m.size = static_cast<int>(cs.size());
        std::copy(cs.begin(), cs.end(), m.cards.begin());
        // The first two cards share a rank only in a set, so "9C 9D 9S" gets setRank 9 and "5D 6D
        // 7D" gets 0, the value that marks a run.
        m.setRank = cardRank(cs[0]) == cardRank(cs[1]) ? cardRank(cs[0]) : 0;
    }
    // The deadwood is given, not computed, so a case can pass 0 to present a gin knocker, against
    // which nothing may be laid off.
    k.deadwood = deadwood;
    return k;
}

// Filler cards that join nothing with the cases below.
constexpr const char* filler = "AC 3D 8H 10D JC";

}  // namespace

// One meld case: a hand, the owner whose rules apply, and the expected melds and deadwood as text;
// the expected strings list suits in the order clubs, diamonds, spades, hearts.
struct MeldCase {
    const char* title;
    std::string hand;
    MeldOwner owner;
    const char* melds;     // melds in the order reported
    const char* deadwood;  // deadwood cards in suit-and-rank order
};

class MeldTable : public ::testing::TestWithParam<MeldCase> {};

// Besides the text, checks that the reported deadwood total equals the summed `cardValue` of the
// listed deadwood cards, so the total and the list cannot drift apart.
TEST_P(MeldTable, FindsTheseMeldsAndDeadwood) {
    const MeldCase& c = GetParam();
    const std::vector<int> hand = cards(c.hand);
    const MeldResult m = findMelds(hand, c.owner);
    EXPECT_EQ(meldsText(m), c.melds) << c.title;
    EXPECT_EQ(deadwoodText(m), c.deadwood) << c.title;
    int sum = 0;
    for (int i = 0; i < m.deadwoodCount; ++i) sum += cardValue(m.deadwoodCards[i]);
    EXPECT_EQ(m.deadwood, sum);
}

// Worked example for the first case: 4S 5S 6S and the sixes share 6S; the computer gives it to the
// set 6C 6S 6H, so 4S and 5S join the five filler cards as deadwood.
const MeldCase meldCases[] = {
    {"three-card run ending on a set rank gives the card to the set",
     std::string("4S 5S 6S 6C 6H ") + filler, MeldOwner::computer, "6C 6S 6H",
     "AC JC 3D 10D 4S 5S 8H"},
    {"middle card of a three-card run goes to the set", std::string("4S 5S 6S 5C 5H ") + filler,
     MeldOwner::computer, "5C 5S 5H", "AC JC 3D 10D 4S 6S 8H"},
    {"J-Q-K keeps its king", "JD QD KD KC KS AC 3H 5S 7C 9H", MeldOwner::computer, "JD QD KD",
     "AC 7C KC 5S KS 3H 9H"},
    {"J-Q-K gives its queen to a set", "JD QD KD QC QS AC 3H 5S 7C 9H", MeldOwner::computer,
     "QC QD QS", "AC 7C JD KD 5S 3H 9H"},
    {"run of four gives up its top card to a set", "7H 8H 9H 10H 10C 10S AC 3D 5S QD",
     MeldOwner::computer, "7H 8H 9H | 10C 10S 10H", "AC 3D QD 5S"},
    {"three sets and no run", "3C 3D 3H 8C 8S 8H QD QS QH AD", MeldOwner::computer,
     "3C 3D 3H | 8C 8S 8H | QD QS QH", "AD"},
    {"gin: every card melded", "2C 3C 4C 5C 9D 9S 9H JS QS KS", MeldOwner::computer,
     "2C 3C 4C 5C | JS QS KS | 9D 9S 9H", ""},
    {"queen, king, ace is no run", "QS KS AS 2C 4D 6H 8C 10D 5S 7H", MeldOwner::computer, "",
     "2C 8C 4D 10D AS 5S QS KS 6H 7H"},
    {"a set rank at the low end of a three-card run stays in the run",
     std::string("4S 5S 6S 4C 4H ") + filler, MeldOwner::computer, "4S 5S 6S",
     "AC 4C JC 3D 10D 4H 8H"},
    {"two fours of a kind and no run: sets only", "5C 5D 5S 5H 9C 9D 9S 9H KC 2D",
     MeldOwner::computer, "5C 5D 5S 5H | 9C 9D 9S 9H", "KC 2D"},
    {"a four of a kind at the high end of a run of four", "4S 5S 6S 7S 7C 7D 7H AC 9D KH",
     MeldOwner::computer, "4S 5S 6S | 7C 7D 7S 7H", "AC 9D KH"},
    {"a four of a kind inside a long run: run and three of them", "3S 4S 5S 6S 7S 5C 5D 5H KC KD",
     MeldOwner::computer, "3S 4S 5S 6S 7S | 5C 5D 5H", "KC KD"},
    {"the rank below the top of a long run takes two top cards", "3S 4S 5S 6S 7S 6C 6D AC 9H KD",
     MeldOwner::computer, "3S 4S 5S | 6C 6D 6S", "AC KD 7S 9H"},
    {"a long run gives up its bottom card", "3S 4S 5S 6S 7S 3C 3D AC 9H KD", MeldOwner::computer,
     "4S 5S 6S 7S | 3C 3D 3S", "AC KD 9H"},
    {"a seven-card run split at its fourth card", "2H 3H 4H 5H 6H 7H 8H 5C 5D KS",
     MeldOwner::computer, "6H 7H 8H | 2H 3H 4H | 5C 5D 5H", "KS"},
    {"two set ranks in one three-card run: the run goes", "4S 5S 6S 5C 5D 6C 6D AH 9H KC",
     MeldOwner::computer, "5C 5D 5S | 6C 6D 6S", "KC 4S AH 9H"},
    {"two three-card runs ending together keep their cards", "4S 5S 6S 4H 5H 6H 6C AD 9D KC",
     MeldOwner::computer, "4S 5S 6S | 4H 5H 6H", "6C KC AD 9D"},
    {"human: neighbouring set ranks beside a run of three", "5S 6S 7S 6C 6D 7C 7D 7H AD KC",
     MeldOwner::human, "6C 6D 6S | 7C 7D 7S 7H", "KC AD 5S"},
    {"human: a long single run is cut for a set far below its top", "3S 4S 5S 6S 7S 8S 4C 4D KH QD",
     MeldOwner::human, "5S 6S 7S 8S | 4C 4D 4S", "QD 3S KH"},
    {"human, second pass: neighbouring set ranks inside a run of four",
     "4S 5S 6S 7S 5C 5D 6C 6D KH QC", MeldOwner::human, "5C 5D 5S | 6C 6D 6S", "QC 4S 7S KH"},
    {"two fours of a kind, two runs: the run ending lower goes", "5C 5D 5S 5H 6C 6D 6S 6H 4S 7H",
     MeldOwner::computer, "5H 6H 7H | 5C 5D 5S | 6C 6D 6S", "4S"},
    {"four of a kind at the top of a run of four beside a second run",
     "2C 3C 4C 5C 5D 6D 7D 5S 5H KS", MeldOwner::computer, "2C 3C 4C | 5D 6D 7D | 5C 5S 5H", "KS"},
    {"four of a kind ending two three-card runs: both runs go", "3C 4C 5C 3D 4D 5D 5S 5H QS KH",
     MeldOwner::computer, "5C 5D 5S 5H", "3C 4C 3D 4D QS KH"},
    {"an eight-card run split at its fifth card", "2H 3H 4H 5H 6H 7H 8H 9H 6C 6D",
     MeldOwner::computer, "7H 8H 9H | 2H 3H 4H 5H | 6C 6D 6H", ""},
    {"a four of a kind inside one run and ending two others: the two runs go",
     "6C 7C 8C 5D 6D 7D 7S 5H 6H 7H", MeldOwner::computer, "6C 7C 8C | 7D 7S 7H", "5D 6D 5H 6H"},
    {"a four of a kind at the bottom of a run of four beside a run of three: both runs stay",
     "4C KC 4D 5D 6D 4S 5S 6S 7S 4H", MeldOwner::computer, "4D 5D 6D | 4S 5S 6S 7S", "4C KC 4H"},
    // Where no rule speaks, the computer's run keeps or gives up that one card,
    // whichever leaves the lower deadwood; the player's hand takes the lowest
    // deadwood of the whole hand.
    {"a set rank just above the bottom of a six-card run", "5C 6C 8C 9C 10C JC QC KC 9D 9H",
     MeldOwner::computer, "10C JC QC KC | 9C 9D 9H", "5C 6C 8C"},
    {"two set ranks inside a run of four", "8C JD QD 5S 10S JS QS KS 9H JH QH", MeldOwner::computer,
     "JD JS JH | QD QS QH", "8C 5S 10S KS 9H"},
    {"human: a set rank inside a run of four, the run is worth more",
     "3C 5C 7C JC 2D 3D 4D 5D 10S 3H", MeldOwner::human, "2D 3D 4D 5D", "3C 5C 7C JC 10S 3H"},
};

INSTANTIATE_TEST_SUITE_P(Rules, MeldTable, ::testing::ValuesIn(meldCases));

// The hand holds run 4S-6S, nines 9C 9D 9H, and 2H with 4H missing the card between them.
TEST(MeldFinder, WantedCardsAndGapCards) {
    // Run 4-5-6 of spades, set of nines (three), a gap between 2H and 4H.
    const std::vector<int> hand = cards("4S 5S 6S 9C 9D 9H 2H 4H KC AD");
    const MeldResult m = findMelds(hand, MeldOwner::computer);
    ASSERT_EQ(m.meldCount, 2);
    // The wanted cards are the run's two end extensions, 3S and 7S, then the set rank 9, whose
    // suit is reported as 0.
    ASSERT_EQ(m.wantedCount, 3);
    EXPECT_EQ(m.wanted[0].rank, 3);
    EXPECT_EQ(m.wanted[0].suit, suitSpades);
    EXPECT_EQ(m.wanted[1].rank, 7);
    EXPECT_EQ(m.wanted[1].suit, suitSpades);
    EXPECT_EQ(m.wanted[2].rank, 9);
    EXPECT_EQ(m.wanted[2].suit, 0);
    // The 2H..4H pair is the single gap recorded; its encoded value is checked as reported.
    ASSERT_EQ(m.counts.gapCount, 1);
    EXPECT_EQ(m.counts.gapCards[0], 403);
    // Only the computer keeps gap cards.
    EXPECT_EQ(findMelds(hand, MeldOwner::human).counts.gapCount, 0);
}

// A gap counts only when its upper card is not already in a set: 4H belongs to the fours, so
// 2H..4H is skipped and only 7S..9S is recorded.
TEST(MeldFinder, NoGapCardWhenTheUpperCardIsInASet) {
    const MeldResult m = findMelds(cards("2H 4H 4C 4D KC AD 7S 9S 10C QD"), MeldOwner::computer);
    // 2H..4H: 4 is held three times, no gap; 7S..9S is a gap.
    ASSERT_EQ(m.counts.gapCount, 1);
    EXPECT_EQ(m.counts.gapCards[0], 308);
}

// Same-suit neighbours form sequences even when short: clubs 2-5 is one with four cards, diamonds
// 7-8 another with two.
TEST(MeldFinder, SequencesAndRankCounts) {
    const HandCounts h = countHand(cards("2C 3C 4C 5C 7D 8D 9S 9H 9C KH"), MeldOwner::computer);
    ASSERT_EQ(h.sequenceCount, 2);
    EXPECT_EQ(h.sequences[0].suit, suitClubs);
    EXPECT_EQ(h.sequences[0].low, 2);
    EXPECT_EQ(h.sequences[0].high, 5);
    EXPECT_EQ(h.sequences[1].cards(), 2);
    // Only sequences of three or more count as run cards, so runCardCount is 4 from the clubs and
    // runRankCount[7] stays 0.
    EXPECT_EQ(h.runCardCount, 4);
    EXPECT_EQ(h.runRankCount[3], 1);
    EXPECT_EQ(h.runRankCount[7], 0);  // 7-8 of diamonds is no run
    EXPECT_EQ(h.rankCount[9], 3);
    // Only the nines reach three of a rank, so one set rank is counted.
    EXPECT_EQ(h.setRankCount, 1);
}

// The hand fills indices 1..5 of a 12-entry array and the rest stays zero; the deadwood reports
// the index each card came from, KD at 1 and 9H at 5, and the zero entries add no deadwood.
TEST(MeldFinder, SlotsOfDeadwoodFollowTheHandGiven) {
    std::array<int, 12> slots{};
    const std::vector<int> hand = cards("KD 2C 3C 4C 9H");
    std::copy(hand.begin(), hand.end(), slots.begin() + 1);
    const MeldResult m = findMelds(slots, MeldOwner::computer);
    ASSERT_EQ(m.deadwoodCount, 2);
    EXPECT_EQ(cardName(m.deadwoodCards[0]), "KD");
    EXPECT_EQ(m.deadwoodSlots[0], 1);
    EXPECT_EQ(cardName(m.deadwoodCards[1]), "9H");
    EXPECT_EQ(m.deadwoodSlots[1], 5);
}

// One layoff case: the knocker's melds and deadwood, a defender scored with no melds of its own,
// the cards expected to lay off and the deadwood left afterwards.
struct LayoffCase {
    const char* title;
    std::vector<std::string> knockerMelds;
    int knockerDeadwood;
    std::string defender;  // all deadwood: no melds chosen
    const char* laidOff;
    int deadwood;
};

class LayoffTable : public ::testing::TestWithParam<LayoffCase> {};

TEST_P(LayoffTable, LaysOffTheseCards) {
    const LayoffCase& c = GetParam();
    const KnockerLayout k = layoutOf(c.knockerMelds, c.knockerDeadwood);
    const std::vector<int> hand = cards(c.defender);
    // Passing no melds makes every defender card deadwood, so only the layoff step decides which
    // cards are marked.
    const MeldResult m = scoreGivenMelds(hand, {}, &k);
    std::string laid;
    for (int i = 0; i < m.deadwoodCount; ++i)
        if (m.laidOff[i]) laid += (laid.empty() ? "" : " ") + cardName(m.deadwoodCards[i]);
    EXPECT_EQ(laid, c.laidOff) << c.title;
    EXPECT_EQ(m.deadwood, c.deadwood) << c.title;
    // The count is taken over the whole laidOff array, so flags past deadwoodCount must also be
    // false.
    EXPECT_EQ(m.laidOffCount,
              static_cast<int>(std::count(m.laidOff.begin(), m.laidOff.end(), true)));
}

// Worked numbers: against 5D-7D, 8D and 9D lay off but 10D does not, leaving 10D+KC=20; 3D alone
// cannot reach the run, leaving 3+10=13; against gin, 8D+9H=17 stays.
const LayoffCase layoffCases[] = {
    {"two at most at a run's high end", {"5D 6D 7D"}, 5, "8D 9D 10D KC", "8D 9D", 20},
    {"two below a run's low end", {"5D 6D 7D"}, 5, "3D 4D KC", "3D 4D", 10},
    {"only one rank below is no layoff", {"5D 6D 7D"}, 5, "3D KC", "", 13},
    {"onto a set", {"9C 9D 9S"}, 4, "9H 8H", "9H", 8},
    {"no layoffs against gin", {"5D 6D 7D", "9C 9D 9S"}, 0, "8D 9H", "", 17},
    {"other suit does not fit", {"5D 6D 7D"}, 5, "8C 4S", "", 12},
};

INSTANTIATE_TEST_SUITE_P(Rules, LayoffTable, ::testing::ValuesIn(layoffCases));

// The automatic layout of a defender, with its layoffs.
struct DefenderCase {
    const char* title;
    MeldOwner owner;
    std::vector<std::string> knockerMelds;
    std::string hand;
    const char* melds;
    const char* laidOff;
    int deadwood;
};

class DefenderTable : public ::testing::TestWithParam<DefenderCase> {};

// The knocker's deadwood is fixed at 3, never 0, so layoffs are always allowed here; `findMelds`
// picks the defender's melds and layoffs together.
TEST_P(DefenderTable, LaysOutAndLaysOff) {
    const DefenderCase& c = GetParam();
    const KnockerLayout k = layoutOf(c.knockerMelds, 3);
    const MeldResult m = findMelds(cards(c.hand), c.owner, &k);
    std::string laid;
    for (int i = 0; i < m.deadwoodCount; ++i)
        if (m.laidOff[i]) laid += (laid.empty() ? "" : " ") + cardName(m.deadwoodCards[i]);
    EXPECT_EQ(meldsText(m), c.melds) << c.title;
    EXPECT_EQ(laid, c.laidOff) << c.title;
    EXPECT_EQ(m.deadwood, c.deadwood) << c.title;
}

// Second case traced: 3C 3D 3H is a set, 4D 5D lay off below 6D, and 5C+7C+JC+2D+10S=34 remains;
// without a knocker the human keeps the run 2D-5D instead, as the last meld case shows.
const DefenderCase defenderCases[] = {
    {"computer: a four of a kind starting two runs, the runs stay and the rest lays off",
     MeldOwner::computer,
     {"10C JC QC", "9S 10S JS", "7C 7D 7S"},
     "8C 9C 8D 9D 10D KD 8S 8H 9H 10H",
     "8D 9D 10D | 8H 9H 10H",
     "8C 9C 8S",
     10},
    {"computer: the run gives up its card when the rest then lays off",
     MeldOwner::computer,
     {"6D 7D 8D"},
     "3C 5C 7C JC 2D 3D 4D 5D 10S 3H",
     "3C 3D 3H",
     "4D 5D",
     34},
    {"human: arrangements compared after the layoffs",
     MeldOwner::human,
     {"6D 7D 8D"},
     "3C 5C 7C JC 2D 3D 4D 5D 10S 3H",
     "3C 3D 3H",
     "4D 5D",
     34},
};

INSTANTIATE_TEST_SUITE_P(Rules, DefenderTable, ::testing::ValuesIn(defenderCases));

// Against 5D-7D and the jacks, 8D and 9D extend the run, JD joins the set, and KH+5S+6H+10S=31
// stays.
TEST(Layoffs, AutomaticFinderLaysOffItsDeadwood) {
    const KnockerLayout k = layoutOf({"5D 6D 7D", "JC JS JH"}, 6);
    const MeldResult m = findMelds(cards("2C 3C 4C 8D 9D JD KH 5S 6H 10S"), MeldOwner::human, &k);
    EXPECT_EQ(meldsText(m), "2C 3C 4C");
    EXPECT_TRUE(m.isLaidOff(cardFromName("8D")));
    EXPECT_TRUE(m.isLaidOff(cardFromName("9D")));
    EXPECT_TRUE(m.isLaidOff(cardFromName("JD")));
    EXPECT_FALSE(m.isLaidOff(cardFromName("KH")));
    EXPECT_EQ(m.deadwood, 10 + 5 + 6 + 10);
}

// The fours and eights each border the knocker's 5D-7D in diamonds, yet both four-of-a-kinds stay
// melds; only KC+QC=20 counts.
TEST(Layoffs, FourOfAKindBesideTheKnockersRunIsMarkedButStaysAMeld) {
    const KnockerLayout k = layoutOf({"5D 6D 7D"}, 5);
    const std::vector<int> hand = cards("4C 4D 4S 4H 8C 8D 8S 8H KC QC");
    const MeldResult human = findMelds(hand, MeldOwner::human, &k);
    EXPECT_EQ(meldsText(human), "4C 4D 4S 4H | 8C 8D 8S 8H");
    EXPECT_EQ(human.deadwood, 20);
    ASSERT_EQ(human.markedInMeldCount, 2);
    EXPECT_EQ(cardName(human.markedInMeld[0]), "4D");
    EXPECT_EQ(cardName(human.markedInMeld[1]), "8D");
    // The computer only marks the rank below the run.
    const MeldResult computer = findMelds(hand, MeldOwner::computer, &k);
    // The computer marks 4D alone, the rank below the run, while the human also marks 8D above it.
    ASSERT_EQ(computer.markedInMeldCount, 1);
    EXPECT_EQ(cardName(computer.markedInMeld[0]), "4D");
    EXPECT_EQ(computer.deadwood, 20);
}

// Melds are taken as given but checked: the set holds 7H, which the hand lacks, so it is dropped,
// and the pair is too short, leaving 7C 7D 2H 3H at 7+7+2+3=19.
TEST(GivenMelds, TakenAsTheyAreWithSetsFoundAndBadMeldsIgnored) {
    const std::vector<int> hand = cards("5S 6S 7S 7C 7D 2H 3H KD QD JD");
    const std::vector<int> run = cards("7S 5S 6S");
    const std::vector<int> set = cards("7D 7C 7H");  // 7H is not in the hand
    const std::vector<int> faces = cards("JD KD QD");
    const std::vector<int> pair = cards("2H 3H");
    const std::span<const int> melds[] = {set, run, faces, pair};
    const MeldResult m = scoreGivenMelds(hand, melds);
    // The run given as "7S 5S 6S" is reported sorted, and both accepted melds are counted as runs.
    EXPECT_EQ(meldsText(m), "5S 6S 7S | JD QD KD");
    EXPECT_EQ(m.runMeldCount, 2);
    EXPECT_EQ(deadwoodText(m), "7C 7D 2H 3H");
    EXPECT_EQ(m.deadwood, 19);
}

TEST(GivenMelds, ValidMeldCheck) {
    // Run order does not matter; ace is not above king, two cards are too few, and a repeated card
    // makes a set invalid.
    EXPECT_TRUE(isValidMeld(cards("6S 4S 5S")));
    EXPECT_TRUE(isValidMeld(cards("5S 5H 5C 5D")));
    EXPECT_FALSE(isValidMeld(cards("5S 7S 6H")));
    EXPECT_FALSE(isValidMeld(cards("QS KS AS")));
    EXPECT_FALSE(isValidMeld(cards("5S 6S")));
    EXPECT_FALSE(isValidMeld(cards("5S 5S 5H")));
}

// Over many random hands every result must be a legal layout whose deadwood
// is exactly the value of the unmelded cards that were not laid off.
TEST(MeldProperty, RandomHandsGiveValidMeldsAndExactDeadwood) {
    // A fixed seed makes every run of this test see the same 100000 hands.
    Random random(12345);
    const int hands = 100000;
    for (int n = 0; n < hands; ++n) {
        const Deck deck = shuffleDeck(random);
        // Odd-numbered hands hold 11 cards, as a player does after drawing.
        const int size = n % 2 ? 11 : 10;
        std::vector<int> hand(deck.begin() + 1, deck.begin() + 1 + size);
        // n%4 of 0 or 1 gives the computer, 2 or 3 the human, so only human hands (n%4==3) ever
        // defend.
        const MeldOwner owner = n % 4 < 2 ? MeldOwner::computer : MeldOwner::human;

        // Every fourth hand defends against a knocker built from other cards.
        KnockerLayout knocker;
        const bool defending = n % 4 == 3;
        if (defending) {
            // The knocker's cards come from deck indices 12..22, after the hand's largest possible
            // index of 11, so no card is in both.
            const std::vector<int> other(deck.begin() + 12, deck.begin() + 23);
            knocker = knockerLayoutOf(findMelds(other, MeldOwner::computer));
            // Deadwood of 1 to 10 is never 0, so the knocker is never gin and layoffs stay
            // possible.
            knocker.deadwood = 1 + n % 10;
        }
        const MeldResult m = findMelds(hand, owner, defending ? &knocker : nullptr);

        ASSERT_LE(m.meldCount, 3);
        ASSERT_LE(m.runMeldCount, m.meldCount);
        std::vector<int> seen;
        for (int j = 0; j < m.meldCount; ++j) {
            const Meld& meld = m.melds[j];
            const std::span<const int> cs(meld.cards.data(), meld.size);
            ASSERT_TRUE(isValidMeld(cs)) << names(meld.cards.data(), meld.size);
            // Runs must come before all sets, so runMeldCount splits the melds into runs then
            // sets.
            ASSERT_EQ(meld.isRun(), j < m.runMeldCount);
            if (meld.isRun()) {
                ASSERT_TRUE(std::is_sorted(cs.begin(), cs.end()));
            }
            seen.insert(seen.end(), cs.begin(), cs.end());
        }
        int expected = 0;
        for (int i = 0; i < m.deadwoodCount; ++i) {
            seen.push_back(m.deadwoodCards[i]);
            // Deadwood slots are 1-based positions into the hand given.
            ASSERT_EQ(hand[m.deadwoodSlots[i] - 1], m.deadwoodCards[i]);
            if (i > 0) {
                // Deadwood cards must come in strictly increasing card value, which also excludes
                // duplicates.
                ASSERT_LT(m.deadwoodCards[i - 1], m.deadwoodCards[i]);
            }
            if (!m.laidOff[i]) expected += cardValue(m.deadwoodCards[i]);
            if (m.laidOff[i]) {
                ASSERT_TRUE(defending);
                // A laid-off card fits a knocker's set rank or lies within two
                // ranks of one of its runs in that run's suit.
                const int c = m.deadwoodCards[i];
                bool fits = false;
                for (int k = 0; k < knocker.meldCount; ++k) {
                    const Meld& km = knocker.melds[k];
                    // A set takes its rank; a run takes its suit at up to two ranks past either
                    // end, but not inside its own range.
                    if (!km.isRun())
                        fits = fits || cardRank(c) == km.setRank;
                    else
                        fits = fits || (cardSuit(c) == km.suit() && cardRank(c) >= km.low() - 2 &&
                                        cardRank(c) <= km.high() + 2 &&
                                        (cardRank(c) < km.low() || cardRank(c) > km.high()));
                }
                ASSERT_TRUE(fits) << cardName(c);
            }
        }
        ASSERT_EQ(m.deadwood, expected);
        std::sort(seen.begin(), seen.end());
        std::vector<int> sortedHand = hand;
        std::sort(sortedHand.begin(), sortedHand.end());
        // Melds plus deadwood, sorted, must equal the sorted hand: nothing lost, nothing added,
        // nothing counted twice.
        ASSERT_EQ(seen, sortedHand) << "every card exactly once";
    }
}
