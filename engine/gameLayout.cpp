// The layout confirmation window: opening, own melds, its buttons, closing.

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

void layoutWindowOpen(Game& g, Effects& fx) {
    // The window opens only after a discard (the human's knock or the
    // computer side's), so no discard is pending while it is open.
    setPhase(g, HandPhase::knockLayout);
    // The raised-card state is saved here and restored by layoutWindowClose.
    g.savedCardRaised = g.cardRaised;
    setMainButtons(g, fx, false);
    emitFlag(fx, EffectKind::tableButtons, false);
    emit(fx, EffectKind::sound, sound::layoutOpens);
    emitFlag(fx, EffectKind::layoutWindowOpen, g.computerKnocks);
    clearOwnMelds(g);
    g.manualMode = manualAutomatic;
    layoutText(fx, LayoutElement::button0, "OK");
    layoutText(fx, LayoutElement::button1, "Manual Melds");
    layoutText(fx, LayoutElement::button2, "Cancel");
    layoutText(fx, LayoutElement::button3, "Reset");
    // Reset (button 3) shows only once manual melds start. Cancel (button 2) shows only for the
    // human's own knock.
    emitFlag(fx, EffectKind::layoutButtonVisible, false, 3);
    emitFlag(fx, EffectKind::layoutButtonVisible, !g.computerKnocks, 2);
    layoutText(
        fx, LayoutElement::line0,
        "Knock Value: " + (g.knockValue == 0 ? std::string("Gin") : std::to_string(g.knockValue)));
    layoutText(fx, LayoutElement::label0, firstChoiceText(g));
    layoutText(fx, LayoutElement::label1, "Choose your own melds");
    layoutText(fx, LayoutElement::label2, g.computerKnocks ? "" : "Exit without knocking");
    layoutText(fx, LayoutElement::warning, "");
    if (g.computerKnocks) {
        // The hand points are the human's deadwood less the computer's. For example, 14 against 6
        // gives 8.
        g.layoutHandPoints = g.humanDeadwood - g.computerDeadwood;
        layoutText(fx, LayoutElement::line1, handPointsLine(g.layoutHandPoints));
    } else if (g.humanDeadwood == 0) {
        layoutText(fx, LayoutElement::line1, "---- Gin ----");
    } else {
        layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanDeadwood));
    }
    emitState(g, fx);
}

void layoutWindowClose(Game& g, Effects& fx, bool hideWindow) {
    g.manualMode = manualAutomatic;
    g.humanKnocks = false;
    // The window closes to humanDraw. Callers that end the hand or hand the turn on set their own
    // phase afterwards.
    setPhase(g, HandPhase::humanDraw);  // the callers move on from here
    g.cardRaised = g.savedCardRaised;
    g.humanHandPoints = 0;
    // hideWindow is false when the caller has already emitted the close.
    if (hideWindow) emit(fx, EffectKind::layoutWindowClose);
    setMainButtons(g, fx, true);
    // In a network game, callers decide when the table's buttons come back.
    if (!g.networkGame) emitFlag(fx, EffectKind::tableButtons, true);
}

void manualMeldAdd(Game& g, Effects& fx, int card) {
    // Cards not in the hand, or already placed in a meld, are ignored silently.
    if (!inHand(g.humanHand, card) || placedInOwnMelds(g, card)) return;
    const int m = g.manual.workingMeld;
    if (m < 1 || m > 3) {
        emit(fx, EffectKind::sound, sound::error);
        layoutText(fx, LayoutElement::label1, "3 Melds already chosen");
        return;
    }
    auto& meld = g.manual.cards[m];
    const int size = g.manual.size[m];
    bool valid = true;
    // A card fits if, for every card already in the meld, it either has the same rank or shares
    // the suit. At least one card of the same suit must be one rank away. With 5♥ 6♥ in the meld,
    // 7♥ fits, 9♥ fails the adjacency test, and 5♣ fails against 6♥.
    if (size >= 1) {
        bool sameSuit = false;
        bool adjacent = false;
        for (int k = 1; k <= size; ++k) {
            const int y = meld[k];
            if (cardSuit(y) == cardSuit(card)) {
                sameSuit = true;
                if (std::abs(cardRank(y) - cardRank(card)) == 1) adjacent = true;
            } else if (cardRank(y) != cardRank(card)) {
                valid = false;
            }
        }
        if (sameSuit && !adjacent) valid = false;
    }
    if (!valid || size >= handSlots) {
        emit(fx, EffectKind::sound, sound::error);
        layoutText(fx, LayoutElement::label1, "Not a valid card for meld " + std::to_string(m));
        layoutText(fx, LayoutElement::warning,
                   size < 3 || m >= 3 ? "Select a different card" : "Press New Meld");
        return;
    }
    // Melds are 1-based. cardsPlaced doubles as the card's position in the meld row.
    meld[size + 1] = card;
    g.manual.size[m] = size + 1;
    ++g.manual.cardsPlaced;
    emitMove(fx, card, Place::humanHolder, Place::humanMeldRow, g.manual.cardsPlaced, true);
    humanHandRebuild(g, fx, false);
    // The deadwood line shows humanHandPoints as they stand after the rebuild.
    layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
    layoutText(fx, LayoutElement::warning, "");
}

