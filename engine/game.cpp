/*
 * The table's inputs: each function takes the Game, checks whether the click or timer tick applies
 * in the current state, changes the state in place and returns the effects for the table to play,
 * in order. Ignored inputs return an empty list from effectsList; refused ones return a warning
 * through showWarning. Shared steps such as setPhase, drawStock, popDiscard, addToSortedHand and
 * announce come from the flow namespace. A question that needs an answer sets g.pending, and
 * warningAnswer finishes it later. While g.pending is set, the main button, holder clicks, hovers
 * and End return empty lists.
 */
#include "engine/game.h"

#include <algorithm>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/gameFlow.h"
#include "engine/handLayout.h"
#include "engine/messages.h"
#include "engine/scoring.h"

namespace corvale::engine {

using namespace flow;

// ==================================================================== inputs

const char* captionText(MainCaption caption) {
    switch (caption) {
        case MainCaption::start:
            return "Start";
        case MainCaption::pass:
            return "Pass";
        case MainCaption::knock:
            return "Knock";
        case MainCaption::newHand:
            return "New Hand";
    }
    // A value outside the enum falls through the switch and gets an empty caption.
    return "";
}

const char* handPhaseName(HandPhase phase) {
    switch (phase) {
        case HandPhase::idle:
            return "idle";
        case HandPhase::upcard:
            return "upcard";
        case HandPhase::humanDraw:
            return "humanDraw";
        case HandPhase::humanDiscard:
            return "humanDiscard";
        case HandPhase::computerTurn:
            return "computerTurn";
        case HandPhase::knockLayout:
            return "knockLayout";
        case HandPhase::drawn:
            return "drawn";
        case HandPhase::handOver:
            return "handOver";
    }
    return "";
}

const char* handStateName(const Game& g) {
    return handPhaseName(g.phase);
}

int wizardHint(const Game& g, int p) {
    // Hidden overrides every other rule. When both sides passed, the last rewrite wins over the
    // computer-passed one, whatever p was.
    if (g.humanKnocks || g.computerKnocks || g.networkGame) return hint::hidden;
    if (p == hint::drawCard && g.computerPassed) p = hint::discardOrPass;
    if (g.humanPassed && g.computerPassed) p = hint::takeStock;
    return p;
}

GameTypeCaption gameTypeCaption(int gameType, int upcardRank) {
    // Any other game type gives "Standard Gin"/"Stan" whatever the rank. Upcard rank 7 gives
    // "(7)"; rank 12 is clamped to "(10)"; an ace gives "(gin)" under oklahomaAceGin but "(1)"
    // under oklahomaAceOne.
    if (gameType != oklahomaAceGin && gameType != oklahomaAceOne) return {"Standard Gin", "Stan"};
    const std::string shortText = upcardRank == 1 && gameType == oklahomaAceGin
                                      ? "(gin)"
                                      : "(" + std::to_string(std::min(upcardRank, 10)) + ")";
    return {"Oklahoma " + shortText, shortText};
}

Effects mainButtonClick(Game& g) {
    Effects fx = effectsList(48);
    if (g.pending != Pending::none || g.computerThinking || !g.mainButtonsEnabled) return fx;
    // The idle count restarts even when the caption's own check below then ignores the click.
    g.idleSeconds = 0;
    switch (g.caption) {
        case MainCaption::start:
        case MainCaption::newHand:
            // Dealing is allowed only between hands or once the current hand is drawn or scored.
            if (g.handInProgress && !g.handOver) return fx;
            startHand(g, fx);
            break;
        case MainCaption::pass:
            // Passing twice would skip the stock draw the rules demand.
            if (!g.upcardPhase || g.humanPassed) return fx;
            // Passing hides the hint, disables the buttons and switches the caption to Knock. The
            // computer then takes its whole turn inside this same list.
            emit(fx, EffectKind::hint, hint::hidden);
            setMainButtons(g, fx, false);
            g.humanPassed = true;
            g.mustDecideUpcard = false;
            setCaption(g, fx, MainCaption::knock);
            if (g.networkGame) announce(fx, Announce::pass);
            computerTurn(g, fx);
            break;
        case MainCaption::knock:
            if (!g.handInProgress || g.handOver || g.knockLayoutOpen || g.humanKnocks) return fx;
            // The knock is not made here: OK in warningAnswer sets humanKnocks, and the next
            // discard then knocks.
            g.pending = Pending::knockConfirm;
            showWarning(g, fx, warning::selectDiscard);
            break;
    }
    return fx;
}

Effects stockClick(Game& g) {
    Effects fx = effectsList(16);
    if (pilesIgnored(g)) return fx;
    if (!g.handInProgress) {
        // Between hands the stock acts as the main button, but only under Start or New Hand.
        if (g.caption == MainCaption::start || g.caption == MainCaption::newHand)
            return mainButtonClick(g);
        return fx;
    }
    if (g.knockLayoutOpen) {
        showWarning(g, fx, warning::selectMeldCards);
        return fx;
    }
    // Once both sides passed, the upcard phase ends here, which frees the stock draw.
    if (g.upcardPhase && g.humanPassed && g.computerPassed) endUpcardPhase(g);
    if (g.computerPassedFirst) g.mustDecideUpcard = true;
    if (g.mustDecideUpcard) {
        showWarning(g, fx, warning::passOrTake);
        return fx;
    }
    if (g.handOver) {
        showWarning(g, fx, warning::handComplete);
        return fx;
    }
    clearPassFlags(g);
    showHint(g, fx, hint::discardOrKnock);
    setCaption(g, fx, MainCaption::knock);
    // Eleven cards means a card was already drawn. The count is set to 11 before drawing, so a
    // repeated click gets discardNeeded.
    if (g.humanCardCount >= 11) {
        showWarning(g, fx, warning::discardNeeded);
        return fx;
    }
    ++g.turnCount;
    g.humanCardCount = 11;
    const int card = drawStock(g, fx);
    // The slide's destination slot is the card's place in the sorted holder after insertion.
    emitMove(fx, card, Place::stock, Place::humanHolder, addToSortedHand(g.humanHand, card), false);
    humanHandShow(g, fx);
    endUpcardPhase(g);
    setPhase(g, HandPhase::humanDiscard);
    emitStockCaption(g, fx);
    if (g.networkGame) announce(fx, Announce::pickupStock);
    emitState(g, fx);
    return fx;
}

Effects discardClick(Game& g) {
    Effects fx = effectsList(16);
    if (pilesIgnored(g)) return fx;
    g.idleSeconds = 0;
    if (!g.handInProgress) return fx;
    if (g.knockLayoutOpen) {
        showWarning(g, fx, warning::selectMeldCards);
        return fx;
    }
    if (g.handOver) {
        showWarning(g, fx, warning::handComplete);
        return fx;
    }
    // If the human leads and the computer has not answered yet, an earlier human pass is
    // withdrawn, so the upcard can still be taken.
    if (g.firstSide == sideHuman && !g.computerPassed) g.humanPassed = false;
    if (g.humanPassed) {
        showWarning(g, fx, warning::takeStockAfterPass);
        return fx;
    }
    showHint(g, fx, hint::discardOrKnock);
    setCaption(g, fx, MainCaption::knock);
    g.mustDecideUpcard = false;
    if (g.humanCardCount >= 11) {
        showWarning(g, fx, warning::discardNeeded);
        return fx;
    }
    // An empty pile gives no card, but the hint and caption effects already in the list are still
    // played.
    if (g.discardCount == 0) return fx;
    g.humanCardCount = 11;
    ++g.turnCount;
    const int card = popDiscard(g);
    // Pickups are stored from index 1 up to maxPickups; any later pickups are not recorded.
    if (g.humanPickupCount < maxPickups) g.humanPickups[++g.humanPickupCount] = card;
    updateFacePickupRate(g);
    emitMove(fx, card, Place::discard, Place::humanHolder, addToSortedHand(g.humanHand, card),
             true);
    // The effect names the card now exposed, or 0 when the pile became empty.
    addEffect(fx, EffectKind::discardTop).card = g.discardTop;
    humanHandShow(g, fx);
    setPhase(g, HandPhase::humanDiscard);
    endUpcardPhase(g);
    if (g.networkGame) announce(fx, Announce::pickupDiscard);
    emitState(g, fx);
    return fx;
}

Effects holderCardHover(Game& g, int card, bool aboveLowerEdge) {
    Effects fx = effectsList(2);
    if (!g.humanMayDiscard || !aboveLowerEdge || g.knockLayoutOpen || g.pending != Pending::none)
        return fx;
    if (!inHand(g.humanHand, card) || (g.cardRaised && g.raisedCard == card)) return fx;
    // The previously raised card is dropped back (flag false) before the new one is raised.
    // Hovering the raised card again returns nothing.
    if (g.cardRaised && g.raisedCard) {
        addEffect(fx, EffectKind::cardRaised).card = g.raisedCard;
    }
    g.cardRaised = true;
    g.raisedCard = card;
    Effect& raise = addEffect(fx, EffectKind::cardRaised);
    raise.card = card;
    raise.flag = true;
    return fx;
}

Effects holderCardClick(Game& g, int card, MouseButton button) {
    Effects fx = effectsList(48);
    if (g.pending != Pending::none || g.computerThinking || !g.handInProgress) return fx;
    g.idleSeconds = 0;
    if (g.knockLayoutOpen) {
        // With the layout window open, clicks only add cards to own melds, and only while
        // manualMode is manualChoosing.
        if (g.manualMode == manualChoosing) manualMeldAdd(g, fx, card);
        return fx;
    }
    if (g.handOver) return fx;
    if (!g.humanMayDiscard) {
        showWarning(g, fx, warning::drawFirst);
        return fx;
    }
    // A discard needs the card to have been raised by a hover first.
    if (!g.cardRaised || !inHand(g.humanHand, card)) return fx;
    // A right click under an enabled Knock caption knocks with this discard without the
    // confirmation warning.
    if (button == MouseButton::right && g.caption == MainCaption::knock && g.mainButtonsEnabled)
        g.humanKnocks = true;
    humanDiscard(g, fx, card);
    return fx;
}

Effects endButtonClick(Game& g) {
    Effects fx = effectsList(1);
    if (g.pending != Pending::none) return fx;
    g.pending = Pending::endConfirm;
    // The question is sent as a decision warning with code 0; its answer arrives in warningAnswer
    // as endConfirm.
    emitText(fx, EffectKind::warning, endConfirmationText(messageNames(g).programTitle), 0, true);
    return fx;
}

Effects warningAnswer(Game& g, bool ok) {
    Effects fx = effectsList(2);
    const Pending pending = g.pending;
    // Pending is cleared first, so Cancel, or an answer when nothing is pending, only clears it.
    g.pending = Pending::none;
    switch (pending) {
        case Pending::none:
            break;
        case Pending::knockConfirm:
            if (ok) {
                g.humanKnocks = true;
                if (g.networkGame) announce(fx, Announce::knockNotice);
            }
            break;
        case Pending::endConfirm:
            if (ok) emit(fx, EffectKind::closeTable);
            break;
        case Pending::hollywoodSwitch:
            if (ok) {
                g.options = g.pendingOptions;
                newGameReset(g);
                emit(fx, EffectKind::newGame);
            }
            break;
    }
    return fx;
}

Effects idleSecond(Game& g) {
    Effects fx = effectsList(1);
    ++g.idleSeconds;
    // A limit of zero or less falls back to 60: the remark comes on the 60th tick and the count
    // restarts at 0.
    const int limit = g.idleLimit > 0 ? g.idleLimit : 60;
    if (g.idleSeconds == limit) {
        if (!g.networkGame) emit(fx, EffectKind::remark, remark::idle);
        g.idleSeconds = 0;
    }
    // With a limit above 3000 the count restarts at 3001 and never reaches that limit.
    if (g.idleSeconds > 3000) g.idleSeconds = 0;
    return fx;
}

void idleReset(Game& g) {
    g.idleSeconds = 0;
}

Effects optionsOpenRequest(Game& g) {
    Effects fx = effectsList(2);
    // A drawn hand stays in progress until the next deal.
    if (g.handInProgress) showWarning(g, fx, warning::optionsBetweenHands);
    return fx;
}

Effects gameOptionsSet(Game& g, const GameOptions& options) {
    // Refused while a hand is in progress, as the options panel is.
    if (g.handInProgress) return optionsOpenRequest(g);
    Effects fx = effectsList(2);
    const GameOptions wanted = gameOptionsSanitized(options);
    // Switching scoring after at least one hand waits for the answer, with the sanitized options
    // held in pendingOptions. Before any hand, the switch applies at once.
    if (wanted.hollywoodScoring != g.options.hollywoodScoring && g.handsPlayed > 0) {
        g.pendingOptions = wanted;
        g.pending = Pending::hollywoodSwitch;
        showWarning(
            g, fx,
            wanted.hollywoodScoring ? warning::switchToHollywood : warning::switchToStandard);
        return fx;
    }
    g.options = wanted;
    return fx;
}

}  // namespace corvale::engine
