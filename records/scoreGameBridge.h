#pragma once
// Moves scores between the game and the score lists: the game keeps numbers,
// the score files keep the lines.

#include "engine/gameState.h"
#include "play/savedScores.h"
#include "records/scoreFiles.h"

namespace corvale::records {

// Hand lines 1..handsPlayed from the game's hand records; handsPlayed and
// gamesPlayed follow the game.
void handLinesFromGame(const engine::Game& game, ScoreLists& scores);

// The table's score panel: previous total, last hand, bonus, total, hands won.
ScorePanel scorePanelFromGame(const engine::Game& game);

// What a saved game brings back: the hand records from the lines (first three
// characters the points, last three the total) and the panel, whose "Total"
// fields are the running totals.
play::SavedScores savedScores(const ScoreLists& scores, const ScorePanel& panel);

}  // namespace corvale::records
