#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/gameState.h"
#include "tests/engine/test_cardsText.h"

using namespace corvale::engine;
using corvale::engine::cardText::cards;
using corvale::engine::cardText::names;

namespace {

Traits traits(int i, int t, int l, int b, int r) {
    return Traits{i, t, l, b, r};
}

// A game in the middle of a hand: the computer holds `hand` (sorted into
// slots 1..n as the game keeps it, `drawn` in slot 11), the pile holds `pile`
// bottom first.
Game gameWith(const std::string& hand, const std::string& pile, Traits t, int turn = 1,
              const std::string& drawn = "") {
    Game g;
    g.computerTraits = t;
    g.turnCount = turn;
    g.knockValue = 10;
    g.cardsDealt = 25;
    std::vector<int> h = cards(hand);
    std::sort(h.begin(), h.end());
    for (std::size_t i = 0; i < h.size(); ++i) g.computerHand[i + 1] = h[i];
    if (!drawn.empty()) g.computerHand[11] = cardFromName(drawn);
    g.computerCardCount = drawn.empty() ? 10 : 11;
    const std::vector<int> p = cards(pile);
    for (std::size_t i = 0; i < p.size(); ++i) g.discardPile[i + 1] = p[i];
    g.discardCount = static_cast<int>(p.size());
    g.discardTop = p.empty() ? 0 : p.back();
    return g;
}

std::string candidateNames(const DiscardCandidates& c) {
    std::string out;
    for (int i = 0; i < c.count; ++i) out += (i ? " " : "") + cardName(c.cards[i]);
    return out;
}

// A position in the middle of a hand: random traits (intelligence below
// `intelligenceLimit`), eleven cards held from `deck` and one to twenty in the
// pile.
Game randomPosition(Random& random, int intelligenceLimit, Deck& deck) {
    Game g;
    g.computerTraits = traits(random.pickRandom(intelligenceLimit), random.pickRandom(11),
                              random.pickRandom(11), random.pickRandom(11), random.pickRandom(11));
    deck = shuffleDeck(random);
    for (int s = 1; s <= 11; ++s) g.computerHand[s] = deck[s];
    const int pile = 1 + random.pickRandom(20);
    for (int i = 1; i <= pile; ++i) g.discardPile[i] = deck[11 + i];
    g.discardCount = pile;
    g.discardTop = g.discardPile[pile];
    g.cardsDealt = 21 + pile;
    g.turnCount = 1 + random.pickRandom(15);
    return g;
}

// Ten unconnected cards: no stretch, no gap, no pair.
constexpr const char* loose = "2D 5C 9C KC 7D JD 4S 10S 6H QH";

}  // namespace

TEST(ComputerPlayer, HalfOfATraitRoundsHalvesToEven) {
    const int expected[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5};
    for (int t = 0; t <= 10; ++t) EXPECT_EQ(halfOf(t), expected[t]) << t;
}

struct TakeCase {
    const char* title;
    Traits traits;
    int turn;
    const char* hand;
    const char* pile;  // bottom first; the last card is the one offered
    bool take;
};

class TakeTable : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakeTable, DecidesOnTheTopDiscard) {
    const TakeCase& c = GetParam();
    Game g = gameWith(c.hand, c.pile, c.traits, c.turn);
    const TakeDecision d = decideTakeDiscard(g);
    EXPECT_EQ(d.take, c.take) << c.title;
    EXPECT_EQ(d.pass, !c.take);
    EXPECT_EQ(d.rank, cardRank(g.discardTop));
    EXPECT_EQ(d.suit, cardSuit(g.discardTop));
}

