/*
 * Turns a group's optional players file into a choice of "rules" or "master" for each slot, then
 * joins that choice with the loaded group's traits to describe how the chosen opponent plays.
 * opponentPlayOf reloads the file on each call through characterPlayersLoad, which looks for the
 * user's copy first. When there are no lines, every slot stays "rules".
 */
#include "records/characterPlayers.h"

#include "records/characterGroups.h"
#include "records/paths.h"
#include "records/session.h"

namespace corvale::records {

QString playersFileRelativePath(int group) {
    return QStringLiteral("data/players%1.txt").arg(group);
}

std::array<CharacterPlayer, 5> parseCharacterPlayers(const QStringList& lines) {
    std::array<CharacterPlayer, 5> players{};
    // Slot 0 is never set by the loop, so filling all five entries first leaves slot 0 and every
    // slot no line names as "rules".
    players.fill(CharacterPlayer::rules);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('*'))) continue;
        // simplified() collapses and trims blanks, so "  2   master " splits into exactly two
        // words. An empty line or a line with a third word is passed over.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() != 2) continue;
        bool ok = false;
        const int slot = words[0].toInt(&ok);
        // Slots outside 1..4 are ignored. A later line for the same slot overrides an earlier one,
        // and an unknown player word leaves the slot as it was.
        if (!ok || slot < 1 || slot > charactersPerGroup) continue;
        if (words[1] == QLatin1String("master"))
            players[slot] = CharacterPlayer::master;
        else if (words[1] == QLatin1String("rules"))
            players[slot] = CharacterPlayer::rules;
    }
    return players;
}

std::array<CharacterPlayer, 5> characterPlayersLoad(int group) {
    return parseCharacterPlayers(readTextLines(paths::findFile(playersFileRelativePath(group))));
}

std::optional<OpponentPlay> opponentPlayOf(const Session& session) {
    const LoadedGroup& g = session.group;
    const int slot = session.opponentIndex;
    // The trait arrays hold six entries, but only slots 1..4 that the loaded group actually filled
    // are read here.
    if (slot < 1 || slot > charactersPerGroup || slot > g.characterCount) return std::nullopt;
    OpponentPlay play;
    play.traits = {g.traitIntelligence[slot], g.traitIntuition[slot], g.traitLuck[slot],
                   g.traitBoldness[slot], g.traitRecall[slot]};
    play.master = characterPlayersLoad(g.currentGroup)[slot] == CharacterPlayer::master;
    return play;
}

}  // namespace corvale::records
