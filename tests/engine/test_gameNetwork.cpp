#include <gtest/gtest.h>

#include <algorithm>

#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

// Two tables wired back to back: every announcement of one is the other's
// remote input, the way the network layer relays them.
struct Wire {
    Game a;
    Game b;
    std::vector<Effects> log;
    std::vector<Effects> fromA, fromB;  // what each table was given to show

    void relay(const Effects& fx, Game& to) {
        log.push_back(fx);
        (&to == &a ? fromB : fromA).push_back(fx);
        for (const Effect& e : fx) {
            if (e.kind != EffectKind::announce) continue;
            Game& from = &to == &a ? b : a;
            Effects reply;
            switch (static_cast<Announce>(e.code)) {
                case Announce::shuffle: {
                    DeckCards d{};
                    for (std::size_t k = 0; k < e.cards.size(); ++k) d[k + 1] = e.cards[k];
                    reply = remoteDeck(to, d);
                    break;
                }
                case Announce::pass:
                    reply = remotePass(to);
                    break;
                case Announce::pickupStock:
                    reply = remotePickup(to, false);
                    break;
                case Announce::pickupDiscard:
                    reply = remotePickup(to, true);
                    break;
                case Announce::discard:
                    reply = remoteDiscard(to, e.card, e.flag);
                    break;
                case Announce::layout: {
                    HandLayout l;
                    int group = 0;
                    for (std::size_t i = 0; i + 2 < e.cards.size() + 2 && i < e.cards.size();
                         i += 3) {
                        const int card = e.cards[i];
                        const int g = e.cards[i + 1];
                        if (g == groupDeadwood) {
                            l.laidOff[l.deadwoodCount] = e.cards[i + 2] == markLaidOff;
                            l.deadwoodCards[l.deadwoodCount++] = card;
                        } else {
                            if (g != group) {
                                group = g;
                                ++l.meldCount;
                            }
                            auto& m = l.meldSize[l.meldCount - 1];
                            l.melds[l.meldCount - 1][m++] = card;
                        }
                    }
                    for (int m = 0; m < l.meldCount; ++m)
                        l.meldSetRank[m] = cardRank(l.melds[m][0]) == cardRank(l.melds[m][1])
                                               ? cardRank(l.melds[m][0])
                                               : 0;
                    reply = remoteLayout(to, l);
                    break;
                }
                case Announce::continueNotice:
                    reply = remoteContinue(to);
                    break;
                case Announce::cancelKnock:
                    reply = remoteCancelKnock(to);
                    break;
                case Announce::gameComplete:
                    reply = remoteGameComplete(to);
                    break;
                default:
                    break;
            }
            relay(reply, from);
        }
    }
    // An input on table `at`, relayed to the other table. Once both have
    // used the deck they made together, they make the next one, as the
    // network layer does.
    void on(Game& at, const Effects& fx) {
        relay(fx, &at == &a ? b : a);
        if (!a.sharedDeck && !b.sharedDeck) share(shuffleDeck(shuffles));
    }
    void share(const DeckCards& deck) {
        sharedDeckAgreed(a, deck);
        sharedDeckAgreed(b, deck);
    }
    Random shuffles{99};
};

// The last effect of these kinds a table was given to show.
const Effect* lastOf(const std::vector<Effects>& shown, std::initializer_list<EffectKind> kinds) {
    const Effect* last = nullptr;
    for (const Effects& fx : shown)
        for (const Effect& e : fx)
            if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) last = &e;
    return last;
}

const std::vector<int> knockerCards =
    cards({"AC", "2C", "3C", "5D", "6D", "7D", "JH", "QH", "KH", "9S"});
const std::vector<int> otherCards =
    cards({"4H", "5H", "6H", "7C", "8C", "9C", "2D", "3D", "8S", "KD"});

