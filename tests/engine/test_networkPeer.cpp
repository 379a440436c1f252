// The peer is a stranger: its layouts are checked against the rules of the
// hand, our own moves wait while our knock waits for it, the stock is never
// read past the deck, and both sides follow one rule for the dealer.

#include <gtest/gtest.h>

#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

const std::vector<int> knockHand =
    cards({"AC", "2C", "3C", "5D", "6D", "7D", "JH", "QH", "KH", "9S"});
const std::vector<int> plainHand =
    cards({"4H", "5H", "6H", "7C", "8C", "9C", "2D", "3D", "8S", "KD"});

// This side joined the peer's game; the peer (host) deals the first hand.
Game joinedGame(const std::vector<int>& ours, const std::vector<int>& peers) {
    Game g;
    g.networkGame = true;
    g.networkRole = 1;
    g.reseedEachHand = false;
    g.firstHandOfTable = false;
    g.playerName = "Pat";
    g.opponentName = "Rex";
    const DeckCards deck = stackedDeck(ours, peers, card("2S"), {}, false);
    sharedDeckAgreed(g, deck);
    remoteDeck(g, deck);
    mainButtonClick(g);
    return g;
}

HandLayout layoutOf(std::initializer_list<std::vector<int>> melds,
                    const std::vector<int>& deadwood) {
    HandLayout l;
    for (const auto& m : melds) {
        for (int c : m) l.melds[l.meldCount][l.meldSize[l.meldCount]++] = c;
        ++l.meldCount;
    }
    for (int c : deadwood) l.deadwoodCards[l.deadwoodCount++] = c;
    return l;
}

// We pass, the peer takes the 2S upcard and knocks with the 9S: its layout is next.
Game peerKnocked() {
    Game g = joinedGame(plainHand, knockHand);
    mainButtonClick(g);  // pass
    EXPECT_EQ(g.remoteWait, RemoteWait::pickup);
    EXPECT_FALSE(remotePickup(g, true).empty());
    EXPECT_FALSE(remoteDiscard(g, card("9S"), true).empty());
    EXPECT_EQ(g.remoteWait, RemoteWait::layout);
    return g;
}

const HandLayout peerKnockLayout =
    layoutOf({cards({"AC", "2C", "3C"}), cards({"5D", "6D", "7D"}), cards({"JH", "QH", "KH"})},
             cards({"2S"}));

