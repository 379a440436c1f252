#pragma once
// Adds every hand the game scores and every game the pads settle to the
// player's history, once each, whenever the score files have been saved.

#include <QDateTime>
#include <memory>

#include "engine/gameState.h"
#include "records/scoreFiles.h"
#include "records/statisticsHistory.h"

namespace corvale::records {

class StatisticsRecorder {
  public:
    explicit StatisticsRecorder(QString path = historyFilePath());
    ~StatisticsRecorder();

    // The score files of a pair were loaded: what they hold is not new.
    void scoresLoaded(const engine::Game& game, const ScoreLists& scores);
    // After a save: the hand scored since the last call and the games added
    // to the game list go to the history.
    void scoresSaved(const engine::Game& game, const ScoreLists& scores,
                     const QDateTime& now = QDateTime::currentDateTime());

  private:
    std::unique_ptr<StatisticsHistory> history_;
    QString path_;
    int handSerial_ = -1;     // the game's lastHandEnding.serial already recorded
    int gamesRecorded_ = -1;  // game lines already in the history
    bool failedOnce_ = false;
    void failed();
};

}  // namespace corvale::records