struct NetworkTest : ::testing::Test {
    Wire w;
    void SetUp() override {
        for (Game* g : {&w.a, &w.b}) {
            g->networkGame = true;
            g->reseedEachHand = false;
            g->firstHandOfTable = false;
        }
        w.a.playerName = w.b.opponentName = "Ann";
        w.b.playerName = w.a.opponentName = "Bob";
        // A hosts and deals the first hand; B joined and holds the knocking hand.
        w.a.humanDeals = false;
        w.b.humanDeals = true;
        w.a.networkRole = 2;
        w.b.networkRole = 1;
        w.share(stackedDeck(otherCards, knockerCards, card("2S"), {}, true));
    }
};

TEST_F(NetworkTest, NonDealerWaitsForTheDeck) {
    const Effects early = mainButtonClick(w.b);
    EXPECT_NE(findEffect(early, EffectKind::status, 14), nullptr);
    EXPECT_EQ(w.b.caption, MainCaption::start);
    EXPECT_FALSE(w.b.handInProgress);
    EXPECT_TRUE(w.b.humanDeals);  // the dealer toggle is unchanged
    w.on(w.a, mainButtonClick(w.a));
    EXPECT_TRUE(w.a.handInProgress);
    EXPECT_EQ(w.a.remoteWait, RemoteWait::pickup);
    w.on(w.b, mainButtonClick(w.b));
    ASSERT_TRUE(w.b.handInProgress);
    EXPECT_EQ(w.b.deck, w.a.deck);
    EXPECT_EQ(w.b.humanHand, w.a.computerHand);
    EXPECT_EQ(w.b.computerHand, w.a.humanHand);
    EXPECT_EQ(w.b.firstSide, sideHuman);
    EXPECT_EQ(w.a.firstSide, sideComputer);
}

TEST_F(NetworkTest, PassesDrawsAndDiscardsStayInStep) {
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, mainButtonClick(w.b));  // B passes
    EXPECT_TRUE(w.a.computerPassed);
    EXPECT_EQ(w.a.caption, MainCaption::pass);
    w.on(w.a, mainButtonClick(w.a));  // A passes too: B must draw
    EXPECT_TRUE(hasWarning(discardClick(w.b), 9));
    w.on(w.b, stockClick(w.b));
    EXPECT_EQ(w.a.cardsDealt, 22);
    EXPECT_EQ(w.a.remoteWait, RemoteWait::discard);
    w.on(w.b, throwCard(w.b, card("9S")));
    EXPECT_EQ(w.a.discardTop, card("9S"));
    EXPECT_EQ(w.a.remoteWait, RemoteWait::none);
    EXPECT_EQ(w.b.remoteWait, RemoteWait::pickup);
    w.on(w.a, discardClick(w.a));  // A takes the 9S
    w.on(w.a, throwCard(w.a, card("KD")));
    EXPECT_EQ(w.b.discardTop, card("KD"));
    auto sorted = [](HandSlots h) {
        std::sort(h.begin(), h.end());
        return h;
    };
    EXPECT_EQ(sorted(w.b.computerHand), sorted(w.a.humanHand));
    EXPECT_EQ(sorted(w.a.computerHand), sorted(w.b.humanHand));
    EXPECT_EQ(w.a.cardsDealt, w.b.cardsDealt);
    EXPECT_EQ(w.a.discardPile, w.b.discardPile);
}

