#include "records/statisticsHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "records/paths.h"

namespace corvale::records {
namespace {

// Qt keeps database connections in a process-wide registry by name. The atomic counter gives each
// writer and each read its own name, such as corvale-history-1 and then corvale-history-2, even
// across threads.
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("corvale-history-%1").arg(++counter);
}

// Dates are stored as UTC ISO text, so sorting the text in ORDER BY follows time order whatever
// the local zone was at each write.
QString dateText(const QDateTime& when) {
    return when.toUTC().toString(Qt::ISODate);
}

// Each step of a layout upgrade, from the version before it.
const char* const kLayoutSteps[] = {
    // 0 -> 1
    "CREATE TABLE hands ("
    " id INTEGER PRIMARY KEY,"
    " playedAt TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " opponent TEXT NOT NULL,"
    " network INTEGER NOT NULL,"
    " hollywood INTEGER NOT NULL,"
    " playerKnocked INTEGER NOT NULL,"
    " gin INTEGER NOT NULL,"
    " undercut INTEGER NOT NULL,"
    " knockerDeadwood INTEGER NOT NULL,"
    " playerWon INTEGER NOT NULL,"
    " pointsPlayer INTEGER NOT NULL,"
    " pointsOpponent INTEGER NOT NULL);"
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " finishedAt TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " opponent TEXT NOT NULL,"
    " network INTEGER NOT NULL,"
    " hollywood INTEGER NOT NULL,"
    " netPlayer INTEGER NOT NULL,"
    " netOpponent INTEGER NOT NULL);"
    "CREATE INDEX handsOfPlayer ON hands(player);"
    "CREATE INDEX gamesOfPlayer ON games(player);",
};
// There is one step per layout version: step k takes user_version k to k+1. Raising
// historySchemaVersion without adding a step stops the build.
static_assert(std::size(kLayoutSteps) == historySchemaVersion);

bool exec(QSqlDatabase& db, const QString& statement, QString* error) {
    QSqlQuery q(db);
    if (q.exec(statement)) return true;
    if (error) *error = q.lastError().text();
    return false;
}

int userVersion(QSqlDatabase& db, bool* ok) {
    QSqlQuery q(db);
    *ok = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    const int version = *ok ? q.value(0).toInt() : 0;
    q.finish();
    return version;
}

// Numbers the program never writes mark a row as damaged.
bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}
// This is the upper bound for any stored points, whether a hand's or a game's net; a larger value
// marks the row as damaged when it is read.
constexpr int maxPoints = 100000;

}  // namespace

QString historyFilePath() {
    return paths::dataFile(QStringLiteral("data/statistics.db"));
}

StatisticsHistory::StatisticsHistory(QString path)
    : path_(std::move(path)), connection_(nextConnectionName()) {}

// Closes this object's connection and removes its name from Qt's registry. The handle from
// database() is a temporary, so it is gone before removeDatabase runs.
StatisticsHistory::~StatisticsHistory() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

// Once open has succeeded, later calls return at once. After a failure, each call starts over and
// reuses the connection if it is already registered.
bool StatisticsHistory::open() {
    if (open_) return true;
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) {
        error_ = QStringLiteral("SQLite is not available (Qt's QSQLITE driver is missing)");
        return false;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    db.setDatabaseName(path_);
    // Waits up to 5000 ms for a lock held by another connection, such as a historyRead in
    // progress, instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        error_ = db.lastError().text();
        return false;
    }
    // WAL with full syncs: a commit is on disk before it returns, and a killed
    // writer never leaves a torn row behind.
    QSqlQuery mode(db);
    // This is the first statement that reads the file, so a file that is not a database fails
    // here. When the driver gives an empty message, a plain reason is used instead.
    if (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !mode.next()) {
        error_ = mode.lastError().text().isEmpty() ? QStringLiteral("file is not a database")
                                                   : mode.lastError().text();
        db.close();
        return false;
    }
    mode.finish();
    if (!exec(db, QStringLiteral("PRAGMA synchronous=FULL"), &error_)) {
        db.close();
        return false;
    }
    bool ok = false;
    const int version = userVersion(db, &ok);
    if (!ok) {
        error_ = QStringLiteral("file is not a database");
        db.close();
        return false;
    }
    // A layout newer than historySchemaVersion is refused, and the file is left as it is.
    if (version > historySchemaVersion) {
        error_ = QStringLiteral("written by a newer Corvale (layout %1)").arg(version);
        db.close();
        return false;
    }
    // With version 0 and historySchemaVersion 1, this loop runs once, for step 0, creating both
    // tables and their indexes.
    for (int step = version; step < historySchemaVersion; ++step) {
        // One transaction per step: a step is either all there or not at all.
        if (!db.transaction()) {
            error_ = db.lastError().text();
            db.close();
            return false;
        }
        // A step is split at semicolons and run one statement at a time, so no statement may
        // contain a semicolon inside a literal. SkipEmptyParts drops the empty piece after the
        // last one.
        bool done = true;
        for (const QString& statement :
             QString::fromLatin1(kLayoutSteps[step]).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            done = done && exec(db, statement, &error_);
        // The version is set inside the same transaction, so the number and the tables it stands
        // for commit together.
        done = done && exec(db, QStringLiteral("PRAGMA user_version=%1").arg(step + 1), &error_);
        if (!done || !db.commit()) {
            if (error_.isEmpty()) error_ = db.lastError().text();
            db.rollback();
            db.close();
            return false;
        }
    }
    // open_ is set only after every step has committed. A partly upgraded file resumes on the next
    // call from the version it reached.
    open_ = true;
    return true;
}

