// Emitters, hand and pile steps shared by the inputs.

#include "engine/gameFlow.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cardMasks.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/game.h"
#include "engine/handLayout.h"
#include "engine/messages.h"
#include "engine/scoring.h"
#include "engine/tableCodes.h"

namespace corvale::engine {

namespace flow {

// ---------------------------------------------------------------- emitters

// Effects are made in place at the end of the list: the simulator makes
// hundreds per hand.
void emit(Effects& fx, EffectKind kind, int code) {
    addEffect(fx, kind).code = code;
}

Effect& unmadeEffect() {
    thread_local Effect unmade;
    return unmade;
}

void emitText(Effects& fx, EffectKind kind, std::string text, int code, bool flag) {
    if (!effectMade(kind)) return;
    Effect& e = addEffect(fx, kind);
    e.code = code;
    e.flag = flag;
    e.text = std::move(text);
}

void emitText(Effects& fx, EffectKind kind, const char* text, int code, bool flag) {
    if (!effectMade(kind)) return;
    Effect& e = addEffect(fx, kind);
    e.code = code;
    e.flag = flag;
    e.text.append(text);  // the text is empty: the shortest way in
}

void emitFlag(Effects& fx, EffectKind kind, bool flag, int code) {
    Effect& e = addEffect(fx, kind);
    e.flag = flag;
    e.code = code;
}

void emitMove(Effects& fx, int card, Place from, Place to, int slot, bool faceUp) {
    Effect& e = addEffect(fx, EffectKind::move);
    e.card = card;
    e.from = from;
    e.to = to;
    e.slot = slot;
    e.faceUp = faceUp;
}

void emitState(Game& g, Effects& fx) {
    emitText(fx, EffectKind::state, handStateName(g));
}

void setPhase(Game& g, HandPhase phase) {
    g.phase = phase;
    g.handInProgress = phase != HandPhase::idle && phase != HandPhase::handOver;
    g.handOver = phase == HandPhase::drawn || phase == HandPhase::handOver;
    g.handDrawn = phase == HandPhase::drawn;
    g.knockLayoutOpen = phase == HandPhase::knockLayout;
    g.computerThinking = phase == HandPhase::computerTurn;
    g.humanMayDiscard = phase == HandPhase::humanDiscard;
}

void humanToDraw(Game& g) {
    setPhase(g, g.upcardPhase ? HandPhase::upcard : HandPhase::humanDraw);
}

void setCaption(Game& g, Effects& fx, MainCaption caption) {
    g.caption = caption;
    emitText(fx, EffectKind::caption, captionText(caption));
}

void setMainButtons(Game& g, Effects& fx, bool enabled) {
    g.mainButtonsEnabled = enabled;
    emitFlag(fx, EffectKind::mainButtons, enabled);
}

MessageNames messageNames(const Game& g) {
    MessageNames n;
    n.playerName = g.playerName;
    n.opponentName = g.opponentName;
    n.actionCaption = captionText(g.caption);
    return n;
}

void showWarning(Game&, Effects& fx, int code, const MessageNames& names) {
    const WarningInfo info = warningInfo(code);
    if (info.sound) emit(fx, EffectKind::sound, info.sound);
    emitText(fx, EffectKind::warning, warningText(code, names), code,
             info.kind == WarningKind::decision);
}

void showWarning(Game& g, Effects& fx, int code) {
    showWarning(g, fx, code, messageNames(g));
}

void showHint(Game& g, Effects& fx, int p) {
    if (g.humanKnocks || g.computerKnocks || g.networkGame) {
        emit(fx, EffectKind::hint, hint::hidden);
        return;
    }
    emit(fx, EffectKind::hint, wizardHint(g, p));
}

void announce(Effects& fx, Announce what, int card, bool knock, int points) {
    Effect& e = addEffect(fx, EffectKind::announce);
    e.code = static_cast<int>(what);
    e.card = card;
    e.flag = knock;
    e.group = points;
}

void showStatus(Game& g, Effects& fx, int code) {
    MessageNames names;
    names.opponentName = g.opponentName;
    names.playerName = g.playerName;
    names.actionCaption = captionText(g.caption);
    emitText(fx, EffectKind::status, statusText(code, names), code);
}

// Network game: the local player may act.
void yourTurn(Game& g, Effects& fx) {
    if (!g.networkGame) return;
    emit(fx, EffectKind::sound, sound::yourTurn);
    showStatus(g, fx, status::yourTurn);
}

void emitStockCaption(Game& g, Effects& fx) {
    emit(fx, EffectKind::stockCaption, deckSize - g.cardsDealt);
}

void clearPassFlags(Game& g) {
    g.humanPassed = false;
    g.computerPassed = false;
    g.computerPassedFirst = false;
}

void endUpcardPhase(Game& g) {
    g.upcardPhase = false;
    if (g.phase == HandPhase::upcard) setPhase(g, HandPhase::humanDraw);
    clearPassFlags(g);
    g.mustDecideUpcard = false;
}

// ---------------------------------------------------------------- hands

// Ascending card order with the empty slots last.
void sortHand(HandSlots& hand) {
    // Distinct cards and empty slots (every real hand) sort through a card
    // mask; anything else takes the insertion sort below.
    std::uint64_t mask = 0;
    unsigned bits = 0;  // every entry's bits: 64 and above (or below 0) is no card
    int held = 0;
    for (int s = 1; s <= handSlots; ++s) {
        const int card = hand[s];
        bits |= static_cast<unsigned>(card);
        mask |= std::uint64_t{1} << (card & 63);
        held += card != 0;
    }
    mask &= ~std::uint64_t{1};  // the empty slots' bit
    // Above 52 no card; a card held twice shows as fewer bits than entries.
    if (bits < 64 && (mask >> (deckSize + 1)) == 0 && cardmask::bitCount(mask) == held) {
        int s = 1;
        for (; mask; mask &= mask - 1) hand[s++] = std::countr_zero(mask);
        for (; s <= handSlots; ++s) hand[s] = 0;
        return;
    }
    for (int i = 2; i <= handSlots; ++i) {
        const int card = hand[i];
        const unsigned key = static_cast<unsigned>(card - 1);  // 0 sorts last
        int j = i - 1;
        while (j >= 1 && static_cast<unsigned>(hand[j] - 1) > key) {
            hand[j + 1] = hand[j];
            --j;
        }
        hand[j + 1] = card;
    }
}

bool inHand(const HandSlots& hand, int card) {
    return card != 0 && std::find(hand.begin() + 1, hand.end(), card) != hand.end();
}

bool placedInOwnMelds(const Game& g, int card) {
    if (g.manual.cardsPlaced == 0) return false;
    for (int m = 1; m <= 3; ++m)
        for (int k = 1; k <= g.manual.size[m]; ++k)
            if (g.manual.cards[m][k] == card) return true;
    return false;
}

// Value of the holder cards not placed in own melds.
int unplacedPoints(const Game& g) {
    int total = 0;
    for (int s = 1; s <= handSlots; ++s)
        if (g.humanHand[s] && !placedInOwnMelds(g, g.humanHand[s]))
            total += cardValue(g.humanHand[s]);
    return total;
}

int handPosition(const HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == card) return s;
    return 0;
}

// The main buttons follow the hand: enabled while the human holds a drawn
// card, otherwise disabled only under "Knock" or "Start".
void mainButtonsFollowHand(Game& g, Effects& fx) {
    const bool enabled = g.humanCardCount > 10 ||
                         (g.caption != MainCaption::knock && g.caption != MainCaption::start);
    setMainButtons(g, fx, enabled);
}

namespace {
// Card values by card number (0 for an empty slot).
constexpr const auto& cardValues = cardmask::valueOf;
}  // namespace

// Re-reads the human's hand: sorted, counted, the holder shown. While own
// melds are chosen the placed cards are not in the holder.
void humanHandRebuild(Game& g, Effects& fx, bool followButtons) {
    sortHand(g.humanHand);
    humanHandShow(g, fx, followButtons);
}

void humanHandShow(Game& g, Effects& fx, bool followButtons) {
    g.humanHandSorted = g.humanHand;
    Effect* shown =
        effectMade(EffectKind::holderCards) ? &addEffect(fx, EffectKind::holderCards) : nullptr;
    int held[handSlots];
    int count = 0, points = 0;
    if (g.manual.cardsPlaced == 0) {
        // Every card is held: each is written, only a card moves the count on.
        for (int s = 1; s <= handSlots; ++s) {
            const int card = g.humanHand[s];
            held[count] = card;
            count += card != 0;
            points += cardValues[static_cast<std::size_t>(card)];
        }
    } else {
        for (int s = 1; s <= handSlots; ++s) {
            const int card = g.humanHand[s];
            if (!card || placedInOwnMelds(g, card)) continue;
            held[count++] = card;
            points += cardValues[static_cast<std::size_t>(card)];
        }
    }
    g.humanCardsHeld = count;
    g.humanHandPoints = points;
    if (shown) shown->cards.assign(held, held + count);
    if (followButtons) mainButtonsFollowHand(g, fx);
}

void removeFromHand(HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == card) hand[s] = 0;
}

