/*
 * Drives the human seat of a game session with the same clicks and button presses a person would
 * make, choosing each move from the game state. act() takes one step: it answers a pending
 * warning, closes an open layout window, presses the main button between hands, or runs the draw
 * or discard phase. Every session call returns effects that pass through send(), which records
 * what the agent needs, then hands them to the caller's callback and finally to effectsDone.
 */
#include "humanAgent.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/masterPlayer.h"
#include "engine/masterView.h"
#include "engine/meldFinder.h"

namespace corvale::sim {

using namespace corvale::engine;

HumanAgent::HumanAgent(AgentKind kind, Traits traits, std::uint64_t seed)
    : kind_(kind), traits_(traits), seat_(traits, seed) {}

// Collects the kind bits of every effect, read or not, but acts only on kinds in readKinds; kinds_
// is replaced rather than merged, so it reflects only this list.
void HumanAgent::observe(const Game& game, const Effects& fx) {
    // Most effects are of kinds the seat does not watch.
    std::uint64_t kinds = 0;
    for (const Effect& e : fx) {
        const std::uint64_t bit = effectKindBit(e.kind);
        kinds |= bit;
        if (!(bit & readKinds)) continue;
        if (e.kind == EffectKind::tableClear) {
            seat_.handStarted();
        } else if (e.kind == EffectKind::move && e.from == Place::discard &&
                   e.to == Place::computerHand) {
            seat_.computerTookDiscard(e.card);
        } else if (e.kind == EffectKind::move && e.to == Place::humanHolder &&
                   (e.from == Place::stock || e.from == Place::discard)) {
            drawnCard_ = e.card;
            takenCard_ = e.from == Place::discard ? e.card : 0;
        } else if (e.kind == EffectKind::score) {
            seat_.handScored(game.handsPlayed);
        }
    }
    kinds_ = kinds;
}

// The order matters: the agent's own bookkeeping is updated before the callback sees the list, and
// the list is moved into effectsDone last.
void HumanAgent::send(play::GameSession& session, Effects fx, const Out& out) {
    observe(session.game(), fx);
    if (out) out(fx);
    effectsDone(std::move(fx));
}

bool HumanAgent::decideTake(const Game& g) {
    // A discardTop of 0 means there is no card to take.
    if (g.discardTop == 0) return false;
    if (kind_ == AgentKind::simple)
        return simpleTakes({g.humanHand.data() + 1, handSlots}, g.discardTop);
    if (kind_ == AgentKind::master) return masterTakes(masterViewOfHuman(g), traits_);
    return seat_.takeDiscard(g);
}

void HumanAgent::drawPhase(play::GameSession& session, const Out& out) {
    const Game& g = session.game();
    // Cleared before the move so that observe() sets them from the draw this move produces.
    drawnCard_ = 0;
    takenCard_ = 0;
    const bool bothPassed = g.humanPassed && g.computerPassed;
    // Until both players have passed the upcard, the agent takes it, passes via the main button if
    // the caption offers a pass it has not made, or else draws from stock.
    if (g.upcardPhase && !bothPassed) {
        if (decideTake(g)) {
            send(session, session.discardClick(), out);
        } else if (g.caption == MainCaption::pass && !g.humanPassed) {
            send(session, session.mainButton(), out);
        } else {
            send(session, session.stockClick(), out);
        }
        return;
    }
    if (!g.upcardPhase && decideTake(g))
        send(session, session.discardClick(), out);
    else
        send(session, session.stockClick(), out);
}

// Presses layout button 1 before each meld of the best arrangement, clicks that meld's cards in
// order, and ends with button 0.
void HumanAgent::layOutOwnMelds(play::GameSession& session, const std::array<int, 11>& hand,
                                const Out& out) {
    const Arrangement best = bestArrangement(cardMask(hand));
    send(session, session.layoutButton(1), out);
    for (int m = 0; m < best.meldCount; ++m) {
        if (m > 0) send(session, session.layoutButton(1), out);
        for (int k = 0; k < best.meldSize[m]; ++k)
            send(session, session.holderCardClick(best.melds[m][k], MouseButton::left), out);
    }
    send(session, session.layoutButton(0), out);
}

void HumanAgent::discardPhase(play::GameSession& session, const Out& out) {
    const Game& g = session.game();
    int thrown = 0;
    bool knock = false;
    std::array<int, 11> after{};
    if (kind_ == AgentKind::simple)
        thrown = simpleDiscard({g.humanHand.data() + 1, handSlots}, takenCard_);
    else if (kind_ == AgentKind::master) {
        MasterView v = masterViewOfHuman(g);
        v.justTaken = takenCard_;
        thrown = masterDiscard(v, traits_);
    } else
        thrown = seat_.discard(g, drawnCard_, takenCard_);
    // A choice that is not a card, or is not in the hand, falls back to the card in slot 1.
    if (!isCard(thrown) ||
        std::find(g.humanHand.begin() + 1, g.humanHand.end(), thrown) == g.humanHand.end())
        thrown = g.humanHand[1];
    int n = 0;
    for (int s = 1; s <= handSlots; ++s)
        if (g.humanHand[s] && g.humanHand[s] != thrown) after[n++] = g.humanHand[s];
    if (kind_ == AgentKind::simple) {
        knock = simpleKnocks(after, g.knockValue);
    } else if (kind_ == AgentKind::master) {
        MasterView v = masterViewOfHuman(g);
        // Card c occupies bit c - 1 of the mask, so this removes the thrown card from the view
        // before it becomes the pile top.
        v.hand &= ~(std::uint64_t{1} << (thrown - 1));
        v.top = thrown;
        ++v.discardsMade;
        knock = masterKnocks(v, traits_);
    } else {
        // The player's hand without the thrown card, as the computer player sees it.
        knock = seat_.knock(after, n);
    }
    // Knocking only pays when some layout lets it through.
    bool ownMelds = false;
    if (knock) {
        std::array<int, 12> slots{};
        for (int k = 0; k < n; ++k) slots[k + 1] = after[k];
        // Example: with a knock value of 10, automatic melding leaving 14 and the best arrangement
        // leaving 8, the knock stands and the agent lays out its own melds; if the best left 12,
        // the knock is dropped.
        const int automatic = findMeldsShared(slots, MeldOwner::human).deadwood;
        if (automatic > g.knockValue) {
            if (lowestDeadwood(cardMask(after)) <= g.knockValue)
                ownMelds = true;
            else
                knock = false;
        }
    }
    send(session, session.holderCardHover(thrown, true), out);
    send(session, session.holderCardClick(thrown, knock ? MouseButton::right : MouseButton::left),
         out);
    // knocks_ counts only those knocks that opened the layout window.
    if (!knock || !g.knockLayoutOpen) return;
    ++knocks_;
    if (ownMelds)
        layOutOwnMelds(session, after, out);
    else
        send(session, session.layoutButton(0), out);
}

void HumanAgent::act(play::GameSession& session, const Out& out) {
    const Game& g = session.game();
    if (g.pending != Pending::none) {
        send(session, session.warningAnswer(true), out);
        return;
    }
    if (g.knockLayoutOpen) {
        send(session, session.layoutButton(0), out);
        return;
    }
    if (!g.handInProgress || g.handOver) {
        send(session, session.mainButton(), out);
        return;
    }
    if (g.humanCardCount >= 11)
        discardPhase(session, out);
    else
        drawPhase(session, out);
}

}  // namespace corvale::sim