// Opens on demand. With no explicit transaction, each insert commits on its own, so a successful
// call leaves exactly one new row.
bool StatisticsHistory::handAdd(const HistoryHand& h) {
    if (!open()) return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral(
        "INSERT INTO hands (playedAt, player, opponent, network, hollywood, playerKnocked, gin,"
        " undercut, knockerDeadwood, playerWon, pointsPlayer, pointsOpponent)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound in the order of the column list. Booleans go in as 0 or 1 for the INTEGER
    // columns.
    for (const QVariant& v :
         {QVariant(dateText(h.playedAt)), QVariant(h.player), QVariant(h.opponent),
          QVariant(int(h.network)), QVariant(int(h.hollywood)), QVariant(int(h.playerKnocked)),
          QVariant(int(h.gin)), QVariant(int(h.undercut)), QVariant(h.knockerDeadwood),
          QVariant(int(h.playerWon)), QVariant(h.pointsPlayer), QVariant(h.pointsOpponent)})
        q.addBindValue(v);
    if (q.exec()) return true;
    error_ = q.lastError().text();
    return false;
}

bool StatisticsHistory::gameAdd(const HistoryGame& g) {
    if (!open()) return false;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral(
        "INSERT INTO games (finishedAt, player, opponent, network, hollywood, netPlayer,"
        " netOpponent) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v :
         {QVariant(dateText(g.finishedAt)), QVariant(g.player), QVariant(g.opponent),
          QVariant(int(g.network)), QVariant(int(g.hollywood)), QVariant(g.netPlayer),
          QVariant(g.netOpponent)})
        q.addBindValue(v);
    if (q.exec()) return true;
    error_ = q.lastError().text();
    return false;
}

// A missing file returns an empty HistoryRead with no notes. Every other problem becomes a note,
// returned with whatever rows were read.
HistoryRead historyRead(const QString& player, const QString& path) {
    HistoryRead read;
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile()) return read;  // nothing recorded yet
    // Each call gets a fresh connection name, so reads never share a Qt connection with each other
    // or with an open StatisticsHistory.
    const QString connection = nextConnectionName();
    {
        // The inner block destroys the db handle before removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (!db.isValid()) {
            read.notes << name + QStringLiteral(": SQLite is not available.");
        } else {
            db.setDatabaseName(path);
            // The file is opened read-only, so an older layout is never upgraded here.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
            bool ok = db.open();
            int version = 0;
            if (ok) version = userVersion(db, &ok);
            if (!ok) {
                read.notes << name + QStringLiteral(": not a readable history (%1).")
                                         .arg(db.lastError().text().isEmpty()
                                                  ? QStringLiteral("file is not a database")
                                                  : db.lastError().text());
            } else if (version > historySchemaVersion) {
                // A newer layout gets a note and is skipped. An older one matches no branch and
                // reads as an empty history with no note.
                read.notes << name + QStringLiteral(": written by a newer Corvale; not read.");
            } else if (version == historySchemaVersion) {
                int skipped = 0;
                // With an empty player the WHERE clause is left off and every player's rows come
                // back; otherwise one bound value fills the placeholder.
                const QString where =
                    player.isEmpty() ? QString() : QStringLiteral(" WHERE player = ?");
                QSqlQuery q(db);
                // Sorting by id after the date keeps rows written in the same second in the order
                // they were inserted.
                q.prepare(
                    QStringLiteral("SELECT playedAt, player, opponent, network, hollywood,"
                                   " playerKnocked, gin, undercut, knockerDeadwood, playerWon,"
                                   " pointsPlayer, pointsOpponent FROM hands") +
                    where + QStringLiteral(" ORDER BY playedAt, id"));
                if (!player.isEmpty()) q.addBindValue(player);
                // If the hands query fails, the games query still runs; the failure is only
                // remembered for the note.
                bool queried = q.exec();
                while (queried && q.next()) {
                    HistoryHand h;
                    h.playedAt = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
                    h.player = q.value(1).toString();
                    h.opponent = q.value(2).toString();
                    h.network = q.value(3).toInt() != 0;
                    h.hollywood = q.value(4).toInt() != 0;
                    h.playerKnocked = q.value(5).toInt() != 0;
                    h.gin = q.value(6).toInt() != 0;
                    h.undercut = q.value(7).toInt() != 0;
                    h.knockerDeadwood = q.value(8).toInt();
                    h.playerWon = q.value(9).toInt() != 0;
                    h.pointsPlayer = q.value(10).toInt();
                    h.pointsOpponent = q.value(11).toInt();
                    // A hand needs a valid date, an opponent, a deadwood of 0 to 200 and points of
                    // 0 to maxPoints. Any other row is counted and skipped.
                    if (!h.playedAt.isValid() || h.opponent.isEmpty() ||
                        !inRange(h.knockerDeadwood, 0, 200) ||
                        !inRange(h.pointsPlayer, 0, maxPoints) ||
                        !inRange(h.pointsOpponent, 0, maxPoints)) {
                        ++skipped;
                        continue;
                    }
                    read.hands.push_back(std::move(h));
                }
                QSqlQuery g(db);
                g.prepare(QStringLiteral("SELECT finishedAt, player, opponent, network, hollywood,"
                                         " netPlayer, netOpponent FROM games") +
                          where + QStringLiteral(" ORDER BY finishedAt, id"));
                if (!player.isEmpty()) g.addBindValue(player);
                // If the hands query failed, queried stays false even when this one succeeds, so
                // one note covers either failure.
                queried = g.exec() && queried;
                while (g.isActive() && g.next()) {
                    HistoryGame r;
                    r.finishedAt = QDateTime::fromString(g.value(0).toString(), Qt::ISODate);
                    r.player = g.value(1).toString();
                    r.opponent = g.value(2).toString();
                    r.network = g.value(3).toInt() != 0;
                    r.hollywood = g.value(4).toInt() != 0;
                    r.netPlayer = g.value(5).toInt();
                    r.netOpponent = g.value(6).toInt();
                    // A game is also dropped when both sides have net winnings, since a game has
                    // at most one side with winnings.
                    if (!r.finishedAt.isValid() || r.opponent.isEmpty() ||
                        !inRange(r.netPlayer, 0, maxPoints) ||
                        !inRange(r.netOpponent, 0, maxPoints) ||
                        (r.netPlayer > 0 && r.netOpponent > 0)) {
                        ++skipped;
                        continue;
                    }
                    read.games.push_back(std::move(r));
                }
                // The note uses the hands query's message, or the games query's message when the
                // hands query left none.
                if (!queried)
                    read.notes << name + QStringLiteral(": the history could not be read (%1).")
                                             .arg(q.lastError().text().isEmpty()
                                                      ? g.lastError().text()
                                                      : q.lastError().text());
                // All skipped rows share one note: with 3 skipped it ends "3 damaged entries were
                // left out."
                if (skipped > 0)
                    read.notes << name + QStringLiteral(": %1 damaged %2 left out.")
                                             .arg(skipped)
                                             .arg(skipped == 1 ? QStringLiteral("entry was")
                                                               : QStringLiteral("entries were"));
            }
            db.close();
        }
    }
    // This runs on every path, including a missing driver, so the connection name never lingers in
    // the registry.
    QSqlDatabase::removeDatabase(connection);
    return read;
}

}  // namespace corvale::records
