#pragma once
// Moves scores between the engine's game state and the score lists: the
// engine keeps numbers, the score files keep the lines.

#include "engine/gameState.h"
#include "records/scoreFiles.h"

namespace corvale::records {

// Hand lines 1..handsPlayed from the game's hand records; handsPlayed and
// gamesPlayed follow the game.
void handLinesFromGame(const engine::Game& game, ScoreLists& scores);
// The game's hand records and handsPlayed from the lines (first three
// characters the points, last three the total).
void handRecordsToGame(const ScoreLists& scores, engine::Game& game);

// The table's score panel: previous total, last hand, bonus, total, hands won.
ScorePanel scorePanelFromGame(const engine::Game& game);
// Restores the panel into the scoring state; the running totals come from
// the "Total" fields.
void scorePanelToGame(const ScorePanel& panel, engine::Game& game);

}  // namespace corvale::records
