#pragma once
// The plain rules of a network game: the rules on the wire and the score
// check. Who deals is the engine's networkDealerRole().

#include <QString>

#include "engine/gameOptions.h"
#include "protocol/protocol.h"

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

}  // namespace corvale::network
