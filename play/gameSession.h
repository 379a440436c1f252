#pragma once
// The one door into the running game. The session alone owns the engine's
// Game: the table, the score pads, the program and the network peer change it
// only through these inputs, and each input returns the effects the table has
// to present, in order. Everyone else reads the game through game().

#include <string>

#include "engine/game.h"
#include "play/savedScores.h"

namespace corvale::play {

// Who hears of the local player's moves: in a network game they go on to the
// other player.
class LocalMoves {
  public:
    virtual ~LocalMoves() = default;
    // The effects of every table input, as the input returns them.
    virtual void localMoves(const engine::Effects& effects) = 0;
    // The player changed the rules in force and closed the options panel.
    virtual void localRulesChanged() = 0;
};

class GameSession {
  public:
    GameSession();
    // A prepared game (scripted decks, seeded source, own computer moves).
    explicit GameSession(engine::Game start);

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const engine::Game& game() const { return game_; }

    // ---- the table
    engine::Effects mainButton();
    engine::Effects stockClick();
    engine::Effects discardClick();
    engine::Effects holderCardHover(int card, bool aboveLowerEdge);
    engine::Effects holderCardClick(int card, engine::MouseButton button);
    engine::Effects endButton();
    engine::Effects warningAnswer(bool ok);
    engine::Effects idleSecond();
    void idleReset();
    engine::Effects layoutButton(int index);
    engine::Effects optionsOpenRequest();
    engine::Effects gameOptionsSet(const engine::GameOptions& options);
    // The options panel closed ("Done"): rules changed since it opened reach
    // the network game now, once, and not at every tick of a box.
    void rulesConfirmed(const engine::GameOptions& atOpening);
    // The player confirmed switching between standard and Hollywood scoring
    // after hands were played: the game starts over under the new scoring.
    engine::Effects hollywoodSwitch(bool hollywood);
    void gameSpeedSet(int speed);

    // ---- the remote player's moves (network game)
    engine::Effects remoteDeck(const engine::DeckCards& deck);
    engine::Effects sharedDeckAgreed(const engine::DeckCards& deck);
    engine::Effects remotePass();
    engine::Effects remotePickup(bool fromDiscard);
    engine::Effects remoteDiscard(int card, bool knock);
    engine::Effects remoteLayout(const engine::HandLayout& layout);
    engine::Effects remoteContinue();
    engine::Effects remoteCancelKnock();
    engine::Effects remoteGameComplete();

    // ---- the program and the score pads
    void namesSet(std::string player, std::string opponent);
    // The chosen character: its traits, and whether the masters' player
    // plays its cards (else the character rules).
    void opponentSet(const engine::Traits& traits, bool master);
    // A game against a person over the network (`role` 1 joined, 2 hosts):
    // the remote player takes the computer's seat.
    void networkSet(bool networkGame, int role);
    // The rules stored with the player (brought into range).
    void rulesRestore(const engine::GameOptions& options);
    // "Play Gin" brought back a saved game: its hands and score panel.
    void scoresRestore(const SavedScores& saved);
    // "Play Gin": the game and match counters of the score files; the hand
    // totals belong to the game counted so far, unless they decided it (then
    // the next deal starts a new game).
    void countersRestore(int gamesPlayed, int gamesStored);
    // The pads changed how many games were played and stored.
    void gameCountersSet(int gamesPlayed, int gamesStored);
    // The pads' "New Hands" / "New Match": the game starts over with new
    // hands; the next press of the main button deals.
    engine::Effects newHandsRestart(int gamesPlayed, int gamesStored);
    // The Hollywood pad settled a set: the main button offers "New Hand".
    engine::Effects hollywoodSetDecided();
    // A game against someone new after a network game ended mid-way: the
    // game starts afresh (the game speed stays).
    void gameRestart();
    // The network game hears of every table input (nullptr: nobody does).
    void localMovesWatch(LocalMoves* watcher) { watcher_ = watcher; }

  private:
    engine::Effects newHandCaption();
    engine::Effects local(engine::Effects effects);

    engine::Game game_;
    LocalMoves* watcher_ = nullptr;
};

}  // namespace corvale::play