// T = 10 keeps the look-ahead out of the pairing and set cases (turn < T / 2);
// the pile of those cases holds no wanted card, so collecting stays off.
const TakeCase takeCases[] = {
    // Pairing, by intelligence (d = half of T = 5 turns).
    {"I 1-2 pairs up to queens", traits(2, 10, 5, 0, 5), 1, loose, "JC", true},
    {"I 1-2 does not pair kings", traits(1, 10, 5, 0, 5), 1, loose, "KD", false},
    {"I 1-2 only early in the hand", traits(2, 10, 5, 0, 5), 6, loose, "JC", false},
    {"d is 5 when half of T is 0", traits(2, 1, 5, 0, 5), 5, loose, "JC", true},
    {"half of T = 5 is 2 turns", traits(2, 5, 5, 0, 5), 3, loose, "JC", false},
    {"I 3-4 pairs up to tens", traits(3, 10, 5, 0, 5), 1, loose, "10C", true},
    {"I 3-4 does not pair jacks", traits(4, 10, 5, 0, 5), 1, loose, "JC", false},
    {"I 5 never pairs: the offered card counts", traits(5, 10, 5, 0, 5), 1, loose, "2C", false},
    {"I 6 pairs a low card not yet seen", traits(6, 10, 5, 0, 5), 1, loose, "4C", true},
    {"I 6 not when one was thrown before", traits(6, 10, 5, 0, 5), 1, loose, "4D 4C", false},
    {"I 6 not above four", traits(6, 10, 5, 0, 5), 1, loose, "5D", false},
    {"I 7-10 pairs only aces and twos", traits(8, 10, 5, 0, 5), 1, loose, "2C", true},
    {"I 7-10 no threes", traits(8, 10, 5, 0, 5), 1, "3D 5C 9C KC 7D JD 4S 10S 6H QH", "3C", false},
    {"I 0 never pairs", traits(0, 10, 5, 0, 5), 1, loose, "JC", false},
    // Three of a kind, by boldness.
    {"B 0 never makes a set", traits(0, 10, 5, 0, 5), 1, "8C 8D 5C KC 2D JD 4S 10S 6H QH", "8S",
     false},
    {"B 1-4 makes a set", traits(0, 10, 5, 3, 5), 1, "8C 8D 5C KC 2D JD 4S 10S 6H QH", "8S", true},
    {"B 5-7 with one of them in a run", traits(0, 10, 5, 6, 5), 1, "6C 7C 8C 8D 2D JD 4S 10S 3H QH",
     "8S", true},
    {"B 5-7 not when both lie in runs", traits(0, 10, 5, 6, 5), 1, "6C 7C 8C 6D 7D 8D 4S 10S KH QH",
     "8S", false},
    {"B 8-10 not when both lie in runs", traits(0, 10, 5, 9, 5), 1,
     "6C 7C 8C 6D 7D 8D 4S 10S KH QH", "8S", false},
    {"B 1-4 even when both lie in runs", traits(0, 10, 5, 2, 5), 1,
     "6C 7C 8C 6D 7D 8D 4S 10S KH QH", "8S", true},
    // Run extension and gap fill, whatever the traits.
    {"extends a stretch below", traits(0, 10, 5, 0, 5), 1, "5H 6H 2D 9C KC JD 4S 10S QC 3C", "4H",
     true},
    {"extends a stretch above", traits(0, 10, 5, 0, 5), 1, "5H 6H 2D 9C KC JD 4S 10S QC 3C", "7H",
     true},
    {"two above a stretch is nothing", traits(0, 10, 5, 0, 5), 1, "5H 6H 2D 9C KC JD 4S 10S QC 3C",
     "8H", false},
    {"fills an inside gap", traits(0, 10, 5, 0, 5), 1, "5H 7H 2D 9C KC JD 4S 10S QC 3C", "6H",
     true},
    // Look ahead: taking it and throwing the king would allow a knock.
    {"look-ahead takes a card that allows a knock", traits(4, 2, 5, 0, 5), 1,
     "2C 3C 4C 6D 7D 8D 9C 9S 9H KH", "AC 5C 5D 9D 5S", true},
    {"look-ahead takes an eight too", traits(4, 2, 5, 0, 5), 1, "2C 3C 4C 6D 7D 8D 9C 9S 9H KH",
     "AC 5C 5D 9D 8S", true},
    {"look-ahead refuses when the knock would still be out of reach", traits(4, 2, 5, 0, 5), 1,
     "2C 3C 4C 6D 7D 8D 9C 9S QH KH", "AC 5C 5D 9D 5S", false},
    {"no look-ahead at I 3", traits(3, 2, 5, 0, 5), 1, "2C 3C 4C 6D 7D 8D 9C 9S 9H KH",
     "AC 5C 5D 9D 5S", false},
    {"no look-ahead before half of T turns", traits(4, 4, 5, 0, 5), 1,
     "2C 3C 4C 6D 7D 8D 9C 9S 9H KH", "AC 5C 5D 9D 5S", false},
    {"look-ahead: the offered card counts with its face rank", traits(4, 2, 5, 0, 5), 1,
     "2C 3C 4C 6D 7D 8D 9C 9S 9H 2H", "AC 5C 5D 9D JS", false},
};

