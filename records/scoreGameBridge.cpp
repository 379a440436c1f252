#include "records/scoreGameBridge.h"

#include <algorithm>

namespace corvale::records {

void handLinesFromGame(const engine::Game& game, ScoreLists& scores) {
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

void handRecordsToGame(const ScoreLists& scores, engine::Game& game) {
    const int hands = std::clamp(scores.handsPlayed, 0, engine::maxHandsPerGame);
    game.handRecordsHuman.fill({});
    game.handRecordsComputer.fill({});
    for (int n = 1; n <= hands; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const QString& human = scores.handLinesPlayer[i];
        const QString& computer = scores.handLinesOpponent[i];
        game.handRecordsHuman[i] = {handLinePoints(human), handLineTotal(human)};
        game.handRecordsComputer[i] = {handLinePoints(computer), handLineTotal(computer)};
    }
    game.handsPlayed = hands;
}

ScorePanel scorePanelFromGame(const engine::Game& game) {
    ScorePanel panel;
    panel.player = {game.humanPrevTotal, game.humanHandScore, game.humanHandBonus,
                    game.humanGameTotal, game.humanBoxes};
    panel.opponent = {game.computerPrevTotal, game.computerHandScore, game.computerHandBonus,
                      game.computerGameTotal, game.computerBoxes};
    return panel;
}

void scorePanelToGame(const ScorePanel& panel, engine::Game& game) {
    game.humanPrevTotal = panel.player.previous;
    game.humanHandScore = panel.player.last;
    game.humanHandBonus = panel.player.bonus;
    game.humanGameTotal = panel.player.total;
    game.humanBoxes = panel.player.won;
    game.computerPrevTotal = panel.opponent.previous;
    game.computerHandScore = panel.opponent.last;
    game.computerHandBonus = panel.opponent.bonus;
    game.computerGameTotal = panel.opponent.total;
    game.computerBoxes = panel.opponent.won;
}

}  // namespace corvale::records
