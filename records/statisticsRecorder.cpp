/*
 * Turns the game state and score lists into history rows after each save. scoresLoaded marks what
 * the loaded files already hold. scoresSaved then writes only what is new: a hand when
 * lastHandEnding.serial has moved on, and a game for each game line past the count already
 * recorded. The StatisticsHistory is created at the first save, and failed writes only log a
 * warning, once.
 */
#include "records/statisticsRecorder.h"

#include <QtGlobal>
#include <algorithm>

namespace corvale::records {

StatisticsRecorder::StatisticsRecorder(QString path) : path_(std::move(path)) {}
StatisticsRecorder::~StatisticsRecorder() = default;

void StatisticsRecorder::scoresLoaded(const engine::Game& game, const ScoreLists& scores) {
    handSerial_ = game.lastHandEnding.serial;
    gamesRecorded_ = scores.gamesStored;
}

void StatisticsRecorder::failed() {
    // The game goes on without its history; one line says why.
    if (!failedOnce_)
        qWarning("Corvale: the statistics history is not kept: %s",
                 qUtf8Printable(history_->error()));
    failedOnce_ = true;
}

void StatisticsRecorder::scoresSaved(const engine::Game& game, const ScoreLists& scores,
                                     const QDateTime& now) {
    if (!history_) history_ = std::make_unique<StatisticsHistory>(path_);
    // A negative counter means scoresLoaded never ran, so starting from 0 treats everything in the
    // lists as new.
    if (handSerial_ < 0) handSerial_ = 0;
    if (gamesRecorded_ < 0) gamesRecorded_ = 0;

    const engine::HandEnding& e = game.lastHandEnding;
    if (e.serial != handSerial_ && game.handsPlayed >= 1) {
        handSerial_ = e.serial;
        // The cap keeps the index within the per-game hand records. The entry at n is the hand
        // just scored.
        const int n = std::min(game.handsPlayed, engine::maxHandsPerGame);
        HistoryHand h;
        h.playedAt = now;
        h.player = scores.playerName;
        h.opponent = scores.opponentName;
        h.network = scores.networkGame;
        h.hollywood = e.hollywood;
        h.playerKnocked = e.humanKnocked;
        h.gin = e.gin;
        h.undercut = e.undercut;
        h.knockerDeadwood = e.knockerDeadwood;
        h.playerWon = game.handWinner == engine::winnerHuman;
        h.pointsPlayer = std::max(0, game.handRecordsHuman[n].points);
        h.pointsOpponent = std::max(0, game.handRecordsComputer[n].points);
        if (!history_->handAdd(h)) failed();
    }

    // A new match empties the game list.
    if (scores.gamesStored < gamesRecorded_) gamesRecorded_ = scores.gamesStored;
    for (int n = gamesRecorded_ + 1; n <= std::min(scores.gamesStored, maxGames); ++n) {
        HistoryGame g;
        g.finishedAt = now;
        g.player = scores.playerName;
        g.opponent = scores.opponentName;
        g.network = scores.networkGame;
        g.hollywood = game.options.hollywoodScoring;
        g.netPlayer = std::max(0, scoreLineValue(scores.gameLinesPlayer[n]));
        g.netOpponent = std::max(0, scoreLineValue(scores.gameLinesOpponent[n]));
        if (!history_->gameAdd(g)) failed();
    }
    // After a new match has lowered gamesRecorded_, this raises it to the lines just written, so
    // they are not written again.
    gamesRecorded_ = std::max(gamesRecorded_, std::min(scores.gamesStored, maxGames));
}

}  // namespace corvale::records