TEST_F(NetworkTest, KnockLayoffAndScoreOnBothSides) {
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, discardClick(w.b));  // B takes the 2S upcard
    w.on(w.b, throwCard(w.b, card("9S"), MouseButton::right));
    ASSERT_TRUE(w.b.knockLayoutOpen);
    w.on(w.b, layoutButton(w.b, 0));
    EXPECT_TRUE(w.b.localKnockPending);
    EXPECT_EQ(w.b.caption, MainCaption::newHand);
    // A sees the knock and B's layout, and lays off in its short window; its
    // "Waiting for Bob to discard a card." went with the knocking discard.
    ASSERT_TRUE(w.a.knockLayoutOpen);
    const Effect* status = lastOf(w.fromA, {EffectKind::status, EffectKind::statusHide});
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->kind, EffectKind::statusHide) << "A still shows status " << status->code;
    EXPECT_TRUE(w.a.computerKnocks);
    EXPECT_EQ(w.a.computerDeadwood, 2);
    w.on(w.a, layoutButton(w.a, 0));
    EXPECT_FALSE(w.a.handInProgress);
    EXPECT_FALSE(w.b.handInProgress);
    EXPECT_EQ(w.a.computerGameTotal, 21);
    EXPECT_EQ(w.a.humanGameTotal, 0);
    EXPECT_EQ(w.b.humanGameTotal, 21);
    EXPECT_EQ(w.b.computerGameTotal, 0);
    EXPECT_EQ(w.b.humanBoxes, 1);
    EXPECT_EQ(w.a.computerBoxes, 1);
    // Both tables take Options, Game Info and the rest again for the next
    // hand: the knocker once it scores, the other side once told the hand
    // is complete.
    for (const auto* shown : {&w.fromA, &w.fromB}) {
        const Effect* last = lastOf(*shown, {EffectKind::tableButtons});
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->flag) << (shown == &w.fromA ? "A" : "B") << "'s table buttons stay off";
    }
}

// A hand that runs the stock down is over on both tables: neither keeps a
// "Waiting for ..." or "It's your turn..." from the turn it ended in.
TEST_F(NetworkTest, ADrawnHandLeavesNoTurnTextOnEitherTable) {
    w.a.drawLimit = w.b.drawLimit = 22;  // the first card drawn from the stock ends it
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, mainButtonClick(w.b));  // B passes
    w.on(w.a, mainButtonClick(w.a));  // A passes too
    w.on(w.b, stockClick(w.b));
    w.on(w.b, throwCard(w.b, w.b.humanHand[1]));
    ASSERT_TRUE(w.a.handDrawn);
    ASSERT_TRUE(w.b.handDrawn);
    for (const auto* shown : {&w.fromA, &w.fromB}) {
        const Effect* last = lastOf(*shown, {EffectKind::status, EffectKind::statusHide});
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->kind, EffectKind::statusHide)
            << (shown == &w.fromA ? "A" : "B") << " still shows status " << last->code;
    }
}

// The knocker's table shows the peer's laid-off hand once, as it arrived:
// ten cards, the laid-off ones marked, and the fan folded only before them.
TEST_F(NetworkTest, ThePeersLayoffIsShownOnceOnTheKnockersTable) {
    // A holds the 4C and the 8D, which go onto B's clubs and diamonds.
    w.share(stackedDeck(cards({"4H", "5H", "6H", "7C", "8C", "9C", "2D", "3D", "4C", "8D"}),
                        knockerCards, card("2S"), {}, true));
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, discardClick(w.b));  // B takes the 2S upcard
    w.on(w.b, throwCard(w.b, card("9S"), MouseButton::right));
    w.on(w.b, layoutButton(w.b, 0));
    ASSERT_TRUE(w.a.knockLayoutOpen);
    w.fromB.clear();
    const Effects confirm = layoutButton(w.a, 0);  // A lays off and confirms
    w.on(w.a, confirm);
    ASSERT_FALSE(w.b.handInProgress);
    // A's "Waiting for Bob to discard a card." goes with the hand.
    const Effect* lastStatus = nullptr;
    for (const Effect& e : confirm)
        if (e.kind == EffectKind::status || e.kind == EffectKind::statusHide) lastStatus = &e;
    EXPECT_TRUE(lastStatus && lastStatus->kind == EffectKind::statusHide);
    EXPECT_EQ(w.b.humanGameTotal, 3);  // A keeps 2D 3D

    std::vector<int> shown;
    std::vector<int> laidOff;
    int folds = 0;
    for (const Effects& fx : w.fromB)
        for (const Effect& e : fx) {
            if (e.kind == EffectKind::computerFanCloses) {
                EXPECT_TRUE(shown.empty()) << "the fan folds over the shown layout";
                ++folds;
            }
            if (e.kind != EffectKind::layoutCard || e.side != sideComputer) continue;
            shown.push_back(e.card);
            if (e.mark == markLaidOff) laidOff.push_back(e.card);
        }
    std::vector<int> held;
    for (int s = 1; s <= handSlots; ++s)
        if (w.b.computerHand[s]) held.push_back(w.b.computerHand[s]);
    std::sort(held.begin(), held.end());
    std::vector<int> once = shown;
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, held) << "every card of A's hand, each once";
    EXPECT_EQ(folds, 1);
    std::sort(laidOff.begin(), laidOff.end());
    EXPECT_EQ(laidOff, cards({"4C", "8D"}));
}

