#pragma once

// The inputs of the card table. Each advances the game at once and returns
// the effects the table has to present, in order. Clicks the rules ignore
// return an empty list; refused actions return their warning.
//
// The table itself ignores clicks while it is still playing a list of
// effects (slides, pauses, remarks, dialogs); the engine never waits.

#include "engine/effects.h"
#include "engine/gameState.h"
#include "engine/tableCodes.h"

namespace corvale::engine {

enum class MouseButton { left, right };

// ---- hand and table
// ssc_buttons 0 and 5: "Start" / "New Hand" deals, "Pass" passes the upcard,
// "Knock" asks warning 1 (OK knocks with the next discard, Cancel withdraws).
Effects mainButtonClick(Game& game);
// The stock pictures. Acts as the main button while no hand is in progress.
Effects stockClick(Game& game);
Effects discardClick(Game& game);
// The pointer moves onto holder card `card`; `aboveLowerEdge` is true when it
// is above the card's lower 12 pixels (only then is the card raised).
Effects holderCardHover(Game& game, int card, bool aboveLowerEdge);
// Mouse down on holder card `card`.
Effects holderCardClick(Game& game, int card, MouseButton button);
// ssc_buttons 2 ("End"): asks for confirmation; the answer ends the program.
Effects endButtonClick(Game& game);
// The answer to the pending decision (warning 1, the End confirmation).
Effects warningAnswer(Game& game, bool ok);
// The one-second delay-of-game timer.
Effects idleSecond(Game& game);
// Any action at the table that restarts the idle count without other effect
// (the advertising panel's Close button, for example).
void idleReset(Game& game);

// ---- layout confirmation window (frm_message)
// ssc_message(index), index 0..3: 0 confirm, 1 "Manual Melds"/"New Meld",
// 2 "Cancel" (exit without knocking), 3 "Reset".
Effects layoutButton(Game& game, int index);

// ---- options between hands
// The options panel asks to open: refused with warning 8 while a hand is in
// progress (the effects then hold that warning), else empty.
Effects optionsOpenRequest(Game& game);
// Sets the rules for the next hands (brought into range); refused with
// warning 8 while a hand is in progress. Switching between standard and
// Hollywood scoring after hands were played asks warning 21 / 22 first: OK
// starts the game over with the new scoring, Cancel keeps the old.
Effects gameOptionsSet(Game& game, const GameOptions& options);

// ---- network game (Game::networkGame): the remote player's moves
// The peer's shuffle for the next hand this side does not deal.
Effects remoteDeck(Game& game, const DeckCards& deck);
// Both sides made the deck of the next hand (the network layer's shared shuffle).
Effects sharedDeckAgreed(Game& game, const DeckCards& deck);
// The peer passed the upcard.
Effects remotePass(Game& game);
// The peer took the top discard (true) or the stock card.
Effects remotePickup(Game& game, bool fromDiscard);
// The peer threw `card`; `knock`: it knocks with it (its layout follows).
Effects remoteDiscard(Game& game, int card, bool knock);
// The peer's layout: after its knock (this side then lays off), or its
// laid-off hand after our knock. Cards not in the peer's hand are refused.
Effects remoteLayout(Game& game, const HandLayout& layout);
// The peer confirmed its layout after our knock: the hand is scored.
Effects remoteContinue(Game& game);
// The peer withdrew its knock ("Exit without knocking"): its discard stands.
Effects remoteCancelKnock(Game& game);
// The knocker scored the hand ("C_GameComplete"): the table is ours again.
Effects remoteGameComplete(Game& game);

// The side that deals the next hand of a network game (networkRole 2 the host,
// 1 the client). Both sides follow one rule: the host deals when the hands of
// the current game plus the games of the current match are even. Both sides
// hold the same counts (the score check at table opening resets them when
// they differ), a drawn hand counts no hand (the same side deals again), and
// agreed new hands or a new match start both sides from the same counts.
int networkDealerRole(const Game& game);

// The hands on record already decided their game: a total reached the game
// score (or the hand limit was reached), or the Hollywood set is over. Hand
// scores restored from a game that ended before the program did are such.
bool gameDecided(const Game& game);

// ---- what the table and tests read
const char* captionText(MainCaption caption);
// The game wizard's hint `p` (1..4) as the table shows it now: 2 becomes 1
// once the computer passed, anything becomes 4 when both passed; hidden
// (hint::hidden) while a knock runs and in network games.
int wizardHint(const Game& game, int p);
// The name of the hand phase ("idle", "upcard", "humanDraw", "humanDiscard",
// "computerTurn", "knockLayout", "drawn", "handOver").
const char* handPhaseName(HandPhase phase);
const char* handStateName(const Game& game);
// The game type caption after the deal: long ("Standard Gin", "Oklahoma (7)")
// and short ("Stan", "(7)", "(gin)").
struct GameTypeCaption {
    std::string longText;
    std::string shortText;
};
GameTypeCaption gameTypeCaption(int gameType, int upcardRank);

}  // namespace corvale::engine
