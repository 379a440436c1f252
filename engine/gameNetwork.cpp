// A network game: the remote player's moves on the computer side.

#include <algorithm>
#include <optional>
#include <span>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/game.h"
#include "engine/gameFlow.h"
#include "engine/handLayout.h"
#include "engine/meldFinder.h"
#include "engine/messages.h"
#include "engine/scoring.h"
#include "engine/tableCodes.h"

namespace corvale::engine {

using namespace flow;

namespace {
bool inComputerHand(const Game& g, int card) {
    return inHand(g.computerHand, card);
}

// The peer's layout checked against the rules of this hand: exactly the cards
// the peer holds, each once; every meld a real meld (all of them taken); the
// deadwood and the layoffs onto `knocker` worked out here rather than taken as
// sent. Nothing when the layout is not one the peer could show.
std::optional<HandLayout> peerLayoutChecked(const Game& g, const HandLayout& sent,
                                            const HandLayout* knocker) {
    if (sent.meldCount < 0 || sent.meldCount > 3 || sent.deadwoodCount < 0 ||
        sent.deadwoodCount > 11)
        return std::nullopt;
    std::array<bool, deckSize + 1> seen{};
    int count = 0;
    auto take = [&](int card) {
        if (!isCard(card) || seen[card] || !inComputerHand(g, card)) return false;
        seen[card] = true;
        ++count;
        return true;
    };
    ManualMelds melds;
    for (int m = 0; m < sent.meldCount; ++m) {
        const int size = sent.meldSize[m];
        if (size < 3 || size > handSlots) return std::nullopt;
        for (int k = 0; k < size; ++k) {
            if (!take(sent.melds[m][k])) return std::nullopt;
            melds.cards[m + 1][k + 1] = sent.melds[m][k];
        }
        melds.size[m + 1] = size;
        if (!isValidMeld(std::span<const int>(sent.melds[m].data(), size))) return std::nullopt;
    }
    for (int k = 0; k < sent.deadwoodCount; ++k)
        if (!take(sent.deadwoodCards[k])) return std::nullopt;
    // Every card of the hand is in the layout: an empty layout is no gin.
    if (count != g.computerCardCount) return std::nullopt;
    HandLayout checked =
        layoutOwnMelds(melds, std::span<const int>(g.computerHand).subspan(1), knocker);
    if (checked.meldCount != sent.meldCount) return std::nullopt;
    return checked;
}
// The peer's ordinary discard is down: the two-cards rule, then our turn.
void remoteDiscardStands(Game& g, Effects& fx) {
    g.remoteWait = RemoteWait::none;
    humanToDraw(g);
    if (drawCheck(g, fx)) return;
    mainButtonsFollowHand(g, fx);
    yourTurn(g, fx);
    emitState(g, fx);
}
}  // namespace

int networkDealerRole(const Game& g) {
    // A new game counts its hands from 0 once it is dealt.
    const int hands = g.gamesPlayed != g.gamesPlayedAtReset ? 0 : g.handsPlayed;
    return (hands + g.gamesStored) % 2 == 0 ? 2 : 1;
}

Effects remoteDeck(Game& g, const DeckCards& deck) {
    Effects fx;
    std::array<bool, deckSize + 1> seen{};
    for (int k = 1; k <= deckSize; ++k) {
        if (!isCard(deck[k]) || seen[deck[k]])
            return fx;  // not a deck: ignored, the table keeps waiting
        seen[deck[k]] = true;
    }
    // Only the deck both sides made together.
    if (g.networkGame && g.sharedDeck != deck) return fx;
    g.sharedDeck.reset();
    g.presetDecks.push_back(deck);
    if (!g.handInProgress || g.handOver) showStatus(g, fx, status::peerReady);
    return fx;
}

Effects sharedDeckAgreed(Game& g, const DeckCards& deck) {
    Effects fx;
    g.sharedDeck = deck;
    // A dealer that was refused may deal now.
    if (g.dealerAwaitsDeck && (!g.handInProgress || g.handOver)) {
        g.dealerAwaitsDeck = false;
        showStatus(g, fx, status::peerReady);
    }
    return fx;
}

Effects remotePass(Game& g) {
    Effects fx;
    if (g.remoteWait != RemoteWait::pickup || !g.upcardPhase ||
        (g.humanPassed && g.computerPassed) || !(g.humanPassed || g.firstSide == sideComputer))
        return fx;
    g.remoteWait = RemoteWait::none;
    humanToDraw(g);
    setCaption(g, fx, MainCaption::pass);
    g.computerPassed = true;
    g.computerPassedFirst = g.firstSide == sideComputer;
    mainButtonsFollowHand(g, fx);
    yourTurn(g, fx);
    emitState(g, fx);
    return fx;
}

Effects remotePickup(Game& g, bool fromDiscard) {
    Effects fx;
    if (g.remoteWait != RemoteWait::pickup) return fx;
    if (fromDiscard &&
        (g.discardCount == 0 || (g.upcardPhase && g.humanPassed && g.computerPassed)))
        return fx;
    if (fromDiscard) {
        if (g.upcardPhase) {
            setCaption(g, fx, MainCaption::knock);
            g.mustDecideUpcard = false;
        }
        const int card = popDiscard(g);
        g.computerHand[handSlots] = card;
        g.lastTakenCard = card;
        emitMove(fx, card, Place::discard, Place::computerHand, handSlots, true);
        addEffect(fx, EffectKind::discardTop).card = g.discardTop;
    } else {
        if (g.cardsDealt >= deckSize) return fx;
        const int card = drawStock(g, fx);
        g.computerHand[handSlots] = card;
        emitMove(fx, card, Place::stock, Place::computerHand, handSlots, false);
        emitStockCaption(g, fx);
    }
    g.computerCardCount = 11;
    endUpcardPhase(g);
    g.remoteWait = RemoteWait::discard;
    showStatus(g, fx, status::waitingDiscard);
    return fx;
}

Effects remoteDiscard(Game& g, int card, bool knock) {
    Effects fx;
    if (g.remoteWait != RemoteWait::discard || !inComputerHand(g, card)) return fx;
    int slot = handSlots;
    for (int s = 1; s <= handSlots; ++s)
        if (g.computerHand[s] == card) slot = s;
    g.computerHand[slot] = g.computerHand[handSlots];
    g.computerHand[handSlots] = 0;
    g.computerCardCount = 10;
    pushDiscard(g, fx, card);
    emitStockCaption(g, fx);
    if (knock) {
        g.computerKnocks = true;
        g.computerDeadwood = layoutComputerHand(g, nullptr).deadwood;
        emit(fx, EffectKind::remark, g.computerDeadwood == 0 ? remark::gin : remark::knock);
    }
    emit(fx, EffectKind::computerFanCloses);
    emitMove(fx, card, Place::computerHand, Place::discard, slot, true);
    g.computerHandSorted = g.computerHand;
    sortHand(g.computerHandSorted);
    g.idleSeconds = 0;
    if (knock) {
        // Its layout comes next; until then the turn stays with the peer.
        // The discard we waited for is here: that text goes.
        emitText(fx, EffectKind::statusHide, "");
        g.remoteWait = RemoteWait::layout;
        emitState(g, fx);
        return fx;
    }
    remoteDiscardStands(g, fx);
    return fx;
}

Effects remoteLayout(Game& g, const HandLayout& layout) {
    Effects fx;
    const bool theirKnock = g.remoteWait == RemoteWait::layout && g.computerKnocks;
    const bool ourKnock = g.localKnockPending;
    if (!theirKnock && !ourKnock) return fx;
    // Its knock lays out alone; after ours it lays off onto our layout.
    const std::optional<HandLayout> checked =
        peerLayoutChecked(g, layout, ourKnock ? &g.humanLayout : nullptr);
    if (!checked) return fx;
    // A knock must leave no more deadwood than the knock value allows.
    if (theirKnock && checked->deadwood > g.knockValue) return fx;
    g.computerLayout = *checked;
    g.computerLayoutReceived = true;
    if (ourKnock) {
        // Their laid-off hand: shown now, scored when they continue.
        emit(fx, EffectKind::computerFanCloses);
        showLayout(fx, g.computerLayout, sideComputer);
        return fx;
    }
    g.remoteWait = RemoteWait::none;
    knockLayoutsShow(g, fx);
    return fx;
}

Effects remoteContinue(Game& g) {
    Effects fx;
    if (!g.localKnockPending || g.remoteWait != RemoteWait::continueNotice) return fx;
    g.remoteWait = RemoteWait::none;
    g.localKnockPending = false;
    g.computerThinking = false;
    emitText(fx, EffectKind::statusHide, "");
    announce(fx, Announce::gameComplete);
    emit(fx, EffectKind::pause, 10);
    g.humanKnocks = true;
    handScore(g, fx, true);
    g.humanKnocks = false;
    g.computerKnocks = false;
    setCaption(g, fx, MainCaption::newHand);
    emit(fx, EffectKind::holderHide);
    setPhase(g, HandPhase::handOver);
    setMainButtons(g, fx, true);
    emitFlag(fx, EffectKind::tableButtons, true);
    emitState(g, fx);
    return fx;
}

Effects remoteCancelKnock(Game& g) {
    Effects fx;
    if (g.remoteWait == RemoteWait::layout && g.computerKnocks) {
        // The knock is withdrawn; the discard stands and it is our turn.
        g.computerKnocks = false;
        remoteDiscardStands(g, fx);
    }
    return fx;
}

Effects remoteGameComplete(Game& g) {
    Effects fx;
    // The side that laid off may already have dealt the next hand: its main
    // buttons are then the new hand's business.
    if (!g.handInProgress) setMainButtons(g, fx, true);
    emitFlag(fx, EffectKind::tableButtons, true);
    return fx;
}

}  // namespace corvale::engine
