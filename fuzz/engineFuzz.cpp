// The engine driven by random table inputs and, in network games, random
// moves of the remote player (a stranger: its deck, cards and layouts may be
// anything). After every input every card is in exactly one place and the
// hand scores add up.
//
// Input: byte 0 picks the rules and whether the computer side is remote,
// bytes 1-4 seed the generator, then each byte is one input (its low bits
// pick what, the next byte often gives a card or a button).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/game.h"
#include "tools/cardInvariant.h"

using namespace corvale::engine;

namespace {

struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    int next() { return at < size ? data[at++] : 0; }
};

[[noreturn]] void broken(const std::string& what, size_t at) {
    std::fprintf(stderr, "engine invariant broken at input byte %zu: %s\n", at, what.c_str());
    std::abort();
}

DeckCards deckFrom(Bytes& in) {
    DeckCards deck{};
    const int kind = in.next();
    if (kind % 8 == 0) {  // anything at all
        for (int k = 1; k <= 52; ++k) deck[k] = in.next() % 60 - 3;
        return deck;
    }
    for (int k = 1; k <= 52; ++k) deck[k] = k;
    for (int k = 52; k > 1; --k) std::swap(deck[k], deck[1 + in.next() % k]);
    return deck;
}

HandLayout layoutFrom(Bytes& in, const Game& g) {
    HandLayout layout;
    layout.meldCount = in.next() % 4;
    for (int m = 0; m < layout.meldCount; ++m) {
        layout.meldSize[m] = in.next() % 6;
        for (int k = 0; k < layout.meldSize[m]; ++k) {
            const int pick = in.next();
            // Mostly the peer's own cards, sometimes any number.
            layout.melds[m][k] = pick % 4 ? g.computerHand[1 + pick % handSlots] : pick % 56;
        }
    }
    layout.deadwoodCount = in.next() % 11;
    for (int k = 0; k < layout.deadwoodCount; ++k) {
        const int pick = in.next();
        layout.deadwoodCards[k] = pick % 4 ? g.computerHand[1 + pick % handSlots] : pick % 56;
    }
    return layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    Bytes in{data, size};
    const int setup = in.next();
    Game g;
    g.reseedEachHand = false;
    g.firstHandOfTable = false;
    g.networkGame = (setup & 1) != 0;
    GameOptions rules;
    rules.gameType = 1 + (setup >> 1) % 3;
    rules.hollywoodScoring = (setup & 8) != 0;
    rules.spadeDoubles = (setup & 16) != 0;
    rules.doubleOnSkunk = (setup & 32) != 0;
    rules.doubleThirdGame = (setup & 64) != 0;
    rules.winnerDeals = (setup & 128) != 0;
    g.options = gameOptionsSanitized(rules);
    unsigned seed = 0;
    for (int i = 0; i < 4; ++i) seed = seed << 8 | static_cast<unsigned>(in.next());
    g.rng.reseed(seed);

    while (!in.empty()) {
        const size_t at = in.at;
        const int op = in.next();
        const int card = 1 + in.next() % 52;
        const int held = g.humanHand[1 + card % handSlots];
        switch (op % 20) {
            case 0:
            case 1:
                mainButtonClick(g);
                break;
            case 2:
                stockClick(g);
                break;
            case 3:
                discardClick(g);
                break;
            case 4:
            case 5:
                holderCardHover(g, held ? held : card, (op & 32) != 0);
                holderCardClick(g, held ? held : card,
                                (op & 64) ? MouseButton::right : MouseButton::left);
                break;
            case 6:
                holderCardClick(g, card, MouseButton::left);
                break;
            case 7:
                layoutButton(g, card % 5);
                break;
            case 8:
                warningAnswer(g, (op & 32) != 0);
                break;
            case 9:
                idleSecond(g);
                break;
            case 10: {
                GameOptions o = g.options;
                o.hollywoodScoring = (op & 32) != 0;
                o.gameType = 1 + card % 3;
                gameOptionsSet(g, o);
                break;
            }
            case 11:
                // The shared shuffle, then (mostly) the dealer's deck that matches it.
                if (g.networkGame) {
                    const DeckCards d = deckFrom(in);
                    sharedDeckAgreed(g, d);
                    if (op & 32) remoteDeck(g, d);
                }
                break;
            case 12:
                if (g.networkGame) remotePass(g);
                break;
            case 13:
                if (g.networkGame) remotePickup(g, (op & 32) != 0);
                break;
            case 14: {
                // Mostly a card the peer holds.
                const int own = g.computerHand[1 + card % handSlots];
                if (g.networkGame) remoteDiscard(g, (op & 64) && own ? own : card, (op & 32) != 0);
                break;
            }
            case 15:
                if (g.networkGame) remoteLayout(g, layoutFrom(in, g));
                break;
            case 16:
                if (g.networkGame) remoteContinue(g);
                break;
            case 17:
                if (g.networkGame) remoteCancelKnock(g);
                break;
            default:
                if (!g.handInProgress || g.handOver) mainButtonClick(g);
                if (g.knockLayoutOpen) layoutButton(g, 0);
                break;
        }
        if (const std::string fault = corvale::tools::cardInvariantFault(g); !fault.empty())
            broken(fault, at);
        if (const std::string fault = corvale::tools::scoreArithmeticFault(g); !fault.empty())
            broken(fault, at);
    }
    return 0;
}