void addToHand(HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == 0) {
            hand[s] = card;
            return;
        }
}

namespace {
// The order sortHand makes: ascending cards, the empty slots last.
unsigned sortKey(int card) {
    return static_cast<unsigned>(card - 1);
}

// Each card before a larger one, the empty slots last (no card twice).
bool handInOrder(const HandSlots& hand) {
    int s = 1;
    while (s < handSlots && hand[s + 1] != 0 && sortKey(hand[s]) < sortKey(hand[s + 1])) ++s;
    // The cards end at s: only empty slots may follow.
    while (s < handSlots && hand[s + 1] == 0) ++s;
    return s == handSlots;
}
}  // namespace

int addToSortedHand(HandSlots& hand, int card) {
    // A hand in order with room (every hand of a game) takes the card at its place.
    if (hand[handSlots] == 0 && isCard(card) && handInOrder(hand)) {
        int s = handSlots;
        for (; s > 1 && sortKey(hand[s - 1]) > sortKey(card); --s) hand[s] = hand[s - 1];
        hand[s] = card;
        return s;
    }
    addToHand(hand, card);
    sortHand(hand);
    return handPosition(hand, card);
}

int removeFromSortedHand(HandSlots& hand, int card) {
    const int from = handPosition(hand, card);
    if (from && handInOrder(hand)) {
        for (int s = from; s < handSlots; ++s) hand[s] = hand[s + 1];
        hand[handSlots] = 0;
        return from;
    }
    removeFromHand(hand, card);
    sortHand(hand);
    return from;
}

