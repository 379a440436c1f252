/*
 * Builds a fresh Game from a GameSetup by copying rules, traits, the move source, the names and
 * the scripted decks. The random source is reseeded only when the setup carries a seed.
 */
#include "engine/gameSetup.h"

namespace corvale::engine {

Game preparedGame(const GameSetup& setup) {
    Game g;
    g.options = setup.options;
    g.computerTraits = setup.computerTraits;
    g.computerMoves = setup.computerMoves;
    if (setup.seed) g.rng.reseed(*setup.seed);
    g.reseedEachHand = setup.reseedEachHand;
    g.firstHandOfTable = setup.firstHandOfTable;
    g.humanDeals = !setup.humanDealsFirst;  // every deal turns it over
    g.playerName = setup.playerName;
    g.opponentName = setup.opponentName;
    g.presetDecks = setup.presetDecks;
    return g;
}

}  // namespace corvale::engine
