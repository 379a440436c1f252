#pragma once
// What the standard score pad shows, worked out without any widget: the lines
// of a page of hands, games or matches, the final score box of a game that
// just ended (and where on the pad it goes), and the match totals. The game's
// settlement itself is the engine's (engine/scoring.h); the pad formats it.

#include <QString>
#include <QStringList>
#include <array>

#include "engine/gameOptions.h"
#include "engine/scoring.h"

namespace corvale::records {

inline constexpr int padLinesPerPage = 20;
inline constexpr int padPages = 6;

// The rule values a pad needs (copied from the rules in force).
struct PadRules {
    int gameScoreValue = 150;
    int gameBonusValue = 150;
    int skunkBonusValue = 150;
    int boxBonusValue = 25;
    bool doubleOnSkunk = false;
    bool doubleThirdGame = false;
};

// The engine's rules with the pad's values.
engine::GameOptions padOptions(const PadRules& rules);

// Game winner numbers as the scoring keeps them.
enum PadWinner { padNoWinner = 0, padOpponentWon = 1, padPlayerWon = 2 };

// Leading-blank-tolerant number of a stored text ("" and garbage give 0).
int padNumber(const QString& text);
// Format "000": at least three digits, zero-padded ("-065" for -65).
QString format000(int value);

// A stored hand line is "ppp -ttt": the hand's points, then the running total.
// The pads read the first and the last three characters.
inline int padLinePoints(const QString& line) {
    return padNumber(line.left(3));
}
inline int padLineTotal(const QString& line) {
    return padNumber(line.right(3));
}

// Rows of the final score box, top to bottom.
enum FinalRow {
    rowGameScore = 0,
    rowBoxBonus,
    rowSkunkBonus,
    rowGameBonus,
    rowTotalScore,
    rowMinusLow,
    rowNetWinnings,
    finalRows
};

// One game settled: the cells of both columns (the loser's "Minus Low" and
// "Net Winnings" cells are empty), the numbers behind them, and the game line
// that goes into the game list.
struct GameSettlement {
    std::array<QString, finalRows> playerCells;
    std::array<QString, finalRows> opponentCells;
    int playerBoxes = 0;
    int opponentBoxes = 0;
    int playerTotal = 0;
    int opponentTotal = 0;
    bool playerWon = false;
    int netWinnings = 0;
    QString gameLinePlayer;  // "000" form; the loser's is "000"
    QString gameLineOpponent;
};

// The box cells of a settlement the engine worked out (the player is the
// engine's human side).
GameSettlement settlementCells(const engine::Settlement& settlement);

// Boxes, bonuses, totals, "Minus Low" and net winnings of the box cells, as
// the engine settles them. `scores` are the two sides' game scores, `boxes`
// their boxes, `playerWon` who takes the game bonus and the net.
GameSettlement settleBox(int playerScore, int opponentScore, int playerBoxes, int opponentBoxes,
                         bool playerWon, const PadRules& rules, int netMultiplier = 1);

// The standard settlement of a finished game from its hand lines (hands 1..n
// of both sides). `gameWinner` is a PadWinner; with no winner recorded the
// larger game score wins (the opponent on equal scores).
GameSettlement settleStandardGame(const QStringList& playerLines, const QStringList& opponentLines,
                                  int handsPlayed, int gameWinner, const PadRules& rules);

// Where the final score box of a game of `handsPlayed` hands goes: the page
// (0-based) and the line of that page its top lines up with.
struct BoxPlace {
    int page = 0;
    int line = 0;
};
BoxPlace standardResultsPlace(int handsPlayed);

// "Minus " + the loser's name + "'s".
QString minusLowHeading(const QString& loserName);

// One line of a pad page.
struct PadLine {
    bool visible = false;
    QString number;  // "Hand# 3", "Game# 3", "Match:3"
    QString player;
    QString opponent;
};
using PadPage = std::array<PadLine, padLinesPerPage>;

// The standard pad's hand page p: "Hand# n", then "ppp -- ttt" per side.
PadPage standardHandsPage(const QStringList& playerLines, const QStringList& opponentLines,
                          int handsPlayed, int page);

// Totals row of the game and match lists: shown below the line of the last
// entry when that line is on the page.
struct PadTotals {
    bool visible = false;
    int line = 0;          // the line the totals row follows
    long long player = 0;  // sums of up to 120 stored numbers of nine digits
    long long opponent = 0;
};

// Game page p ("Game# n", the game lines without their leading blanks) and
// match page p ("Match:n", the match totals); the totals are the column sums.
PadPage gamesPage(const QStringList& playerLines, const QStringList& opponentLines, int count,
                  int page, const QString& prefix, PadTotals* totals);

// A stored line without its leading blanks, as the game and match pages show it.
QString withoutLeadingBlanks(const QString& text);

// Sums of a side's stored game lines over the first `count` entries.
// Wide enough for any file: every entry reads as at most nine digits.
long long columnSum(const QStringList& lines, int count);

// The notices shown when a match is recorded (four lines each).
QStringList maxGamesNotice(int games);
QStringList maxMatchesNotice(int matches);

// "Standard Gin ", "Oklahoma (ace = gin) ", "Oklahoma (ace = one) ".
QString padGameTypeCaption(int gameType);

// "Results on Page " + the page number.
QString resultsOnPageText(int page);

}  // namespace corvale::records