void ownMeldsBack(Game& g, Effects& fx) {
    // Hiding the meld row, clearing the melds and rebuilding the hand returns every placed card to
    // the holder.
    addEffect(fx, EffectKind::layoutRowHide).side = sideHuman;
    clearOwnMelds(g);
    humanHandRebuild(g, fx, false);
}

}  // namespace flow

using namespace flow;

Effects layoutButton(Game& g, int index) {
    Effects fx = effectsList(48);
    // Button presses are ignored unless the window is open and nothing is pending.
    if (!g.knockLayoutOpen || g.pending != Pending::none) return fx;
    g.idleSeconds = 0;
    switch (index) {
        case 0: {
            // The deadwood to be scored: the cards left in the holder with own
            // melds, else the automatic layout's.
            const bool own = g.manualMode != manualAutomatic;
            if (g.humanKnocks) {
                const int deadwood = own ? unplacedPoints(g) : g.humanDeadwood;
                // A knock is refused when the deadwood exceeds the knock value, and the window
                // stays open. For example, with a knock value of 10, an unplaced total of 12
                // refuses the knock.
                if (deadwood > g.knockValue) {
                    emit(fx, EffectKind::sound, sound::error);
                    layoutText(fx, LayoutElement::label0,
                               "Sorry, deadwood exceeds knock value. Can't Knock.", true);
                    return fx;
                }
            }
            if (g.manualMode == manualChoosing) {
                const int m = g.manual.workingMeld;
                // A working meld of one or two cards is dropped, and its cards go back to the
                // hand. The working index steps back, though never below 1. The window stays open
                // in manualMeldRefused mode.
                if (m >= 1 && m <= 3 && (g.manual.size[m] == 1 || g.manual.size[m] == 2)) {
                    g.manual.cardsPlaced -= g.manual.size[m];
                    g.manual.cards[m].fill(0);
                    g.manual.size[m] = 0;
                    emit(fx, EffectKind::sound, sound::error);
                    layoutText(fx, LayoutElement::warning,
                               "Meld " + std::to_string(m) + " was invalid");
                    g.manual.workingMeld = std::max(1, m - 1);
                    humanHandRebuild(g, fx, false);
                    layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
                    g.manualMode = manualMeldRefused;
                    return fx;
                }
            }
            // Own melds are used only if more than one card was placed; otherwise the automatic
            // layout is scored.
            g.manualMode = own && g.manual.cardsPlaced > 1 ? manualOwnMelds : manualAutomatic;
            g.meldsChosen = 0;
            // Only melds with three or more cards count as chosen.
            for (int m = 1; m <= 3; ++m) g.meldsChosen += g.manual.size[m] >= 3 ? 1 : 0;
            emit(fx, EffectKind::layoutWindowClose);
            emit(fx, EffectKind::hint, hint::hidden);
            if (g.networkGame && g.humanKnocks) {
                // Our knock: the peer lays off and continues; then we score.
                humanLayoutForScore(g);
                g.localKnockPending = true;
                g.localKnockPoints = g.humanLayout.deadwood;
                announce(fx, Announce::discard, g.discardTop, true, g.localKnockPoints);
                emit(fx, EffectKind::pause, 5);
                announceLayout(fx, g.humanLayout);
                emit(fx, EffectKind::pause, 5);
                announce(fx, Announce::continueNotice, 0, false, g.localKnockPoints);
                emit(fx, EffectKind::pause, 5);
                setCaption(g, fx, MainCaption::newHand);
                showStatus(
                    g, fx,
                    g.localKnockPoints == 0 ? status::waitingConfirm : status::waitingLayoff);
                g.remoteWait = RemoteWait::continueNotice;
                // Setting computerThinking makes pilesIgnored true, so the human cannot touch the
                // piles while the peer acts.
                g.computerThinking = true;  // the peer lays off: its turn, not ours
                layoutWindowClose(g, fx, false);
                setMainButtons(g, fx, false);
                // The peer lays off and confirms: its turn, not ours.
                setPhase(g, HandPhase::computerTurn);
                g.cardRaised = false;
                emitState(g, fx);
                break;
            }
            // handScore ends the hand before the window state is reset below.
            handScore(g, fx);
            if (g.networkGame) {
                // "Waiting for ... to discard a card." is over with the hand.
                emitText(fx, EffectKind::statusHide, "");
                announceLayout(fx, g.humanLayout);
                announce(fx, Announce::continueNotice, 0, false, g.humanLayout.deadwood);
            }
            setCaption(g, fx, MainCaption::newHand);
            emit(fx, EffectKind::holderHide);
            layoutWindowClose(g, fx, false);
            // The hand is over: the table's own buttons work again.
            if (g.networkGame) emitFlag(fx, EffectKind::tableButtons, true);
            // The phase is set after layoutWindowClose, because that call leaves the phase at
            // humanDraw.
            setPhase(g, HandPhase::handOver);
            g.cardRaised = false;
            emitState(g, fx);
            break;
        }
        case 1: {
            // The first press switches to choosing. It shows Reset, relabels this button as New
            // Meld, clears any melds and starts at meld 1.
            if (g.manualMode == manualAutomatic) {
                emitFlag(fx, EffectKind::layoutButtonVisible, true, 3);
                g.manualMode = manualChoosing;
                layoutText(fx, LayoutElement::button1, "New Meld");
                ownMeldsBack(g, fx);
                g.manual.workingMeld = 1;
                layoutText(fx, LayoutElement::label0, firstChoiceText(g));
                layoutText(fx, LayoutElement::line1,
                           g.computerKnocks ? handPointsLine(g.layoutHandPoints)
                                            : deadwoodLine(g.humanHandPoints));
                layoutText(fx, LayoutElement::label1, "Working Meld#  1");
                layoutText(fx, LayoutElement::warning, "Select Meld Cards");
                break;
            }
            g.manualMode = manualChoosing;
            humanHandRebuild(g, fx, false);
            layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
            const int m = g.manual.workingMeld;
            // Later presses move to the next meld only when the working meld has at least three
            // cards. After meld 3, workingMeld becomes 4, which produces the "3 Melds already
            // chosen" message.
            if (m > 3) {
                layoutText(fx, LayoutElement::label1, "3 Melds already chosen");
            } else if (g.manual.size[m] > 2) {
                g.manual.workingMeld = m + 1;
                layoutText(fx, LayoutElement::label1, "Working Meld#  " + std::to_string(m + 1));
            } else {
                layoutText(fx, LayoutElement::label1, "Finish Meld " + std::to_string(m));
                layoutText(fx, LayoutElement::warning, "Incomplete Meld");
            }
            break;
        }
        case 2:
            // Cancel works only for the human's own knock; it does nothing when the computer
            // knocked.
            if (!g.humanKnocks || g.computerKnocks) return fx;
            addEffect(fx, EffectKind::layoutRowHide).side = sideHuman;
            clearOwnMelds(g);
            humanHandRebuild(g, fx, false);
            layoutWindowClose(g, fx);
            g.cardRaised = false;
            // A network peer is sent the discard and then the cancelled knock, so it treats the
            // discard as an ordinary one.
            if (g.networkGame) {
                // No knock after all: the table's own buttons work again.
                emitFlag(fx, EffectKind::tableButtons, true);
                announce(fx, Announce::discard, g.discardTop);
                announce(fx, Announce::cancelKnock);
            }
            // The discard now stands as an ordinary one, so the two-cards
            // rule applies to it like to any other.
            if (drawCheck(g, fx)) break;
            computerTurn(g, fx);
            break;
        case 3:
            // Reset does nothing until manual melds start. It returns the window to its opening
            // text, showing the automatic layout's deadwood.
            if (g.manualMode == manualAutomatic) return fx;
            ownMeldsBack(g, fx);
            layoutText(fx, LayoutElement::label0, firstChoiceText(g));
            layoutText(fx, LayoutElement::line1,
                       g.computerKnocks ? handPointsLine(g.layoutHandPoints)
                                        : deadwoodLine(g.humanDeadwood));
            layoutText(fx, LayoutElement::label1, "Choose your own melds");
            layoutText(fx, LayoutElement::label2, g.computerKnocks ? "" : "Exit without knocking");
            layoutText(fx, LayoutElement::warning, "");
            g.manual.workingMeld = 1;
            break;
        default:
            break;
    }
    return fx;
}

}  // namespace corvale::engine
