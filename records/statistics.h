#pragma once
// How a player is doing: figures per opponent and in total, and the series
// the statistics window plots, worked out from the history of hands and
// games and from the score files of the current games and matches. Nothing
// here writes a file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/statisticsHistory.h"

namespace corvale::records {

enum class ScoringKind { any, standard, hollywood };

struct StatisticsFilter {
    QString opponent;  // an opponent's label (see opponentLabel); empty: all
    ScoringKind kind = ScoringKind::any;
};

// The name an opponent is listed under: network opponents apart from the
// computer characters of the same name.
QString opponentLabel(const QString& opponent, bool network);

struct OpponentFigures {
    QString opponent;  // label; "Total" for the sum row
    int gamesPlayed = 0;
    int gamesWon = 0;
    int handsPlayed = 0;
    int handsWon = 0;
    int gins = 0;               // the player went gin
    int undercuts = 0;          // the player undercut the opponent's knock
    int knocks = 0;             // the player knocked (gins not counted)
    int knockDeadwood = 0;      // summed over those knocks
    int longestWinningRun = 0;  // games won in a row
    int netPoints = 0;          // the player's net winnings minus the opponent's
    double averageKnockDeadwood() const {
        return knocks > 0 ? double(knockDeadwood) / knocks : 0.0;
    }
};

struct WeekGames {
    QDate monday;  // the week's first day
    int won = 0;
    int played = 0;
};

struct NetPoint {
    QDateTime when;
    int runningNet = 0;
};

// What the score files of one pair hold now: the games of the current match
// and the finished matches (no dates and no scoring kind are kept there).
struct ScoreFilesPair {
    QString opponent;  // label
    int matchGamesWon = 0;
    int matchGamesLost = 0;
    int matchGamesDrawn = 0;
    int matchNet = 0;
    int matchesWon = 0;
    int matchesLost = 0;
    int currentGameHands = 0;
    int currentGameHandsWon = 0;
};

struct ScoreFilesRead {
    std::vector<ScoreFilesPair> pairs;
    QStringList notes;  // one per damaged or odd file: which file, what was wrong
};

// Reads the score files of this player in the data folder's Scores/ (read
// only, never created or repaired).
ScoreFilesRead scoreFilesRead(const QString& player);

struct Statistics {
    std::vector<OpponentFigures> opponents;  // sorted by label
    OpponentFigures total;
    std::vector<WeekGames> weeks;  // every week from the first game to the last
    std::vector<NetPoint> net;     // after every game, in order
};

Statistics statisticsCompute(const HistoryRead& history, const StatisticsFilter& filter);

// Every opponent label in the history and the score files, sorted.
QStringList statisticsOpponents(const HistoryRead& history, const ScoreFilesRead& files);

}  // namespace corvale::records
