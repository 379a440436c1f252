/*
 * Lets the computer player's decision functions play the human's side through mirror_, a Game with
 * the sides swapped. handStarted, computerTookDiscard and handScored feed the mirror what the seat
 * observes. takeDiscard and discard first sync it from the real game: the human's cards go into
 * the computer's hand, and the real computer's pickups go where the player watches for them. knock
 * only replaces the mirror's hand.
 */
#include "engine/seatPlayer.h"

#include "engine/computerPlayer.h"

namespace corvale::engine {

SeatPlayer::SeatPlayer(Traits traits, std::uint64_t seed) {
    mirror_.computerTraits = traits;
    mirror_.rng.reseed(seed ^ 0x9e3779b97f4a7c15ULL);
    mirror_.reseedEachHand = false;
}

void SeatPlayer::handStarted() {
    computerPickupCount_ = 0;
    computerPickups_.fill(0);
    mirror_.collecting = false;
    mirror_.noThrowBack = 0;
    mirror_.lastTakenCard = 0;
}

void SeatPlayer::computerTookDiscard(int card) {
    // Pickups fill slots 1..maxPickups (the pre-increment leaves slot 0 unused); any later ones
    // are dropped.
    if (computerPickupCount_ < maxPickups) computerPickups_[++computerPickupCount_] = card;
}

void SeatPlayer::handScored(int handsPlayed) {
    mirror_.handsPlayed = handsPlayed;
}

void SeatPlayer::sync(const Game& g, int drawnCard) {
    Game& m = mirror_;
    m.computerHand.fill(0);
    int slot = 1;
    // The drawn card is kept out of the first ten slots and put in the last one, so the mirror's
    // hand always ends with it.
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
    // The real computer's knocks become the mirror's human knocks, which completes the swap.
    m.humanKnocks = g.computerKnocks;
    m.handsPlayed = g.handsPlayed;
    m.humanPickups = computerPickups_;
    m.humanPickupCount = computerPickupCount_;
    m.options = g.options;
}

bool SeatPlayer::takeDiscard(const Game& g) {
    sync(g, 0);
    return decideTakeDiscard(mirror_).take;
}

int SeatPlayer::discard(const Game& g, int drawnCard, int takenCard) {
    sync(g, drawnCard);
    mirror_.lastTakenCard = takenCard;
    // Both fields get the pile card, or 0 when the card came from the stock.
    mirror_.noThrowBack = takenCard;
    return chooseDiscard(mirror_).card;
}

bool SeatPlayer::knock(const std::array<int, 11>& after, int count) {
    mirror_.computerHand.fill(0);
    // knock does not sync, so the rest of the mirror is whatever the last takeDiscard or discard
    // call left; after is 0-based, the hand 1-based.
    for (int k = 0; k < count && k < 10; ++k) mirror_.computerHand[k + 1] = after[k];
    mirror_.computerCardCount = 10;
    return decideKnock(mirror_);
}

}  // namespace corvale::engine