INSTANTIATE_TEST_SUITE_P(Traits, TakeTable, ::testing::ValuesIn(takeCases));

TEST(ComputerPlayer, CollectingModeOnlyTakesWantedCards) {
    // Three of a kind plus a pair would take the eight by boldness; collecting
    // only takes what extends a meld.
    Game g = gameWith("8C 8D 2C 3C 4C 9D 9S 9H KH QS", "8S", traits(0, 10, 5, 3, 5));
    g.collecting = true;
    EXPECT_FALSE(decideTakeDiscard(g).take);
    Game wanted = gameWith("8C 8D 2C 3C 4C 9D 9S 9H KH QS", "9C", traits(0, 10, 5, 3, 5));
    wanted.collecting = true;
    EXPECT_TRUE(decideTakeDiscard(wanted).take);
}

TEST(ComputerPlayer, CollectingModeFromTheWantedCardsStillAlive) {
    // Run 2-3-4 of clubs (wants AC, 5C) and nines (want the fourth nine).
    const char* hand = "2C 3C 4C 9D 9S 9H KH QS 7D 5H";
    {
        Game g = gameWith(hand, "6D", traits(5, 5, 5, 5, 5));
        // n = 3, (42 - 1) div 3 = 13, div 2 = 6 > 5: not collecting.
        EXPECT_FALSE(updateCollecting(g, findMelds(g.computerHand, MeldOwner::computer)));
    }
    {
        Game g = gameWith(hand, "6D", traits(5, 5, 5, 5, 5));
        g.discardCount = 20;  // pretend a long pile: (42 - 20) div 3 = 7, div 2 = 3
        for (int i = 1; i <= 20; ++i) g.discardPile[i] = cardFromName("6D");
        EXPECT_TRUE(updateCollecting(g, findMelds(g.computerHand, MeldOwner::computer)));
        g.cardsDealt = 45;
        EXPECT_FALSE(updateCollecting(g, findMelds(g.computerHand, MeldOwner::computer)));
        EXPECT_FALSE(g.collecting);
    }
    {
        // Dead wanted cards: the ace and five of clubs and the last nine were thrown.
        Game g = gameWith(hand, "AC 5C 9C", traits(5, 5, 5, 5, 5));
        EXPECT_FALSE(updateCollecting(g, findMelds(g.computerHand, MeldOwner::computer)));
    }
}

struct CandidateCase {
    const char* title;
    Traits traits;
    int turn;
    const char* hand;
    const char* drawn;
    const char* pile;
    const char* humanTook;
    const char* candidates;
};

class CandidateTable : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateTable, ListsTheseCardsHighestFirst) {
    const CandidateCase& c = GetParam();
    Game g = gameWith(c.hand, c.pile, c.traits, c.turn, c.drawn);
    for (int card : cards(c.humanTook)) g.humanPickups[++g.humanPickupCount] = card;
    const MeldResult m = findMelds(g.computerHand, MeldOwner::computer);
    EXPECT_EQ(candidateNames(discardCandidatesBuild(g, m)), c.candidates) << c.title;
}

