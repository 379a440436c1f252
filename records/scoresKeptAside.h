#pragma once
// Before the scores of this player against this opponent are started over
// because the other player's counts differ, the score files as they were are
// copied beside themselves under a name with the date and time: nothing the
// player won is lost to a peer's word.

#include <QDateTime>
#include <QStringList>

namespace corvale::records {

class ScoreLists;

// Copies the hand and game score files (those that exist) to
// "<name>.kept-<yyyyMMdd-HHmmss>" beside them; returns the copies' paths
// relative to the data folder. A copy that cannot be made is left out.
QStringList scoreFilesKeepAside(const ScoreLists& lists, const QDateTime& when);

}  // namespace corvale::records
