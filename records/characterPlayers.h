#pragma once
// Who plays a character's cards. A group may ship data/players<g>.txt beside
// its group file: comment lines start with "*", the others read
// "<slot> <player>" with slot 1..4 and player "rules" (the character rules
// steered by the traits, as for every group without the file) or "master"
// (the masters' player, its skill scaled by the same traits).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "engine/gameState.h"

namespace corvale::records {

enum class CharacterPlayer { rules, master };

// data/players<g>.txt relative to the data folders.
QString playersFileRelativePath(int group);

// The players of slots 1..4 (entry 0 unused) from the file's lines; slots the
// lines do not name, and lines that make no sense, stay "rules".
std::array<CharacterPlayer, 5> parseCharacterPlayers(const QStringList& lines);

// The players of group `group` as installed (the user's copy first).
std::array<CharacterPlayer, 5> characterPlayersLoad(int group);

struct Session;

// How the chosen opponent plays: its traits as loaded (day buttons included)
// and whether the masters' player plays its cards. Nothing while no slot of
// the loaded group is chosen.
struct OpponentPlay {
    engine::Traits traits;
    bool master = false;
};
std::optional<OpponentPlay> opponentPlayOf(const Session& session);

}  // namespace corvale::records