const CandidateCase candidateCases[] = {
    {"melded cards never; pairs kept at R 4", traits(5, 5, 5, 5, 4), 1,
     "2C 3C 4C 9D 9S 6H 7H 8H KD QS", "5D", "AH", "", "KD QS 5D"},
    {"a pair whose rank was thrown loses protection at R 5", traits(5, 5, 5, 5, 5), 1,
     "2C 3C 4C 9D 9S 6H 7H 8H KD QS", "5D", "9C", "", "KD QS 9S 9D 5D"},
    {"the same thrown rank keeps the pair at R 4", traits(5, 5, 5, 5, 4), 1,
     "2C 3C 4C 9D 9S 6H 7H 8H KD QS", "5D", "9C", "", "KD QS 5D"},
    {"high pairs go late in the hand", traits(5, 5, 5, 5, 5), 4, "2C 3C 4C JD JS 6H 7H 8H KD QS",
     "5D", "AH", "", "KD QS JS JD 5D"},
    {"high pairs stay early", traits(5, 5, 5, 5, 5), 3, "2C 3C 4C JD JS 6H 7H 8H KD QS", "5D", "AH",
     "", "KD QS 5D"},
    {"a rank the human took loses protection once turnCount passes L", traits(5, 5, 2, 5, 5), 3,
     "2C 3C 4C 6D 6S 7H 8H 9H KD QS", "5D", "AH", "6C", "KD QS 6S 6D 5D"},
    {"a rank the human took keeps protection until turnCount passes L", traits(5, 5, 3, 5, 5), 3,
     "2C 3C 4C 6D 6S 7H 8H 9H KD QS", "5D", "AH", "6C", "KD QS 5D"},
    {"only pairs left: the second pass lists them", traits(5, 5, 5, 5, 2), 1,
     "2C 3C 4C 9D 9S 6H 7H 8H KD KS", "5C", "AH", "", "KD KS 9S 9D"},
};

INSTANTIATE_TEST_SUITE_P(Traits, CandidateTable, ::testing::ValuesIn(candidateCases));

TEST(ComputerPlayer, CandidatesSkipTheCardJustTaken) {
    Game g = gameWith("2C 3C 4C 9D 8S 6H 7H 8H KD QS", "AH", traits(5, 5, 5, 5, 5), 1, "JC");
    g.noThrowBack = g.lastTakenCard = cardFromName("JC");
    const MeldResult m = findMelds(g.computerHand, MeldOwner::computer);
    EXPECT_EQ(candidateNames(discardCandidatesBuild(g, m)), "KD QS 9D");  // 8S pairs 8H
    const DiscardChoice choice = chooseDiscard(g);
    EXPECT_EQ(cardName(choice.card), "KD");
    EXPECT_EQ(g.computerHand[choice.slot], choice.card);
    EXPECT_EQ(g.noThrowBack, 0);
}

TEST(ComputerPlayer, NeverThrowsBackTheCardJustTakenWhileAnotherCandidateExists) {
    // The taken king would be the highest candidate once noThrowBack is spent.
    Game g = gameWith("2C 3C 4C 9D 8S 6H 7H 8H 5D 2S", "AH", traits(5, 5, 5, 5, 5), 1, "KH");
    g.lastTakenCard = cardFromName("KH");
    g.noThrowBack = 0;
    const DiscardChoice choice = chooseDiscard(g);
    EXPECT_EQ(cardName(choice.card), "9D");
}

TEST(ComputerPlayer, AllMeldedThrowsTheTopOfTheFirstRunOrARandomSlot) {
    const char* hand = "2C 3C 4C 5C 9D 9S 9H 6H 7H 8H";
    Game smart = gameWith(hand, "AH", traits(3, 5, 5, 5, 5), 1, "9C");
    EXPECT_EQ(cardName(chooseDiscard(smart).card), "5C");

    std::vector<int> slots;
    for (int seed = 1; seed <= 200; ++seed) {
        Game dull = gameWith(hand, "AH", traits(2, 5, 5, 5, 5), 1, "9C");
        dull.rng.reseed(seed);
        const DiscardChoice c = chooseDiscard(dull);
        ASSERT_GE(c.slot, 1);
        ASSERT_LE(c.slot, 9);
        ASSERT_EQ(dull.computerHand[c.slot], c.card);
        slots.push_back(c.slot);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::unique(slots.begin(), slots.end()) - slots.begin(), 9);
}

