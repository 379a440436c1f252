#pragma once
// Who plays whom in this run, and the records that go with them. The program
// owns one and hands it to the windows and the table.

#include <QString>

#include "records/characterGroups.h"
#include "records/playerDefaults.h"
#include "records/scoreFiles.h"
#include "records/settings.h"

namespace corvale::records {

struct Session {
    QString playerName;
    QString opponentName;
    QString proxyName;
    bool networkGame = false;
    int networkRole = 0;  // 0 host (or no network game), 1 joined another's game
    bool connected = false;
    int opponentIndex = 0;  // slot 1..4 of the opponent in the loaded group
    int proxyIndex = 1;
    int characterNumber = 0;  // character number n of the opponent
    bool opponentUniversal = false;

    PlayerOptions options;  // the rules and table options in force
    ScoreLists scores;  // keep scores.playerName/opponentName/networkGame in step (syncScoreOwners)
    LoadedGroup group;

    // Copies the names and the network flag into the score lists, which use
    // them for their file names. Call before loading or saving scores.
    void syncScoreOwners() {
        scores.playerName = playerName;
        scores.opponentName = opponentName;
        scores.networkGame = networkGame;
    }
};

}  // namespace corvale::records