// ---------------------------------------------------------------- piles

void pushDiscard(Game& g, Effects& fx, int card) {
    if (g.discardCount < discardPileSize) ++g.discardCount;
    g.discardPile[g.discardCount] = card;
    g.discardTop = card;
    if (g.discardsMade < discardPileSize) ++g.discardsMade;
    g.discardHistory[g.discardsMade] = card;
    const int step = discardPictureStepAfter(g.discardsMade);
    if (step != g.discardPictureStep) {
        g.discardPictureStep = step;
        emit(fx, EffectKind::discardPictures, step);
    }
}

int popDiscard(Game& g) {
    if (g.discardCount == 0) return 0;
    const int card = g.discardPile[g.discardCount];
    g.discardPile[g.discardCount] = 0;
    --g.discardCount;
    g.discardTop = g.discardCount > 0 ? g.discardPile[g.discardCount] : 0;
    return card;
}

int drawStock(Game& g, Effects& fx) {
    // The draw rule ends a hand long before; never read past the deck.
    if (g.cardsDealt >= deckSize) return 0;
    ++g.cardsDealt;
    ++g.stockDraws;
    const int picture = stockPictureAfter(g.stockDraws);
    if (picture != g.stockPicture) {
        g.stockPicture = picture;
        emit(fx, EffectKind::stockPictures, picture);
    }
    return g.deck[g.cardsDealt];
}

// ---------------------------------------------------------------- layouts

void showLayout(Effects& fx, const HandLayout& l, int side) {
    for (int m = 0; m < l.meldCount; ++m)
        for (int k = 0; k < l.meldSize[m]; ++k) {
            Effect& e = addEffect(fx, EffectKind::layoutCard);
            e.side = side;
            e.card = l.melds[m][k];
            e.group = m + 1;
            e.mark = std::find(l.markedInMeld.begin(), l.markedInMeld.begin() + l.markedInMeldCount,
                               e.card) != l.markedInMeld.begin() + l.markedInMeldCount
                         ? markLaidOff
                         : markNone;
            e.flag = k == 0;
        }
    for (int k = 0; k < l.deadwoodCount; ++k) {
        Effect& e = addEffect(fx, EffectKind::layoutCard);
        e.side = side;
        e.card = l.deadwoodCards[k];
        e.group = groupDeadwood;
        e.mark = l.laidOff[k] ? markLaidOff : markNone;
        e.flag = k == 0;
    }
}

void layoutText(Effects& fx, LayoutElement element, std::string text, bool red) {
    emitText(fx, EffectKind::layoutText, std::move(text), static_cast<int>(element), red);
}

void layoutText(Effects& fx, LayoutElement element, const char* text, bool red) {
    emitText(fx, EffectKind::layoutText, text, static_cast<int>(element), red);
}

std::string deadwoodLine(int value) {
    return "Deadwood : " + std::to_string(value);
}

std::string handPointsLine(int points) {
    std::string text = "HandPoints: " + std::to_string(points);
    if (points <= 0) text += " Under Cut!";
    return text;
}

const char* firstChoiceText(const Game& g) {
    return g.computerKnocks ? "Confirm Layout" : "Knock with deadwood";
}

void clearOwnMelds(Game& g) {
    g.manual = ManualMelds{};
}

}  // namespace flow

}  // namespace corvale::engine