TEST(NetworkPeer, AKnockLayoutIsCheckedAgainstTheRules) {
    struct Case {
        const char* what;
        HandLayout layout;
        bool accepted;
    };
    HandLayout laidOffMark = peerKnockLayout;
    laidOffMark.laidOff[0] = true;  // a knocker lays nothing off: the mark is worked out here
    HandLayout forgedDeadwood = peerKnockLayout;
    forgedDeadwood.deadwood = 0;
    const Case cases[] = {
        {"the real layout", peerKnockLayout, true},
        {"a laid-off mark sent along", laidOffMark, true},
        {"a deadwood value sent along", forgedDeadwood, true},
        {"empty: no gin", HandLayout{}, false},
        {"melds that are not melds",
         layoutOf({cards({"AC", "2C", "5D"}), cards({"3C", "6D", "7D"}), cards({"JH", "QH", "KH"})},
                  cards({"2S"})),
         false},
        {"a card left out",
         layoutOf({cards({"AC", "2C", "3C"}), cards({"5D", "6D", "7D"}), cards({"JH", "QH", "KH"})},
                  {}),
         false},
        {"a card twice",
         layoutOf({cards({"AC", "2C", "3C"}), cards({"5D", "6D", "7D"}), cards({"JH", "QH", "KH"})},
                  cards({"2S", "AC"})),
         false},
        {"a card it does not hold",
         layoutOf({cards({"AC", "2C", "3C"}), cards({"5D", "6D", "7D"}), cards({"JH", "QH", "KH"})},
                  cards({"4H"})),
         false},
        {"deadwood over the knock value",
         layoutOf({cards({"AC", "2C", "3C"})}, cards({"5D", "6D", "7D", "JH", "QH", "KH", "2S"})),
         false},
        {"a two-card meld",
         layoutOf({cards({"AC", "2C"}), cards({"5D", "6D", "7D"}), cards({"JH", "QH", "KH"})},
                  cards({"3C", "2S"})),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = peerKnocked();
        const Effects fx = remoteLayout(g, c.layout);
        EXPECT_EQ(!fx.empty(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(g.computerLayout.deadwood, 2);
            EXPECT_EQ(g.computerDeadwood, 2);
            EXPECT_FALSE(g.computerLayout.laidOff[0]);
            EXPECT_TRUE(g.knockLayoutOpen);  // we lay off now
        } else {
            EXPECT_EQ(g.remoteWait, RemoteWait::layout);  // nothing taken
            EXPECT_FALSE(g.computerLayoutReceived);
        }
    }
}

// We knock with the 9S after taking the 2S; the peer is to lay off.
Game ourKnockWaits() {
    Game g = joinedGame(knockHand, plainHand);
    discardClick(g);  // take the 2S upcard
    throwCard(g, card("9S"), MouseButton::right);
    EXPECT_TRUE(g.knockLayoutOpen);
    layoutButton(g, 0);
    EXPECT_TRUE(g.localKnockPending);
    EXPECT_EQ(g.remoteWait, RemoteWait::continueNotice);
    return g;
}

bool announces(const Effects& fx) {
    return findEffect(fx, EffectKind::announce) != nullptr;
}

TEST(NetworkPeer, OurMovesWaitWhileOurKnockWaitsForThePeer) {
    Game g = ourKnockWaits();
    const int dealt = g.cardsDealt;
    const HandSlots hand = g.humanHand;
    const int discards = g.discardCount;
    // Every press of the table, over and over: nothing moves, nothing goes out.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(announces(stockClick(g)));
        EXPECT_FALSE(announces(discardClick(g)));
        EXPECT_FALSE(announces(mainButtonClick(g)));
        for (int s = 1; s <= handSlots; ++s) {
            EXPECT_FALSE(announces(holderCardHover(g, hand[s], true)));
            EXPECT_FALSE(announces(holderCardClick(g, hand[s], MouseButton::right)));
        }
        for (int b = 0; b < 4; ++b) EXPECT_FALSE(announces(layoutButton(g, b)));
        EXPECT_FALSE(announces(warningAnswer(g, true)));
    }
    EXPECT_EQ(g.cardsDealt, dealt);
    EXPECT_EQ(g.humanHand, hand);
    EXPECT_EQ(g.discardCount, discards);
    EXPECT_TRUE(g.localKnockPending);
    EXPECT_EQ(g.remoteWait, RemoteWait::continueNotice);
}

TEST(NetworkPeer, LayoffsOfThePeerAreWorkedOutHere) {
    Game g = ourKnockWaits();
    // The peer claims its king of diamonds lies off on our hearts: it does not.
    HandLayout l = layoutOf({cards({"4H", "5H", "6H"}), cards({"7C", "8C", "9C"})},
                            cards({"2D", "3D", "8S", "KD"}));
    l.laidOff[3] = true;
    ASSERT_FALSE(remoteLayout(g, l).empty());
    EXPECT_FALSE(g.computerLayout.laidOff[3]);
    EXPECT_EQ(g.computerLayout.deadwood, 2 + 3 + 8 + 10);
    // Not a second time.
    EXPECT_TRUE(remoteLayout(g, l).empty() || g.computerLayoutReceived);
}

TEST(NetworkPeer, TheStockIsNeverReadPastTheDeck) {
    Game g = joinedGame(plainHand, knockHand);
    mainButtonClick(g);  // pass; the peer is to move
    ASSERT_EQ(g.remoteWait, RemoteWait::pickup);
    g.cardsDealt = deckSize;  // as if every card were gone
    EXPECT_TRUE(remotePickup(g, false).empty());
    EXPECT_EQ(g.cardsDealt, deckSize);
    EXPECT_EQ(g.computerHand[handSlots], 0);
}

TEST(NetworkPeer, OneDealerRuleForBothSides) {
    struct Case {
        int handsPlayed, gamesStored, gamesPlayed, gamesPlayedAtReset, dealer;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 2},  // the first hand: the host
        {1, 0, 0, 0, 1}, {2, 0, 0, 0, 2},
        {3, 1, 1, 1, 2}, {5, 1, 2, 1, 1},  // a game just ended: its hands no longer count
        {0, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        Game g;
        g.handsPlayed = c.handsPlayed;
        g.gamesStored = c.gamesStored;
        g.gamesPlayed = c.gamesPlayed;
        g.gamesPlayedAtReset = c.gamesPlayedAtReset;
        EXPECT_EQ(networkDealerRole(g), c.dealer) << c.handsPlayed << "/" << c.gamesStored;
    }
    // At the table: the client waits for the host's deck.
    Game host, client;
    for (Game* g : {&host, &client}) {
        g->networkGame = true;
        g->reseedEachHand = false;
    }
    host.networkRole = 2;
    client.networkRole = 1;
    const Effects refused = mainButtonClick(client);
    EXPECT_NE(findEffect(refused, EffectKind::status, 14), nullptr);
    EXPECT_FALSE(client.handInProgress);
}

TEST(NetworkPeer, TheDealerDealsOnlyTheDeckBothSidesMade) {
    Game dealer, other;
    for (Game* g : {&dealer, &other}) {
        g->networkGame = true;
        g->reseedEachHand = false;
    }
    dealer.networkRole = 2;
    other.networkRole = 1;
    // Start before the shuffle is made: refused, nothing dealt, nothing sent.
    const Effects early = mainButtonClick(dealer);
    EXPECT_NE(findEffect(early, EffectKind::status, status::waitingSharedDeck), nullptr);
    EXPECT_EQ(findEffect(early, EffectKind::announce), nullptr);
    EXPECT_FALSE(dealer.handInProgress);
    EXPECT_EQ(dealer.caption, MainCaption::start);

    Random r(3);
    const DeckCards made = shuffleDeck(r);
    const Effects ready = sharedDeckAgreed(dealer, made);
    EXPECT_NE(findEffect(ready, EffectKind::status, status::peerReady), nullptr);
    sharedDeckAgreed(other, made);
    const Effects dealt = mainButtonClick(dealer);
    const Effect* shuffle =
        findEffect(dealt, EffectKind::announce, static_cast<int>(Announce::shuffle));
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(dealer.deck, made);
    EXPECT_FALSE(dealer.sharedDeck.has_value());  // used once

    // The other side takes the dealer's deck only when it is the one made.
    DeckCards stacked = made;
    std::swap(stacked[1], stacked[30]);
    EXPECT_TRUE(remoteDeck(other, stacked).empty());
    EXPECT_TRUE(other.presetDecks.empty());
    remoteDeck(other, made);
    ASSERT_EQ(other.presetDecks.size(), 1u);
    EXPECT_FALSE(other.sharedDeck.has_value());
}

}  // namespace
