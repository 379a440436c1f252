/*
 * Carries scores between the engine's Game, which keeps numbers, and ScoreLists, which keeps text
 * lines numbered from 1. handLinesFromGame turns each played hand's points and total into a pair
 * of hand lines and copies the hand and game counts. scorePanelFromGame copies the panel numbers.
 * savedScores goes the other way: it reads each hand line's fixed columns back into numbers for a
 * restored game.
 */
#include "records/scoreGameBridge.h"

#include <algorithm>

namespace corvale::records {

void handLinesFromGame(const engine::Game& game, ScoreLists& scores) {
    // A negative count writes no lines and stores 0, and a count above the engine's maximum stops
    // there, so handsPlayed never exceeds what was written.
    const int hands = std::clamp(game.handsPlayed, 0, engine::maxHandsPerGame);
    for (int n = 1; n <= hands; ++n) {
        const auto& human = game.handRecordsHuman[static_cast<std::size_t>(n)];
        const auto& computer = game.handRecordsComputer[static_cast<std::size_t>(n)];
        scores.handLinesSet(n, handLineText(human.points, human.total),
                            handLineText(computer.points, computer.total));
    }
    scores.handsPlayed = hands;
    scores.gamesPlayed = game.gamesPlayed;
}

ScorePanel scorePanelFromGame(const engine::Game& game) {
    ScorePanel panel;
    // The panel's won fields take the game's box counts, in the column order previous, last,
    // bonus, total, won.
    panel.player = {game.humanPrevTotal, game.humanHandScore, game.humanHandBonus,
                    game.humanGameTotal, game.humanBoxes};
    panel.opponent = {game.computerPrevTotal, game.computerHandScore, game.computerHandBonus,
                      game.computerGameTotal, game.computerBoxes};
    return panel;
}

play::SavedScores savedScores(const ScoreLists& scores, const ScorePanel& panel) {
    play::SavedScores saved;
    saved.handsPlayed = std::clamp(scores.handsPlayed, 0, engine::maxHandsPerGame);
    for (int n = 1; n <= saved.handsPlayed; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const QString& human = scores.handLinesPlayer[i];
        const QString& computer = scores.handLinesOpponent[i];
        // Round trip example: points 25 and total 140 were written as " 25 -140". The first three
        // characters read back as 25 and the last three as 140.
        saved.human[i] = {handLinePoints(human), handLineTotal(human)};
        saved.computer[i] = {handLinePoints(computer), handLineTotal(computer)};
    }
    saved.player = {panel.player.previous, panel.player.last, panel.player.bonus,
                    panel.player.total, panel.player.won};
    saved.opponent = {panel.opponent.previous, panel.opponent.last, panel.opponent.bonus,
                      panel.opponent.total, panel.opponent.won};
    return saved;
}

}  // namespace corvale::records
