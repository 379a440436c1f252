#pragma once

// The masters' player: strong gin from what a player at the table may know
// (MasterView). It values a hand by its lowest deadwood less what the next
// stock draws are likely to bring, keeps track of the live cards, guesses
// what the other side collects from what it took and threw, throws safe cards
// where it can, and knocks while the risk of an undercut is small.
//
// The five traits scale its skill: Intelligence how far it looks ahead,
// Intuition how well it reads the other side, Luck how steady its judgement
// is, Boldness how finely it times the knock, Recall how much of the pile it
// remembers. Traits of 10 are the strongest.

#include <cstdint>
#include <string>

#include "engine/gameState.h"
#include "engine/masterView.h"

namespace corvale::engine {

// Take the top discard (true) or draw from the stock / pass.
bool masterTakes(const MasterView& view, const Traits& traits);
// The card to throw from the eleven held.
int masterDiscard(const MasterView& view, const Traits& traits);
// Knock (or go gin) with the ten cards held after the discard.
bool masterKnocks(const MasterView& view, const Traits& traits);

// The computer side played by the masters' player with the character's
// traits (Game::computerTraits, day buttons included).
const SideMoves& masterComputerPlayer();

// The strongest master's move for the human at this moment, as the wizard
// line shows it: "Take the discard", "Draw from the stock", "Pass",
// "Discard 7♣", "Knock"; empty when the human has nothing to do.
std::string masterHint(const Game& game);

// Traits of the four masters (1..4), weakest first.
Traits masterTraits(int master);

}  // namespace corvale::engine
