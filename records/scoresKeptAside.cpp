/*
 * Copies each existing hand and game score file to a dated sibling name in the data folder and
 * returns the copies' relative names. Missing sources and failed copies are skipped.
 */
#include "records/scoresKeptAside.h"

#include <QFile>

#include "records/paths.h"
#include "records/scoreFiles.h"

namespace corvale::records {

QStringList scoreFilesKeepAside(const ScoreLists& lists, const QDateTime& when) {
    QStringList kept;
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString& relative :
         {lists.handScoresRelativePath(), lists.gameScoresRelativePath()}) {
        const QString path = paths::dataFile(relative);
        if (!QFile::exists(path)) continue;
        // Two resets in one second keep both.
        QString copy = relative + QStringLiteral(".kept-") + stamp;
        // If the name is taken, a counter is added ("-2", then "-3") until a free name is found.
        for (int n = 2; QFile::exists(paths::dataFile(copy)); ++n)
            copy =
                relative + QStringLiteral(".kept-") + stamp + QLatin1Char('-') + QString::number(n);
        if (QFile::copy(path, paths::dataFile(copy))) kept << copy;
    }
    return kept;
}

}  // namespace corvale::records