TEST(ComputerPlayer, FeedingFilterKeepsCardsTheHumanCollects) {
    // Nothing the human took matters to the queen of clubs: it goes first.
    const char* hand = "2C 3C 4C 7H 10D 5S 9D 9S 9H AD";
    Game g = gameWith(hand, "AH", traits(7, 5, 5, 5, 5), 2, "QC");
    g.humanPickups[1] = cardFromName("8H");
    g.humanPickupCount = 1;
    const MeldResult m = findMelds(g.computerHand, MeldOwner::computer);
    const DiscardCandidates c = discardCandidatesBuild(g, m);
    ASSERT_EQ(candidateNames(c), "QC 10D 7H 5S AD");
    EXPECT_EQ(avoidFeeding(g, m, c), 1);

    // Faces are kept from a human who keeps taking them.
    g.facePickupRate = 0.8;
    EXPECT_EQ(avoidFeeding(g, m, c), 2);
    // Recall: the rank the human took is not fed to it either.
    g.facePickupRate = 0.0;
    g.humanPickups[1] = cardFromName("QD");
    g.computerTraits.recall = 6;
    EXPECT_EQ(avoidFeeding(g, m, c), 2);
    g.computerTraits.recall = 5;
    EXPECT_EQ(avoidFeeding(g, m, c), 1);
    // The one-above rule.
    g.humanPickups[1] = cardFromName("KC");
    g.computerTraits.recall = 5;
    EXPECT_EQ(avoidFeeding(g, m, c), 2);
    g.computerTraits.intuition = 4;  // T 4 no longer reads it; (and T >= turnCount still)
    EXPECT_EQ(avoidFeeding(g, m, c), 1);
    // Late in the hand (T < turnCount) nothing is rejected.
    g.computerTraits.intuition = 5;
    g.turnCount = 6;
    EXPECT_EQ(avoidFeeding(g, m, c), 1);
    // Below I 7, or before the human took anything, no filter at all.
    g.turnCount = 2;
    g.computerTraits.intelligence = 6;
    EXPECT_EQ(avoidFeeding(g, m, c), 0);
    g.computerTraits.intelligence = 7;
    g.humanPickupCount = 0;
    EXPECT_EQ(avoidFeeding(g, m, c), 0);
}

TEST(ComputerPlayer, PairMayGoOnlyWhenTheRulesAllow) {
    // A pair of jacks among several candidates, early in the hand.
    Game g = gameWith("2C 3C 4C JD JS 6H 7H 8H KD QS", "AH", traits(5, 8, 5, 5, 5), 2, "5D");
    const MeldResult m = findMelds(g.computerHand, MeldOwner::computer);
    EXPECT_FALSE(pairMayGo(g, m, 5, suitDiamonds, 11));
    EXPECT_TRUE(pairMayGo(g, m, 2, suitDiamonds, 11));  // fewer than three candidates
    EXPECT_TRUE(pairMayGo(g, m, 5, suitDiamonds, 13));  // a single king
    g.turnCount = 8;
    EXPECT_TRUE(pairMayGo(g, m, 5, suitDiamonds, 11));  // turnCount reached T
    g.turnCount = 2;
    g.discardPile[2] = cardFromName("JC");
    g.discardCount = 2;
    EXPECT_TRUE(pairMayGo(g, m, 5, suitDiamonds, 11));  // exactly v = 1 jack thrown
}

struct KnockCase {
    const char* title;
    Traits traits;
    int turn;
    int knockValue;
    const char* hand;
    bool collecting;
    int undercuts;
    bool knock;
};

class KnockTable : public ::testing::TestWithParam<KnockCase> {};

