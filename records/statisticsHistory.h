#pragma once
// The player's history: one row per scored hand and per finished game, with
// the date and what the score files do not keep (who knocked, gin or
// undercut, the knocker's deadwood, the scoring kind of each game). The score
// files hold only the current game's hands and the current match's games,
// without dates; the statistics need the whole story.
//
// An SQLite file in the data folder (data/statistics.db), written one row per
// transaction in WAL mode with full syncs: a program killed at any moment
// leaves every committed row and no half row.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvale::records {

struct HistoryHand {
    QDateTime playedAt;
    QString player;
    QString opponent;
    bool network = false;
    bool hollywood = false;
    bool playerKnocked = false;
    bool gin = false;
    bool undercut = false;  // the knocker lost the hand
    int knockerDeadwood = 0;
    bool playerWon = false;
    int pointsPlayer = 0;  // points of the hand including its bonus
    int pointsOpponent = 0;
};

struct HistoryGame {
    QDateTime finishedAt;
    QString player;
    QString opponent;
    bool network = false;
    bool hollywood = false;
    int netPlayer = 0;  // net winnings; 0 for the loser, both 0 for a drawn set
    int netOpponent = 0;
};

// What a read brought back, and what it could not read.
struct HistoryRead {
    std::vector<HistoryHand> hands;
    std::vector<HistoryGame> games;
    QStringList notes;
};

inline constexpr int historySchemaVersion = 1;

// The history file's place: data/statistics.db in the data folder.
QString historyFilePath();

class StatisticsHistory {
  public:
    explicit StatisticsHistory(QString path = historyFilePath());
    ~StatisticsHistory();
    StatisticsHistory(const StatisticsHistory&) = delete;
    StatisticsHistory& operator=(const StatisticsHistory&) = delete;

    // Opens for writing, creating the file and bringing an older layout up
    // to date. False (with the reason in error()) when it cannot: a file
    // that is no database, or one written by a newer program, is left as
    // it is.
    bool open();
    bool handAdd(const HistoryHand& hand);
    bool gameAdd(const HistoryGame& game);
    QString error() const { return error_; }

  private:
    QString path_;
    QString connection_;
    QString error_;
    bool open_ = false;
};

// Reads the rows of this player (all players when empty) without changing
// the file; a missing file is an empty history. Rows that make no sense
// (no date, numbers out of range) are left out and counted in a note.
HistoryRead historyRead(const QString& player, const QString& path = historyFilePath());

}  // namespace corvale::records