// The layout window turns the table's own buttons (Options, Game Info, Score
// Book, Help...) off; whoever closes it without waiting for the peer gets
// them back: the side that laid off when it confirms, the knocker that exits
// without knocking.
int lastTableButtons(const Effects& fx) {
    int last = -1;
    for (const Effect& e : fx)
        if (e.kind == EffectKind::tableButtons) last = e.flag ? 1 : 0;
    return last;
}

TEST_F(NetworkTest, TableButtonsComeBackWhenTheLayoutWindowCloses) {
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, discardClick(w.b));
    const Effects knock = throwCard(w.b, card("9S"), MouseButton::right);
    ASSERT_EQ(lastTableButtons(knock), 0);
    w.on(w.b, knock);
    w.on(w.b, layoutButton(w.b, 0));
    ASSERT_TRUE(w.a.knockLayoutOpen);
    const Effects confirm = layoutButton(w.a, 0);  // A lays off and confirms
    EXPECT_EQ(lastTableButtons(confirm), 1);
    w.on(w.a, confirm);
    EXPECT_TRUE(w.a.handOver);
}

TEST_F(NetworkTest, TableButtonsComeBackAfterExitWithoutKnocking) {
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, discardClick(w.b));
    w.on(w.b, throwCard(w.b, card("9S"), MouseButton::right));
    ASSERT_TRUE(w.b.knockLayoutOpen);
    const Effects cancel = layoutButton(w.b, 2);
    EXPECT_EQ(lastTableButtons(cancel), 1);
    w.on(w.b, cancel);
    EXPECT_FALSE(w.b.knockLayoutOpen);
}

// While the peer knocks (its layout not yet here) and while it lays off onto
// our knock, the turn is the peer's: the piles and the holder take no click.
TEST_F(NetworkTest, KnockWaitsBelongToThePeer) {
    w.on(w.a, mainButtonClick(w.a));
    w.on(w.b, mainButtonClick(w.b));
    w.on(w.b, discardClick(w.b));  // B takes the 2S upcard
    w.on(w.b, throwCard(w.b, card("9S"), MouseButton::right));
    ASSERT_TRUE(w.b.knockLayoutOpen);
    const Effects confirm = layoutButton(w.b, 0);
    EXPECT_STREQ(handStateName(w.b), "computerTurn");
    EXPECT_TRUE(stockClick(w.b).empty());
    EXPECT_TRUE(discardClick(w.b).empty());
    EXPECT_EQ(w.b.humanCardCount, 10);
    // A gets the knocking discard first; B's layout is still on its way.
    const Effect* discard = nullptr;
    for (const Effect& e : confirm)
        if (e.kind == EffectKind::announce && e.code == static_cast<int>(Announce::discard))
            discard = &e;
    ASSERT_NE(discard, nullptr);
    remoteDiscard(w.a, discard->card, discard->flag);
    EXPECT_STREQ(handStateName(w.a), "computerTurn");
    EXPECT_TRUE(stockClick(w.a).empty());
    EXPECT_TRUE(discardClick(w.a).empty());
    EXPECT_EQ(w.a.humanCardCount, 10);
    EXPECT_EQ(w.a.cardsDealt, 21);
}

