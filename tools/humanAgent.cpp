#include "humanAgent.h"

#include <algorithm>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/masterPlayer.h"
#include "engine/masterView.h"
#include "engine/meldFinder.h"

namespace corvale::sim {

using namespace corvale::engine;

HumanAgent::HumanAgent(AgentKind kind, Traits traits, std::uint64_t seed) : kind_(kind) {
    mirror_.computerTraits = traits;
    mirror_.rng.reseed(seed ^ 0x9e3779b97f4a7c15ULL);
    mirror_.reseedEachHand = false;
}

void HumanAgent::observe(const Game& game, const Effects& fx) {
    for (const Effect& e : fx) {
        if (e.kind == EffectKind::tableClear) {
            computerPickupCount_ = 0;
            computerPickups_.fill(0);
            mirror_.collecting = false;
            mirror_.noThrowBack = 0;
            mirror_.lastTakenCard = 0;
        } else if (e.kind == EffectKind::move && e.from == Place::discard &&
                   e.to == Place::computerHand) {
            if (computerPickupCount_ < maxPickups)
                computerPickups_[++computerPickupCount_] = e.card;
        } else if (e.kind == EffectKind::move && e.to == Place::humanHolder &&
                   (e.from == Place::stock || e.from == Place::discard)) {
            drawnCard_ = e.card;
            takenCard_ = e.from == Place::discard ? e.card : 0;
        } else if (e.kind == EffectKind::score) {
            mirror_.handsPlayed = game.handsPlayed;
        }
    }
}

void HumanAgent::send(Game& game, Effects fx, const Out& out) {
    observe(game, fx);
    if (out) out(fx);
}

// The computer player reads the computer's side of the state; give it the
// human's cards and the computer's pickups instead.
void HumanAgent::syncMirror(const Game& g, int drawnCard) {
    Game& m = mirror_;
    m.computerHand.fill(0);
    int slot = 1;
    for (int s = 1; s <= handSlots; ++s)
        if (g.humanHand[s] && g.humanHand[s] != drawnCard && slot <= 10)
            m.computerHand[slot++] = g.humanHand[s];
    if (drawnCard) m.computerHand[handSlots] = drawnCard;
    m.computerCardCount = drawnCard ? 11 : 10;
    m.discardPile = g.discardPile;
    m.discardCount = g.discardCount;
    m.discardTop = g.discardTop;
    m.cardsDealt = g.cardsDealt;
    m.turnCount = g.turnCount;
    m.knockValue = g.knockValue;
    m.upcardPhase = g.upcardPhase;
    m.humanKnocks = g.computerKnocks;
    m.handsPlayed = g.handsPlayed;
    m.humanPickups = computerPickups_;
    m.humanPickupCount = computerPickupCount_;
    m.options = g.options;
}

bool HumanAgent::decideTake(const Game& g) {
    if (g.discardTop == 0) return false;
    if (kind_ == AgentKind::simple)
        return simpleTakes({g.humanHand.data() + 1, handSlots}, g.discardTop);
    if (kind_ == AgentKind::master)
        return masterTakes(masterViewOfHuman(g), mirror_.computerTraits);
    syncMirror(g, 0);
    return decideTakeDiscard(mirror_).take;
}

void HumanAgent::drawPhase(Game& g, const Out& out) {
    drawnCard_ = 0;
    takenCard_ = 0;
    const bool bothPassed = g.humanPassed && g.computerPassed;
    if (g.upcardPhase && !bothPassed) {
        if (decideTake(g)) {
            send(g, discardClick(g), out);
        } else if (g.caption == MainCaption::pass && !g.humanPassed) {
            send(g, mainButtonClick(g), out);
        } else {
            send(g, stockClick(g), out);
        }
        return;
    }
    if (!g.upcardPhase && decideTake(g))
        send(g, discardClick(g), out);
    else
        send(g, stockClick(g), out);
}

void HumanAgent::layOutOwnMelds(Game& g, const std::array<int, 11>& hand, const Out& out) {
    const Arrangement best = bestArrangement(cardMask(hand));
    send(g, layoutButton(g, 1), out);
    for (int m = 0; m < best.meldCount; ++m) {
        if (m > 0) send(g, layoutButton(g, 1), out);
        for (int k = 0; k < best.meldSize[m]; ++k)
            send(g, holderCardClick(g, best.melds[m][k], MouseButton::left), out);
    }
    send(g, layoutButton(g, 0), out);
}

void HumanAgent::discardPhase(Game& g, const Out& out) {
    int thrown = 0;
    bool knock = false;
    std::array<int, 11> after{};
    if (kind_ == AgentKind::simple) {
        thrown = simpleDiscard({g.humanHand.data() + 1, handSlots}, takenCard_);
    } else if (kind_ == AgentKind::master) {
        MasterView v = masterViewOfHuman(g);
        v.justTaken = takenCard_;
        thrown = masterDiscard(v, mirror_.computerTraits);
    } else {
        syncMirror(g, drawnCard_);
        mirror_.lastTakenCard = takenCard_;
        mirror_.noThrowBack = takenCard_;
        thrown = chooseDiscard(mirror_).card;
    }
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
        v.hand &= ~(std::uint64_t{1} << (thrown - 1));
        v.top = thrown;
        ++v.discardsMade;
        knock = masterKnocks(v, mirror_.computerTraits);
    } else {
        // The player's hand without the thrown card, as the computer player sees it.
        Game& m = mirror_;
        m.computerHand.fill(0);
        for (int k = 0; k < n && k < 10; ++k) m.computerHand[k + 1] = after[k];
        m.computerCardCount = 10;
        knock = decideKnock(m);
    }
    // Knocking only pays when some layout lets it through.
    bool ownMelds = false;
    if (knock) {
        std::array<int, 12> slots{};
        for (int k = 0; k < n; ++k) slots[k + 1] = after[k];
        const int automatic = findMelds(slots, MeldOwner::human).deadwood;
        if (automatic > g.knockValue) {
            if (lowestDeadwood(cardMask(after)) <= g.knockValue)
                ownMelds = true;
            else
                knock = false;
        }
    }
    send(g, holderCardHover(g, thrown, true), out);
    send(g, holderCardClick(g, thrown, knock ? MouseButton::right : MouseButton::left), out);
    if (!knock || !g.knockLayoutOpen) return;
    ++knocks_;
    if (ownMelds)
        layOutOwnMelds(g, after, out);
    else
        send(g, layoutButton(g, 0), out);
}

void HumanAgent::act(Game& g, const Out& out) {
    if (g.pending != Pending::none) {
        send(g, warningAnswer(g, true), out);
        return;
    }
    if (g.knockLayoutOpen) {
        send(g, layoutButton(g, 0), out);
        return;
    }
    if (!g.handInProgress || g.handOver) {
        send(g, mainButtonClick(g), out);
        return;
    }
    if (g.humanCardCount >= 11)
        discardPhase(g, out);
    else
        drawPhase(g, out);
}

}  // namespace corvale::sim
