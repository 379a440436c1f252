// Starting a hand, the computer's turn, the human's discard and the draw check.

#include <algorithm>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/game.h"
#include "engine/gameFlow.h"
#include "engine/handLayout.h"
#include "engine/messages.h"
#include "engine/scoring.h"
#include "engine/tableCodes.h"

namespace corvale::engine {

namespace flow {

// ---------------------------------------------------------------- hand start

void newGameReset(Game& g) {
    // A new game starts from zero totals, boxes, per-hand records and hands played, with no winner
    // yet.
    g.humanGameTotal = g.computerGameTotal = 0;
    g.humanPrevTotal = g.computerPrevTotal = 0;
    g.humanBoxes = g.computerBoxes = 0;
    g.humanHasBox = g.computerHasBox = false;
    g.handRecordsHuman.fill({});
    g.handRecordsComputer.fill({});
    g.handsPlayed = 0;
    g.gameWinner = winnerNone;
    // Recording gamesPlayed here keeps startHand's test gamesPlayed != gamesPlayedAtReset false
    // until gamesPlayed moves on again, so one change of gamesPlayed gives one reset.
    g.gamesPlayedAtReset = g.gamesPlayed;
}

void humanTurnStart(Game& g, Effects& fx) {
    // The non-dealer opens with the upcard decision. The caption becomes pass, the hint asks to
    // take the discard or pass, and the buttons are enabled. emitState comes last so the state it
    // sends includes all of these.
    setCaption(g, fx, MainCaption::pass);
    g.mustDecideUpcard = true;
    showHint(g, fx, hint::discardOrPass);
    setMainButtons(g, fx, true);
    emitState(g, fx);
}

DeckCards nextDeck(Game& g, bool dealsNext) {
    // A network dealer deals the deck both sides made; never one of its own.
    if (g.networkGame && dealsNext) {
        // The deck is copied out and sharedDeck is emptied, so the next hand dealt from here waits
        // for a fresh shared deck. startHand checks that sharedDeck is set before calling this.
        const DeckCards deck = *g.sharedDeck;
        g.sharedDeck.reset();
        return deck;
    }
    // Preset decks are used in order, one per hand, through the post-increment. Once they run out,
    // every further deck is shuffled with g.rng.
    if (g.presetDeckNext < g.presetDecks.size()) return g.presetDecks[g.presetDeckNext++];
    return shuffleDeck(g.rng);
}

void startHand(Game& g, Effects& fx) {
    // In a network game the side that does not deal needs the peer's deck.
    const bool dealsNext = g.networkGame ? networkDealerRole(g) == g.networkRole
                           : g.handDrawn ? g.humanDeals
                                         : !g.humanDeals;
    // The non-dealer waits until a deck is queued in presetDecks. It leaves all hand state
    // untouched and puts the start caption and buttons back, so the start can be tried again.
    if (g.networkGame && !dealsNext && g.presetDeckNext >= g.presetDecks.size()) {
        showStatus(g, fx, status::waitingDeal);
        emit(fx, EffectKind::sound, sound::error);
        setCaption(g, fx, MainCaption::start);
        setMainButtons(g, fx, true);
        return;
    }
    if (g.networkGame && dealsNext && !g.sharedDeck) {
        // The peer has not yet given its part of the shuffle.
        g.dealerAwaitsDeck = true;
        showStatus(g, fx, status::waitingSharedDeck);
        emit(fx, EffectKind::sound, sound::error);
        setCaption(g, fx, MainCaption::start);
        setMainButtons(g, fx, true);
        return;
    }
    g.dealerAwaitsDeck = false;
    setMainButtons(g, fx, false);
    // The new game starts only here, at the first deal after gamesPlayed changes, not when the
    // game ends.
    if (g.gamesPlayed != g.gamesPlayedAtReset) {
        newGameReset(g);
        emit(fx, EffectKind::newGame);
    }
    if (g.renewMatches) {
        g.renewMatches = false;
        g.matchesStored = 0;
        emit(fx, EffectKind::matchesRenewed);
    }
    // tableClear
    emit(fx, EffectKind::tableClear);
    // The discard pile is 1-based and empty at zero count. The history and picture step start over
    // with it.
    g.discardCount = 0;
    g.discardPile.fill(0);
    g.discardTop = 0;
    g.discardsMade = 0;
    g.discardHistory.fill(0);
    g.discardPictureStep = 0;
    g.humanKnocks = g.computerKnocks = false;
    g.humanPassed = false;
    // Once maxGamesPerMatch games are stored, the per-game net arrays start over, so the next
    // stored game opens a fresh set.
    if (g.gamesStored >= maxGamesPerMatch) {
        g.gamesStored = 0;
        g.gameNetHuman.fill(0);
        g.gameNetComputer.fill(0);
    }
    if (g.caption == MainCaption::newHand) setCaption(g, fx, MainCaption::pass);

    // The reseed comes before nextDeck, so a shuffled deck uses the new seed; a preset or shared
    // deck is not affected.
    if (g.reseedEachHand) g.rng.reseedFromClock();
    g.cardsDealt = 0;
    g.humanDeals = dealsNext;
    // The non-dealer always plays first.
    g.firstSide = g.humanDeals ? sideComputer : sideHuman;

    g.deck = nextDeck(g, dealsNext);
    if (g.networkGame && g.humanDeals) {
        Effect& shuffle = addEffect(fx, EffectKind::announce);
        shuffle.code = static_cast<int>(Announce::shuffle);
        // The deck is 1-based: index 0 is skipped, and only the cards from index 1 on go to the
        // peer.
        shuffle.cards.assign(g.deck.begin() + 1, g.deck.end());
    }
    emit(fx, EffectKind::shuffleDisplay);
    if (g.firstHandOfTable && !g.networkGame) emit(fx, EffectKind::remark, remark::greeting);
    g.firstHandOfTable = false;

    // Twenty card backs fly, the first to the non-dealer.
    g.humanHand.fill(0);
    g.computerHand.fill(0);
    for (int k = 1; k <= 20; ++k) {
        // An odd k goes to the non-dealer, and slot (k+1)/2 fills slots 1 to 10 on each side. For
        // example, when the human deals, k=1 goes to computer slot 1, k=2 to human slot 1, and so
        // on up to k=20, which goes to human slot 10.
        const bool toComputer = g.humanDeals ? (k % 2 == 1) : (k % 2 == 0);
        const int slot = (k + 1) / 2;
        (toComputer ? g.computerHand : g.humanHand)[slot] = g.deck[k];
        emitMove(fx, g.deck[k], Place::deck, toComputer ? Place::computerHand : Place::humanHolder,
                 slot, false);
    }
    sortHand(g.humanHand);
    sortHand(g.computerHand);
    // computerHandSorted is a sorted copy for display. computerHand itself is what the computer's
    // moves work on.
    g.computerHandSorted = g.computerHand;
    g.humanCardCount = g.computerCardCount = 10;
    humanHandShow(g, fx, false);
    // cardsDealt counts the twenty dealt cards plus the upcard at deck[21]. Each stock draw raises
    // it, and drawCheck compares it with drawLimit.
    g.cardsDealt = 21;
    const int upcard = g.deck[21];
    g.discardCount = 1;
    g.discardPile[1] = upcard;
    g.discardTop = upcard;
    addEffect(fx, EffectKind::discardTop).card = upcard;
    // The spade marks and the doubling further down both need a spade upcard and the spadeDoubles
    // option. A doubled hand scores with a multiplier of 2.
    g.upcardIsSpade = cardSuit(upcard) == suitSpades;
    emitFlag(fx, EffectKind::spadeMarks, g.upcardIsSpade && g.options.spadeDoubles);
    g.upcardRank = cardRank(upcard);
    const GameTypeCaption typeCaption = gameTypeCaption(g.options.gameType, g.upcardRank);
    Effect& typeEffect = addEffect(fx, EffectKind::gameTypeCaption);
    typeEffect.text = typeCaption.longText;
    typeEffect.text2 = typeCaption.shortText;
    g.stockPicture = 5;
    g.stockDraws = 0;
    emit(fx, EffectKind::stockPictures, 5);
    emitStockCaption(g, fx);

    // Per-hand state of the turn sequence.
    g.humanLayout = HandLayout{};
    g.computerLayout = HandLayout{};
    clearOwnMelds(g);
    g.manualMode = manualAutomatic;
    clearPassFlags(g);
    g.mustDecideUpcard = false;
    g.cardRaised = false;
    g.raisedCard = 0;
    g.humanPickups.fill(0);
    g.humanPickupCount = 0;
    g.lastTakenCard = g.noThrowBack = 0;
    g.upcardPhase = true;
    g.turnCount = 1;
    // The knock value depends on the game type and the upcard's rank. A value of 0 is shown as
    // "Gin" in the layout window.
    g.knockValue = knockValueFor(g.options.gameType, g.upcardRank);
    g.handDoubled = g.options.spadeDoubles && g.upcardIsSpade;
    g.scoreMultiplier = g.handDoubled ? 2 : 1;
    g.humanHandScore = g.computerHandScore = g.humanHandBonus = g.computerHandBonus = 0;
    g.handWinner = winnerNone;
    g.idleSeconds = 0;
    g.remoteWait = RemoteWait::none;
    g.computerLayoutReceived = false;
    g.localKnockPending = false;
    g.localKnockPoints = 0;

    // Whichever side moves first, the turn chain begins here: the human path waits for input,
    // while computerTurn plays through to the human's turn.
    if (g.firstSide == sideHuman) {
        humanToDraw(g);
        humanTurnStart(g, fx);
        yourTurn(g, fx);
    } else {
        computerTurn(g, fx);
    }
}

// ---------------------------------------------------------------- draw check

bool drawCheck(Game& g, Effects& fx) {
    // The hand is drawn once cardsDealt reaches drawLimit. When this returns true, callers must
    // stop, because the caption is already newHand and the buttons are enabled.
    if (g.cardsDealt < g.drawLimit) return false;
    showWarning(g, fx, warning::handDrawn);
    setPhase(g, HandPhase::drawn);
    // The turn the hand ended in is over: no "Waiting for ..." stays up.
    if (g.networkGame) emitText(fx, EffectKind::statusHide, "");
    emit(fx, EffectKind::hint, hint::hidden);
    setCaption(g, fx, MainCaption::newHand);
    setMainButtons(g, fx, true);
    emitState(g, fx);
    return true;
}

// ---------------------------------------------------------------- computer

const SideMoves& computerMoves(const Game& g) {
    // A side set in g.computerMoves takes precedence; otherwise the built-in player moves.
    return g.computerMoves ? *g.computerMoves : builtinComputerPlayer();
}

void computerKnockLayout(Game& g, Effects& fx) {
    // The knocker's layout gets nullptr, so it has no melds to lay off on.
    g.computerLayout = layoutComputerHand(g, nullptr);
    knockLayoutsShow(g, fx);
}

void knockLayoutsShow(Game& g, Effects& fx) {
    // The order matters: computerLayout must be set first, because the human's layout is computed
    // against it so that the human's layoffs land on the computer's melds.
    g.computerDeadwood = g.computerLayout.deadwood;
    emit(fx, EffectKind::computerFanCloses);
    showLayout(fx, g.computerLayout, sideComputer);
    g.humanLayout = layoutHumanHand(g, &g.computerLayout);
    g.humanDeadwood = g.humanLayout.deadwood;
    showLayout(fx, g.humanLayout, sideHuman);
    layoutWindowOpen(g, fx);
}

void computerTurn(Game& g, Effects& fx) {
    // In a network game the other side's state is only marked as waiting for a pickup. remoteWait
    // tells the incoming inputs what is expected next.
    if (g.networkGame) {
        // The remote player moves; its choices arrive as inputs.
        setMainButtons(g, fx, false);
        setPhase(g, HandPhase::computerTurn);
        g.lastTakenCard = 0;
        g.remoteWait = RemoteWait::pickup;
        showStatus(g, fx, status::waitingPickup);
        emitState(g, fx);
        return;
    }
    const SideMoves& moves = computerMoves(g);
    setMainButtons(g, fx, false);
    setPhase(g, HandPhase::computerTurn);
    g.lastTakenCard = 0;
    emitState(g, fx);

    bool take = false;
    // When both sides have passed the upcard, the result of takeDiscard is dropped, so take stays
    // false and the computer draws from the stock.
    if (g.upcardPhase && g.humanPassed && g.computerPassed) {
        // Both passed the upcard: the computer must draw from the stock. It
        // still weighs the card, which keeps its collecting mode current.
        if (g.discardCount > 0) moves.takeDiscard(g);
        endUpcardPhase(g);
    } else if (g.discardCount > 0) {
        take = moves.takeDiscard(g);
    }
    // The computer passes the upcard when it is first to decide, or when the human has already
    // passed. Control then returns to the human, whose upcard decision is still open.
    if (!take && g.upcardPhase && (g.humanPassed || g.firstSide == sideComputer)) {
        setCaption(g, fx, MainCaption::pass);
        g.computerPassed = true;
        g.computerPassedFirst = g.firstSide == sideComputer;
        emit(fx, EffectKind::remark, remark::pass);
        showHint(g, fx, hint::discardOrPass);
        humanToDraw(g);
        mainButtonsFollowHand(g, fx);
        emitState(g, fx);
        return;
    }

    if (take) {
        if (g.upcardPhase) {
            emit(fx, EffectKind::remark, remark::take);
            setCaption(g, fx, MainCaption::knock);
            g.mustDecideUpcard = false;
            setMainButtons(g, fx, false);
        }
        const int card = popDiscard(g);
        // The taken card goes into the eleventh slot, handSlots. noThrowBack records the card so
        // it can be kept from being thrown straight back.
        g.computerHand[handSlots] = card;
        g.lastTakenCard = card;
        g.noThrowBack = card;
        g.computerCardCount = 11;
        emitMove(fx, card, Place::discard, Place::computerHand, handSlots, true);
        addEffect(fx, EffectKind::discardTop).card = g.discardTop;
    } else {
        // A stock draw ends any passing, so the pass flags are cleared.
        const int card = drawStock(g, fx);
        g.computerHand[handSlots] = card;
        g.computerCardCount = 11;
        clearPassFlags(g);
        emitMove(fx, card, Place::stock, Place::computerHand, handSlots, false);
        emitStockCaption(g, fx);
    }
    endUpcardPhase(g);

    // The discard: the eleventh card moves into the thrown card's slot.
    int slot = moves.discardSlot(g);
    // An out-of-range or empty slot from discardSlot makes the computer throw the eleventh card.
    // Otherwise the eleventh card fills the gap; for example, throwing slot 4 moves slot 11's card
    // into slot 4 and leaves slot 11 empty.
    if (slot < 1 || slot > handSlots || g.computerHand[slot] == 0) slot = handSlots;
    const int thrown = g.computerHand[slot];
    g.computerHand[slot] = g.computerHand[handSlots];
    g.computerHand[handSlots] = 0;
    g.computerCardCount = 10;
    pushDiscard(g, fx, thrown);
    emitStockCaption(g, fx);

    if (moves.knock(g)) {
        g.computerKnocks = true;
        // The knock's deadwood comes from the same layout used at scoring. A deadwood of 0 is
        // announced as gin rather than a knock.
        g.computerDeadwood = layoutComputerHand(g, nullptr).deadwood;
        emit(fx, EffectKind::remark, g.computerDeadwood == 0 ? remark::gin : remark::knock);
    }
    // The pause shrinks as the game speed rises. For example, speed 15 gives a pause of 5, and
    // speed 20 or above gives none.
    const int pause = 20 - g.gameSpeed;
    if (pause > 0) emit(fx, EffectKind::pause, pause);
    emit(fx, EffectKind::computerFanCloses);
    emitMove(fx, thrown, Place::computerHand, Place::discard, slot, true);
    g.computerHandSorted = g.computerHand;
    sortHand(g.computerHandSorted);
    // If the caption is still pass, the upcard decision is open, so the hint asks to take the
    // discard or pass.
    showHint(g, fx, g.caption == MainCaption::pass ? hint::discardOrPass : hint::drawCard);
    g.idleSeconds = 0;

    // The human's next turn is set before the branches, so it already holds when a knock or a
    // drawn hand ends the turn.
    humanToDraw(g);
    if (g.computerKnocks) {
        computerKnockLayout(g, fx);
        return;
    }
    if (drawCheck(g, fx)) return;
    mainButtonsFollowHand(g, fx);
    emitState(g, fx);
}

// ---------------------------------------------------------------- human

bool pilesIgnored(const Game& g) {
    // While anything is pending or the other side is thinking, clicks on the piles have no effect.
    return g.pending != Pending::none || g.computerThinking;
}

void humanDiscard(Game& g, Effects& fx, int card) {
    g.humanCardCount = 10;
    // The buttons are disabled only while the knock caption is up.
    if (g.caption == MainCaption::knock) setMainButtons(g, fx, false);
    setPhase(g, HandPhase::humanDraw);
    g.cardRaised = false;
    g.raisedCard = 0;
    // removeFromSortedHand returns the card's old slot, so the card is shown leaving from where it
    // sat.
    const int from = removeFromSortedHand(g.humanHand, card);
    pushDiscard(g, fx, card);
    emitMove(fx, card, Place::humanHolder, Place::discard, from, true);
    humanHandShow(g, fx, false);
    emitStockCaption(g, fx);
    g.idleSeconds = 0;
    if (g.networkGame) {
        // A knocking discard is announced with the layout.
        if (g.humanKnocks)
            announce(fx, Announce::knockNotice);
        else
            announce(fx, Announce::discard, card);
    }

    // A knocking discard skips the draw check: the hand ends in the layout window even at the draw
    // limit.
    if (!g.humanKnocks && drawCheck(g, fx)) return;
    if (g.humanKnocks) {
        emit(fx, EffectKind::hint, hint::hidden);
        // The knocker's layout gets nullptr, so it has no layoffs. The computer does not move
        // until a layout button is pressed.
        g.humanLayout = layoutHumanHand(g, nullptr);
        g.humanDeadwood = g.humanLayout.deadwood;
        showLayout(fx, g.humanLayout, sideHuman);
        layoutWindowOpen(g, fx);
        return;
    }
    // The pause before the computer's turn is 10 minus the game speed, emitted only when positive.
    const int pause = 10 - g.gameSpeed;
    if (pause > 0) emit(fx, EffectKind::pause, pause);
    computerTurn(g, fx);
}

}  // namespace flow

}  // namespace corvale::engine