TEST_F(NetworkTest, PeerInputOutOfTurnOrWithForeignCardsIsIgnored) {
    w.on(w.a, mainButtonClick(w.a));
    EXPECT_TRUE(remoteDiscard(w.a, card("AC"), false).empty());  // not its discard turn
    remotePickup(w.a, false);
    EXPECT_TRUE(remoteDiscard(w.a, card("4H"), false).empty());  // A's own card
    EXPECT_TRUE(remoteLayout(w.a, HandLayout{}).empty());
    DeckCards broken{};
    const std::size_t decks = w.b.presetDecks.size();
    EXPECT_TRUE(remoteDeck(w.b, broken).empty());
    EXPECT_EQ(w.b.presetDecks.size(), decks);
}

}  // namespace

namespace {

HandSlots sortedSlots(HandSlots h) {
    std::sort(h.begin(), h.end());
    return h;
}

TEST(NetworkFuzz, RandomPressesOnBothTablesKeepThemInStep) {
    Wire w;
    for (Game* g : {&w.a, &w.b}) {
        g->networkGame = true;
        g->reseedEachHand = false;
        g->firstHandOfTable = false;
    }
    w.a.rng.reseed(5);
    w.b.rng.reseed(6);
    w.a.humanDeals = false;
    w.b.humanDeals = true;
    w.a.networkRole = 2;
    w.b.networkRole = 1;
    w.share(shuffleDeck(w.shuffles));
    Random pick(77);
    int handsDealt = 0;
    int lastDealt = 0;
    for (int step = 0; step < 40000; ++step) {
        Game& g = pick.pickRandom(2) == 0 ? w.a : w.b;
        const int handCard = g.humanHand[1 + pick.pickRandom(11)];
        switch (pick.pickRandom(8)) {
            case 0:
                w.on(g, mainButtonClick(g));
                break;
            case 1:
                w.on(g, stockClick(g));
                break;
            case 2:
                w.on(g, discardClick(g));
                break;
            case 3:
            case 4:
                w.on(g, holderCardHover(g, handCard, true));
                w.on(g, holderCardClick(
                            g, handCard,
                            pick.pickRandom(6) == 0 ? MouseButton::right : MouseButton::left));
                break;
            case 5:
                w.on(g, layoutButton(g, pick.pickRandom(4)));
                break;
            case 6:
                w.on(g, warningAnswer(g, pick.pickRandom(2) == 0));
                break;
            default:
                w.on(g, layoutButton(g, 0));
                break;
        }
        w.log.clear();
        // Between turns both tables see the same cards.
        const bool settled = w.a.handInProgress && w.b.handInProgress && !w.a.handOver &&
                             !w.b.handOver && w.a.remoteWait != RemoteWait::discard &&
                             w.b.remoteWait != RemoteWait::discard && !w.a.humanKnocks &&
                             !w.b.humanKnocks && !w.a.computerKnocks && !w.b.computerKnocks &&
                             w.a.humanCardCount == 10 && w.b.humanCardCount == 10;
        if (settled) {
            ASSERT_EQ(sortedSlots(w.a.humanHand), sortedSlots(w.b.computerHand)) << step;
            ASSERT_EQ(sortedSlots(w.b.humanHand), sortedSlots(w.a.computerHand)) << step;
            ASSERT_EQ(w.a.discardPile, w.b.discardPile) << step;
            ASSERT_EQ(w.a.cardsDealt, w.b.cardsDealt) << step;
        }
        ASSERT_EQ(w.a.humanGameTotal, w.b.computerGameTotal) << step;
        ASSERT_EQ(w.a.computerGameTotal, w.b.humanGameTotal) << step;
        if (w.a.cardsDealt < lastDealt) ++handsDealt;
        lastDealt = w.a.cardsDealt;
    }
    // Many hands were dealt, played out and ended (mostly as draws).
    EXPECT_GT(handsDealt, 10);
}

}  // namespace
