#pragma once
// Hollywood scoring on the pad: three games fed by the same hands. A side's
// first won hand counts in game 1, its second in games 1 and 2, its third and
// later ones in all three; each game closes when a side reaches the game
// score. The engine works the games out (engine::hollywoodSettle) from the
// stored hand lines; this file turns them into the pad's columns and boxes,
// without any widget.

#include <QString>
#include <QStringList>
#include <array>

#include "records/scorePad.h"

namespace corvale::records {

inline constexpr int hollywoodGames = 3;

enum HollywoodSide { hollyPlayer = 0, hollyOpponent = 1 };

// One of the three games as the pad shows it.
struct HollywoodPadGame {
    // Entries per side: "ppp - ###" (the hand's points as stored, then the
    // side's running total in this game).
    std::array<QStringList, 2> entries;
    std::array<int, 2> totals{};
    bool closed = false;
    GameSettlement box;      // valid once closed
    BoxPlace boxPlace;       // page and line of the box on the hands view
    int result[2] = {0, 0};  // net points of each side (0 for the loser)
};

struct HollywoodSet {
    std::array<HollywoodPadGame, hollywoodGames> games;
    bool decided = false;  // game 3 closed
    bool draw = false;
    bool playerWon = false;
    int net = 0;
    QString winnerText;
    QString gameLinePlayer;  // "000" form; both empty on a draw
    QString gameLineOpponent;
};

// Builds the three games from hands 1..handsPlayed.
HollywoodSet buildHollywoodSet(const QStringList& playerLines, const QStringList& opponentLines,
                               int handsPlayed, const PadRules& rules, const QString& playerName,
                               const QString& opponentName);

// Where the box of a game goes on the hands view, given the larger of the two
// sides' entry counts when it closed.
BoxPlace hollywoodBoxPlace(int entryCount);

// The hands view, page p: the six cells of each line, by game and side.
struct HollywoodLine {
    std::array<std::array<QString, 2>, hollywoodGames> cells;
    bool visible = false;
};
using HollywoodPage = std::array<HollywoodLine, padLinesPerPage>;
HollywoodPage hollywoodHandsPage(const HollywoodSet& set, int page);

// The winner line of page p once the set is decided: the text on every page up
// to the page of game 3's box, with "  [See next Page.]" before it; empty after.
QString hollywoodWinnerLine(const HollywoodSet& set, int page);

}  // namespace corvale::records