TEST_P(KnockTable, KnocksWhenTheThresholdAllows) {
    const KnockCase& c = GetParam();
    Game g = gameWith(c.hand, "AH", c.traits, c.turn);
    g.knockValue = c.knockValue;
    g.collecting = c.collecting;
    g.undercutCount = c.undercuts;
    g.handsScoredCount = 10;
    EXPECT_EQ(decideKnock(g), c.knock) << c.title;
}

// Deadwood of the hands: "…5D" 5, "…9D" 9, "…AD" 1, gin 0.
constexpr const char* dw5 = "2C 3C 4C 9D 9S 9H 6H 7H 8H 5D";
constexpr const char* dw9 = "2C 3C 4C 10D 10S 10H 6H 7H 8H 9D";
constexpr const char* dw1 = "2C 3C 4C 9D 9S 9H 6H 7H 8H AD";
constexpr const char* gin = "2C 3C 4C 5C 9D 9S 9H 6H 7H 8H";
constexpr const char* dw7 = "2C 3C 4C 9D 9S 9H 6H 7H 8H 7D";

const KnockCase knockCases[] = {
    {"standard: deadwood 9 knocks", traits(5, 5, 5, 5, 5), 3, 10, dw9, false, 0, true},
    {"Oklahoma 4: deadwood 5 waits", traits(5, 5, 5, 5, 5), 3, 4, dw5, false, 0, false},
    {"Oklahoma 5: deadwood 5 knocks", traits(5, 5, 5, 5, 5), 3, 5, dw5, false, 0, true},
    {"ace = gin: deadwood 1 waits", traits(5, 5, 5, 5, 5), 3, 0, dw1, false, 0, false},
    {"ace = gin: gin knocks", traits(5, 5, 5, 5, 5), 3, 0, gin, false, 0, true},
    {"ace = gin: bold collecting still waits", traits(5, 5, 9, 9, 9), 1, 0, dw1, true, 0, false},
    {"bold early: at most 8", traits(5, 5, 9, 9, 5), 1, 10, dw9, false, 0, false},
    {"bold early: 5 always knocks", traits(5, 5, 9, 9, 5), 1, 10, dw5, false, 0, true},
    {"bold but late: 9 knocks", traits(5, 5, 9, 9, 5), 8, 10, dw9, false, 0, true},
    {"undercut often: wait below 6", traits(6, 5, 5, 5, 5), 3, 10, dw7, false, 2, false},
    {"undercut rarely: 7 knocks", traits(6, 5, 5, 5, 5), 3, 10, dw7, false, 1, true},
    {"undercut often, late: 7 knocks", traits(6, 5, 5, 5, 5), 6, 10, dw7, false, 2, true},
    {"collecting, R 6, early: 7 knocks at once", traits(5, 5, 4, 5, 6), 4, 10, dw7, true, 0, true},
    {"collecting, R 6, mid hand: 7 waits", traits(5, 5, 4, 5, 6), 5, 10, dw7, true, 0, false},
    {"collecting, R 6, very late: 7 knocks", traits(5, 5, 4, 5, 6), 14, 10, dw7, true, 0, true},
    {"collecting, R 6: 1 knocks", traits(5, 5, 4, 5, 6), 5, 10, dw1, true, 0, true},
    {"collecting, R 5: as usual", traits(5, 5, 4, 5, 5), 5, 10, dw7, true, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Traits, KnockTable, ::testing::ValuesIn(knockCases));

TEST(ComputerPlayer, BoldKnockThresholdIsFiveToEight) {
    // m = Int(5r + 4) at least 5: 5 with probability 0.4, then 6, 7, 8 with 0.2.
    const char* byDeadwood[] = {dw5, "2C 3C 4C 9D 9S 9H 6H 7H 8H 6D", dw7,
                                "2C 3C 4C 9D 9S 9H 6H 7H 8H 8D"};
    const double expected[] = {1.0, 0.6, 0.4, 0.2};
    for (int k = 0; k < 4; ++k) {
        int knocks = 0;
        Game g = gameWith(byDeadwood[k], "AH", traits(5, 5, 9, 9, 5), 1);
        g.rng.reseed(77);
        for (int i = 0; i < 4000; ++i) knocks += decideKnock(g);
        EXPECT_NEAR(knocks / 4000.0, expected[k], 0.03) << "deadwood " << 5 + k;
    }
}

TEST(ComputerPlayer, FacePickupRate) {
    Game g;
    g.handsPlayed = 2;
    g.facePickupRate = 0.5;
    g.humanPickups[1] = cardFromName("QH");
    g.humanPickups[2] = cardFromName("5C");
    g.humanPickups[3] = cardFromName("KD");
    g.humanPickupCount = 3;
    updateFacePickupRate(g);
    EXPECT_DOUBLE_EQ(g.facePickupRate, (0.5 + 2.0 / 2) / 2);
    g.handsPlayed = 0;
    updateFacePickupRate(g);
    EXPECT_DOUBLE_EQ(g.facePickupRate, 0.75);
}

// Whatever the traits and the hand, the discard is a card the computer holds,
// named with its own slot, and never the card just taken while others could go.
TEST(ComputerPlayer, RandomPositionsGiveLegalDecisions) {
    Random random(31337);
    for (int n = 0; n < 20000; ++n) {
        Deck deck{};
        Game g = randomPosition(random, 11, deck);
        g.rng.reseed(n);
        g.knockValue = random.pickRandom(11);
        const bool took = n % 2 == 0;
        g.lastTakenCard = g.noThrowBack = took ? g.computerHand[11] : 0;

        const DiscardChoice c = chooseDiscard(g);
        ASSERT_GE(c.slot, 1);
        ASSERT_LE(c.slot, 11);
        ASSERT_EQ(g.computerHand[c.slot], c.card);
        const MeldResult m = findMelds(g.computerHand, MeldOwner::computer);
        if (took && c.card == g.lastTakenCard) {
            // Only when nothing else was a candidate.
            g.noThrowBack = g.lastTakenCard;
            ASSERT_EQ(discardCandidatesBuild(g, m).count, 0);
        }

        g.computerHand[c.slot] = g.computerHand[11];
        g.computerHand[11] = 0;
        const bool knock = decideKnock(g);
        ASSERT_EQ(g.computerDeadwood, findMelds(g.computerHand, MeldOwner::computer).deadwood);
        if (g.computerDeadwood <= std::min(g.knockValue, 4)) {
            ASSERT_TRUE(knock);
        }
        if (g.computerDeadwood > g.knockValue) {
            ASSERT_FALSE(knock);
        }
    }
}

TEST(ComputerPlayer, WithoutTheFeedingCheckTheThrowIsTheFirstCandidateOfTheWholeList) {
    // Whoever skips the feeding check (intelligence 6 or less, or nothing
    // taken by the human yet) throws the first candidate of the whole sorted
    // list, the second when the first is the card just taken.
    Random random(4242);
    int seconds = 0;
    for (int n = 0; n < 20000; ++n) {
        Deck deck{};
        Game g = randomPosition(random, 7, deck);
        if (n % 3 == 0) {
            g.humanPickups[1] = deck[40];
            g.humanPickupCount = 1;
        }
        // The highest card is often the first candidate: make it the card just
        // taken (no longer barred), so the second one is asked for.
        if (n % 2 == 0) g.lastTakenCard = *std::max_element(deck.begin() + 1, deck.begin() + 12);

        const DiscardCandidates all =
            discardCandidatesBuild(g, findMelds(g.computerHand, MeldOwner::computer));
        const DiscardChoice c = chooseDiscard(g);
        if (all.count == 0) continue;
        const int index = all.cards[0] == g.lastTakenCard && all.count >= 2 ? 1 : 0;
        seconds += index;
        ASSERT_EQ(c.card, all.cards[index]) << n;
        ASSERT_EQ(c.slot, all.slots[index]) << n;
    }
    EXPECT_GT(seconds, 100);  // the second place was asked for often enough to count
}
