#pragma once
// The score lists of one player against one opponent and their three files
// under Scores/: hands of the current game (with the rules and the score
// panel), games of the current match, and finished matches.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/gameOptions.h"

namespace corvale::records {

inline constexpr int maxHands = 120;
inline constexpr int maxGames = 120;
inline constexpr int maxMatches = 120;
// Each list has room for the 120th entry and one spare, numbered from 1.
inline constexpr int scoreListSlots = 121;
// matchScoresSave(count) with this count only deletes the file.
inline constexpr int matchDeletionRequest = 1000;
// A full hand score file is its header and 121 hand records: 122 records of
// 128 bytes, 15,616 bytes. Score files are never read beyond 16 KiB.
inline constexpr qint64 maxScoreFileBytes = 16 * 1024;
// The largest number a score line can hold: a game's net winnings stay far
// below 100,000, and a match line sums 120 games. Numbers read from a file
// are kept to -maxScoreLineValue..maxScoreLineValue, so the sum of a whole
// list (121 lines) always fits an int.
inline constexpr int maxScoreLineValue = 120 * 100000;

// One column of the table's score panel.
struct ScorePanelColumn {
    int previous = 0;
    int last = 0;
    int bonus = 0;
    int total = 0;
    int won = 0;
    bool operator==(const ScorePanelColumn&) const = default;
};

struct ScorePanel {
    ScorePanelColumn player;
    ScorePanelColumn opponent;
    bool operator==(const ScorePanel&) const = default;
};

// What the header record of a hand score file holds.
struct HandScoreHeader {
    int gameType = 1;
    bool spadeDoubles = false;
    bool hollywoodScoring = false;
    int gameScoreValue = 0;
    int gameBonusValue = 0;
    int skunkBonusValue = 0;
    int boxBonusValue = 0;
    int ginBonusValue = 0;
    int undercutBonusValue = 0;
    ScorePanel panel;
    bool spadeMarker = false;  // the current hand's upcard was a doubling spade
    int handsPlayed = 0;
    QString date;
    bool operator==(const HandScoreHeader&) const = default;
};

// Fixed columns: nine rule fields "000" joined by blanks, ten panel fields,
// "YES"/" NO", the hand count, then the date. Numbers are kept to 0..999 so
// the columns never shift.
QString formatHandScoreHeader(const HandScoreHeader& header);
// Reads the columns back; missing or unreadable fields read as 0.
HandScoreHeader parseHandScoreHeader(const QString& line);

// A hand line: points and total, each right-aligned in 3 characters,
// joined by " -" (e.g. " 25 -140").
QString handLineText(int points, int total);
// The first and the last three characters of a hand line as numbers.
int handLinePoints(const QString& line);
int handLineTotal(const QString& line);
// A game line: net winnings formatted "000" ("000" for the loser).
QString gameLineText(int net);
// The leading number of a text after blanks (0 when there is none), as the
// pads read the stored lines, kept to +-maxScoreLineValue.
int scoreLineValue(const QString& line);

// The date text written into the header: the system's short date form.
QString scoreDateText(const QDate& date);

class ScoreLists {
  public:
    ScoreLists();

    // Whose scores these are. networkGame picks the network files.
    QString playerName;
    QString opponentName;
    bool networkGame = false;

    // Lists numbered from 1 (entry 0 unused), scoreListSlots entries each.
    std::vector<QString> handLinesPlayer, handLinesOpponent;
    std::vector<QString> gameLinesPlayer, gameLinesOpponent;
    std::vector<QString> matchLinesPlayer, matchLinesOpponent;

    int handsPlayed = 0;
    int gamesStored = 0;
    int gamesPlayed = 0;  // games completed; kept by the game rules
    int gamesSaved = 0;   // game count at the last save or load of the game file
    int matchesPlayed = 0;
    bool matchRecorded = false;
    bool matchesRenew = false;
    int scoreDiscrepancy = 0;
    QString lastPlayedSummary;

    // File names (relative to the data folders) of the current pair.
    QString handScoresRelativePath() const;
    QString gameScoresRelativePath() const;
    QString matchScoresRelativePath() const;

    // Writes the header and the hands, or removes the file when no hand and no
    // game has been played. The header takes the rules, the score panel and the
    // spade marker in force and `today`. Returns false when writing failed.
    // When the game count changed since the game file was last saved, the
    // game file is saved with it as one commit: after a crash at any moment a
    // load finds both files old or both new (the following gameScoresSave()
    // then has nothing left to do).
    bool handScoresSave(const engine::GameOptions& rules, const ScorePanel& panel, bool spadeMarker,
                        const QDate& today = QDate::currentDate());
    // Reads the hand score file: the saved game's rules replace `rules`, the
    // panel and the spade marker are restored, and lastPlayedSummary is
    // composed. Returns false (nothing changed) when there is no header.
    bool handScoresLoad(engine::GameOptions& rules, ScorePanel& panel, bool& spadeMarker);

    // Raises gamesStored to gamesPlayed; rewrites the game file when the count
    // changed since the last save or load.
    bool gameScoresSave();
    void gameScoresLoad();
    void gameScoresClear();

    // Writes matches 1..count, or only deletes the file for count 1000.
    bool matchScoresSave(int count);
    void matchScoresLoad();
    void matchScoresClear();

    void handScoresClear();

    // Loads hands and games and compares the counts with the peer's:
    // 0 equal, 1 hands differ, 2 games differ (2 wins when both differ).
    int scoresCheck(int peerHands, int peerGames, engine::GameOptions& rules, ScorePanel& panel,
                    bool& spadeMarker);

    // Sums of each side's game lines over the current match.
    int gameLinesTotalPlayer() const;
    int gameLinesTotalOpponent() const;
    int matchLinesTotalPlayer() const;
    int matchLinesTotalOpponent() const;

    // The pads call this when the last page of a full game list is shown.
    // Records the match once (matchRecorded), saves and reloads the match list.
    // `recorded` tells the pad to show the "maximum games" notice, `full` the
    // "no more matches" notice (matchesRenew is then set).
    struct MatchRecordResult {
        bool recorded = false;
        bool full = false;
    };
    MatchRecordResult recordMatchIfFull();

    // At the start of a hand: a due renewal of the match list (also at End),
    // and a full game list is emptied and its file rewritten empty.
    // Returns true when something was renewed.
    bool matchesRenewIfDue();
    bool gamesRenewIfFull();

    // Sets both sides' lines of hand n (1..scoreListSlots; others ignored).
    void handLinesSet(int n, const QString& player, const QString& opponent);

  private:
    QStringList handScoreRecords(const engine::GameOptions& rules, const ScorePanel& panel,
                                 bool spadeMarker, const QDate& today) const;
};

}  // namespace corvale::records
