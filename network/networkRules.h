#pragma once
// The plain rules of a network game: the rules on the wire, the score check
// and who deals.

#include <QString>

#include "engine/gameOptions.h"
#include "network/protocol.h"

namespace corvale::network {

struct ScoreCounts {
    int handsPlayed = 0;  // hands of the current game
    int gamesPlayed = 0;  // games of the current match
};

// The twelve "C_GameFlags" fields of the rules in force (a network game
// always sends dealer rule 3), and the rules of received fields, each
// brought into its range.
GameFlagFields gameFlagFieldsFrom(const engine::GameOptions& options, bool networkGame = true);
engine::GameOptions gameOptionsFrom(const GameFlagFields& fields, engine::GameOptions base);

// The texts of the score check at table opening.
QString scoreDiscrepancyText(int discrepancy);

// The dealer of the next hand: the host when the hands of the current game
// plus the games of the current match are even, the client otherwise. Both
// sides hold the same counts (the score check at table opening sees to it),
// a drawn hand counts no hand (the same side deals again), and agreed new
// hands or a new match start from the same counts on both sides.
int dealerRoleFor(int handsPlayed, int gamesPlayed);

}  // namespace corvale::network
