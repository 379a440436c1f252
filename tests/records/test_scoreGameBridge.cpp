/*
 * Checks that a scored game survives a round trip through the hand score file. handLinesFromGame
 * turns the Game into hand lines. handScoresSave writes those lines together with a panel built
 * from the game. handScoresLoad reads them into fresh lists, and savedScores hands them to a new
 * GameSession through scoresRestore. The restored game must then carry the same hand records,
 * totals, bonus and boxes.
 */
#include "play/gameSession.h"
#include "records/scoreGameBridge.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using ScoreBridge = corvale::testenv::RecordsTest;

TEST_F(ScoreBridge, GameStateSurvivesTheHandScoreFile) {
    corvale::engine::Game game;
    game.handsPlayed = 2;
    // Hand 1 gives the human 25 points and a total of 25, while the computer scores nothing.
    game.handRecordsHuman[1] = {25, 25};
    game.handRecordsComputer[1] = {0, 0};
    game.handRecordsHuman[2] = {0, 25};
    // In hand 2 the computer reaches 113, which is its hand score of 88 plus a bonus of 25, as set
    // on the next lines.
    game.handRecordsComputer[2] = {113, 113};
    game.humanPrevTotal = 25;
    game.computerHandScore = 88;
    game.computerHandBonus = 25;
    game.computerGameTotal = 113;
    game.humanBoxes = game.computerBoxes = 1;
    game.gamesPlayed = 3;

    ScoreLists scores;
    scores.playerName = "Ann";
    scores.opponentName = "Lola";
    handLinesFromGame(game, scores);
    // The opponent's line for hand 2 is built from points 113 and total 113.
    EXPECT_EQ(scores.handLinesOpponent[2], "113 -113");
    ASSERT_TRUE(scores.handScoresSave(game.options, scorePanelFromGame(game), false));

    ScoreLists loaded;
    loaded.playerName = "Ann";
    loaded.opponentName = "Lola";
    // Rules, panel and marker are passed in unfilled, and the load must succeed before the restore
    // uses them.
    corvale::engine::GameOptions rules;
    ScorePanel panel;
    bool marker = false;
    ASSERT_TRUE(loaded.handScoresLoad(rules, panel, marker));
    corvale::play::GameSession session;
    // The figures are checked on the session's own game, so they pass through scoresRestore rather
    // than being read straight from the lists.
    session.scoresRestore(savedScores(loaded, panel));
    const corvale::engine::Game& restored = session.game();
    EXPECT_EQ(restored.handsPlayed, 2);
    EXPECT_EQ(restored.handRecordsComputer[2].points, 113);
    EXPECT_EQ(restored.handRecordsHuman[2].total, 25);
    EXPECT_EQ(restored.humanPrevTotal, 25);
    EXPECT_EQ(restored.computerHandScore, 88);
    EXPECT_EQ(restored.computerHandBonus, 25);
    EXPECT_EQ(restored.computerGameTotal, 113);
    EXPECT_EQ(restored.computerBoxes, 1);
}

}  // namespace
