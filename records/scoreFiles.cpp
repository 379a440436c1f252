/*
 * Saves and loads the hand, game and match score lists kept for each player-and-opponent pair as
 * line-record files under Scores/. Each list is a 1-based vector of text (slot 0 unused);
 * listRecords joins slots into "player:opponent" records and readPairs splits them back. The hand
 * file begins with a fixed-column header that formatHandScoreHeader builds and
 * parseHandScoreHeader reads. When a hand save also changes the game list, both files are staged
 * and committed through a commit file, and loads and saves run pairRecover first so a save that
 * was cut short is finished or dropped. The counters gamesPlayed, gamesStored and gamesSaved track
 * memory against disk, so the game file is written only when they differ.
 */
#include "records/scoreFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "records/atomicFile.h"
#include "records/lineRecordFile.h"
#include "records/paths.h"
#include "records/safeName.h"

namespace corvale::records {
namespace {

// Separates the paragraphs of lastPlayedSummary with a blank line.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// "000": at least three digits. Kept to 0..999 so the header's columns hold.
QString field3(int value) {
    // 7 gives "007", 1500 gives "999" and -3 gives "000".
    return QStringLiteral("%1").arg(std::clamp(value, 0, 999), 3, 10, QLatin1Char('0'));
}

// fieldAt(line, 5) reads characters 5..7, which are indexes 4..6.
int fieldAt(const QString& line, int position) {  // 1-based position of a 3-character field
    return scoreLineValue(line.mid(position - 1, 3));
}

// Reads slots 1..count; the vectors must hold at least count + 1 entries, which emptyList
// provides.
QStringList listRecords(const std::vector<QString>& player, const std::vector<QString>& opponent,
                        int count) {
    QStringList records;
    // A negative count gives no records, and a count that is too large stops at the last slot.
    count = std::clamp(count, 0, scoreListSlots);
    for (int n = 1; n <= count; ++n) records.append(player[n] + QLatin1Char(':') + opponent[n]);
    return records;
}

// Fills a pair of lists from records split at their first ':'; returns the
// count: the index of the last record, or 0 when the last one had no ':'.
int readPairs(const QStringList& records, std::vector<QString>& player,
              std::vector<QString>& opponent, int firstIndex = 0) {
    int count = 0;
    for (qsizetype i = firstIndex; i < records.size(); ++i) {
        const int n = static_cast<int>(i - firstIndex) + 1;
        // n is the 1-based slot, so records past scoreListSlots are dropped.
        if (n > scoreListSlots) break;  // more than any list holds: ignored
        const QString& record = records[i];
        const qsizetype colon = record.indexOf(QLatin1Char(':'));
        // Records "10:5", "x", "3:4" give 3, but "10:5", "x" give 0; a slot whose record lacks ':'
        // keeps its old text.
        if (colon < 0) {
            count = 0;
            continue;
        }
        // Splits only at the first colon: "a:b:c" gives player "a" and opponent "b:c".
        player[n] = record.left(colon);
        opponent[n] = record.mid(colon + 1);
        count = n;
    }
    return count;
}

int linesTotal(const std::vector<QString>& lines, int count) {
    qint64 sum = 0;  // wide: no list of bounded lines comes near its limits
    count = std::clamp(count, 0, scoreListSlots);
    for (int n = 1; n <= count; ++n) sum += scoreLineValue(lines[n]);
    // Clamps the wide sum into the int range before narrowing.
    return static_cast<int>(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void emptyList(std::vector<QString>& list) {
    // scoreListSlots + 1 entries make index scoreListSlots valid; every slot starts empty.
    list.assign(scoreListSlots + 1, QString());
}

}  // namespace

// Reads an optional sign and then leading digits, ignoring whatever follows: " -14x" gives -14,
// while "abc" and "" give 0.
int scoreLineValue(const QString& line) {
    const QString t = line.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        // Stops at the first digit that takes the value past maxScoreLineValue and returns that
        // bound, negated when the sign was '-'.
        if (value > maxScoreLineValue) {  // no score comes near: a damaged file
            value = maxScoreLineValue;
            break;
        }
    }
    return negative ? -value : value;
}

QString formatHandScoreHeader(const HandScoreHeader& h) {
    // Nine three-character fields joined by blanks start at columns 1, 5, ... 33, the positions
    // parseHandScoreHeader reads.
    QStringList rules{field3(h.gameType),
                      field3(h.spadeDoubles ? 1 : 0),
                      field3(h.hollywoodScoring ? 1 : 0),
                      field3(h.gameScoreValue),
                      field3(h.gameBonusValue),
                      field3(h.skunkBonusValue),
                      field3(h.boxBonusValue),
                      field3(h.ginBonusValue),
                      field3(h.undercutBonusValue)};
    QString line = rules.join(QLatin1Char(' '));
    // Ten panel fields follow with no separator, filling columns 36..65.
    for (const ScorePanelColumn& c : {h.panel.player, h.panel.opponent})
        line +=
            field3(c.previous) + field3(c.last) + field3(c.bonus) + field3(c.total) + field3(c.won);
    // Both texts are three characters long, so the columns after them stay fixed.
    line += h.spadeMarker ? QStringLiteral("YES") : QStringLiteral(" NO");
    line += field3(h.handsPlayed);
    line += h.date;
    // A long date loses its end rather than the line growing past the record limit.
    return line.left(lineRecordMaxLength);
}

HandScoreHeader parseHandScoreHeader(const QString& line) {
    HandScoreHeader h;
    h.gameType = fieldAt(line, 1);
    // Only exactly 1 counts as true.
    h.spadeDoubles = fieldAt(line, 5) == 1;
    h.hollywoodScoring = fieldAt(line, 9) == 1;
    h.gameScoreValue = fieldAt(line, 13);
    h.gameBonusValue = fieldAt(line, 17);
    h.skunkBonusValue = fieldAt(line, 21);
    h.boxBonusValue = fieldAt(line, 25);
    h.ginBonusValue = fieldAt(line, 29);
    h.undercutBonusValue = fieldAt(line, 33);
    // The panel's columns and the hand count hold 000..999: a damaged file's
    // "-14" reads as what a save writes back, so a load, save and load agree.
    int at = 36;
    for (ScorePanelColumn* c : {&h.panel.player, &h.panel.opponent}) {
        for (int* v : {&c->previous, &c->last, &c->bonus, &c->total, &c->won}) {
            *v = std::clamp(fieldAt(line, at), 0, 999);
            at += 3;
        }
    }
    // Index 65 is column 66, right after the 30 panel characters.
    h.spadeMarker = line.mid(65, 3) == QLatin1String("YES");
    h.handsPlayed = std::clamp(fieldAt(line, 69), 0, 999);
    // The date is everything from column 72 on.
    h.date = line.mid(71);
    return h;
}

QString handLineText(int points, int total) {
    // Points 5 and total 120 give "  5 -120"; handLinePoints reads the first three characters and
    // handLineTotal the last three.
    return QStringLiteral("%1 -%2").arg(points, 3).arg(total, 3);
}

int handLinePoints(const QString& line) {
    return scoreLineValue(line.left(3));
}
int handLineTotal(const QString& line) {
    return scoreLineValue(line.right(3));
}

QString gameLineText(int net) {
    // 42 gives "042"; a negative net is written as "000".
    return QStringLiteral("%1").arg(std::max(net, 0), 3, 10, QLatin1Char('0'));
}

QString scoreDateText(const QDate& date) {
    const QString local = QLocale::system().toString(date, QLocale::ShortFormat);
    // The file is Latin-1: a date the code page cannot hold is written as ISO.
    for (const QChar c : local)
        if (c.unicode() > 0xff) return date.toString(Qt::ISODate);
    // An empty system format also falls back to ISO.
    return local.isEmpty() ? date.toString(Qt::ISODate) : local;
}

// All six lists start with every slot valid and empty.
ScoreLists::ScoreLists() {
    for (auto* list : {&handLinesPlayer, &handLinesOpponent, &gameLinesPlayer, &gameLinesOpponent,
                       &matchLinesPlayer, &matchLinesOpponent})
        emptyList(*list);
}

namespace {
// Kind "gameScores ", players "A" and "B" and ending ".gsg" give "Scores/gameScores A vs B.gsg".
QString scorePath(const char* kind, const ScoreLists& s, const char* ending) {
    return QStringLiteral("Scores/") + QLatin1String(kind) + safeFileNamePart(s.playerName) +
           QStringLiteral(" vs ") + safeFileNamePart(s.opponentName) + QLatin1String(ending);
}
}  // namespace

namespace {

// The hand and game files of a pair are committed together. Each new file is
// first written complete beside its target as "<target>.staged"; then the
// commit file "<hand file>.commit" names what is to happen ("hand staged" or
// "hand remove", "game staged") and is itself written atomically: that is the
// moment the save happens. The staged files are then renamed over their
// targets and the commit file removed. Whoever finds a commit file finishes
// it; staged files without one are dropped.
const QString kStaged = QStringLiteral(".staged");
const QString kCommit = QStringLiteral(".commit");

bool renameOver(const QString& from, const QString& to) {
    // rename() replaces the target in one step; QFile::rename would not.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Applies each step the commit file names, then removes both staged files and the commit file;
// with no commit file, only the removals happen.
void pairRecover(const QString& hand, const QString& game) {
    const QString commit = hand + kCommit;
    bool exists = false;
    bool ok = true;
    const QByteArray plan = readWholeFile(commit, &exists, &ok, 256);
    if (exists && ok) {
        // Steps match whole lines; the empty piece after the final newline matches nothing.
        const QList<QByteArray> steps = plan.split('\n');
        if (steps.contains("hand remove")) removeFile(hand);
        // The existence check skips a rename already done before a crash, so finishing a commit
        // twice does no harm.
        if (steps.contains("hand staged") && QFileInfo::exists(hand + kStaged))
            renameOver(hand + kStaged, hand);
        if (steps.contains("game staged") && QFileInfo::exists(game + kStaged))
            renameOver(game + kStaged, game);
    }
    // Finished, or never committed: nothing staged is wanted any more.
    removeFile(hand + kStaged);
    removeFile(game + kStaged);
    // The commit file is removed last, so a crash before this line leaves it to be finished on the
    // next call.
    removeFile(commit);
}

// Scores/ is swept once per run for what killed saves left behind.
void scoresFolderSweep(const QString& anyScoreFile) {
    staleTemporaryFilesSweep(QFileInfo(anyScoreFile).absolutePath());
}

}  // namespace

QString ScoreLists::handScoresRelativePath() const {
    return scorePath("handScores ", *this, networkGame ? ".nth" : "gsh");
}
QString ScoreLists::gameScoresRelativePath() const {
    // Network games use their own endings, so scores against the same opponent stay separate from
    // local ones.
    return scorePath("gameScores ", *this, networkGame ? ".ntg" : ".gsg");
}
QString ScoreLists::matchScoresRelativePath() const {
    return scorePath("matchScores ", *this, networkGame ? ".ntm" : ".gsm");
}

bool ScoreLists::handScoresSave(const engine::GameOptions& rules, const ScorePanel& panel,
                                bool spadeMarker, const QDate& today) {
    const QString path = paths::dataFile(handScoresRelativePath());
    const QString gamePath = paths::dataFile(gameScoresRelativePath());
    scoresFolderSweep(path);
    // Finishes any earlier commit first, so it cannot later rename older staged files over this
    // save.
    pairRecover(path, gamePath);

    // gamesStored catches up with gamesPlayed, capped at the slot count: 3 played and 2 stored
    // gives 3.
    if (gamesStored < gamesPlayed) gamesStored = std::min(gamesPlayed, scoreListSlots);
    // gamesSaved is the count last written, so a difference means the game file must change too.
    const bool gameChanged = gamesStored != gamesSaved;
    // With no hands and no games, the hand file is deleted rather than written.
    const bool handRemoved = handsPlayed == 0 && gamesPlayed == 0;
    QStringList records;
    if (!handRemoved) records = handScoreRecords(rules, panel, spadeMarker, today);
    // Only the hand file changes, so a single write or removal is enough and no commit is needed.
    if (!gameChanged) return handRemoved ? removeFile(path) : writeLineRecordFile(path, records);

    // Both files change: one commit for the pair.
    if (!handRemoved && !writeLineRecordFile(path + kStaged, records)) return false;
    if (!writeLineRecordFile(gamePath + kStaged,
                             listRecords(gameLinesPlayer, gameLinesOpponent, gamesStored))) {
        // Game staging failed: the staged hand file is dropped and both targets stay untouched.
        removeFile(path + kStaged);
        return false;
    }
    const QByteArray plan =
        QByteArray(handRemoved ? "hand remove" : "hand staged") + "\ngame staged\n";
    // Writing the commit file is the moment the save happens; if it fails, pairRecover finds no
    // commit and drops the staged files, leaving both old files.
    if (!saveFileAtomically(path + kCommit, plan)) {
        pairRecover(path, gamePath);  // drops the staged files
        return false;
    }
    // Carries out the plan just committed: renames the staged files over their targets and removes
    // the commit file.
    pairRecover(path, gamePath);
    gamesSaved = gamesStored;
    return true;
}

// Builds the header line, then hand pairs 1..handsPlayed.
QStringList ScoreLists::handScoreRecords(const engine::GameOptions& rules, const ScorePanel& panel,
                                         bool spadeMarker, const QDate& today) const {
    HandScoreHeader h;
    h.gameType = rules.gameType;
    h.spadeDoubles = rules.spadeDoubles;
    h.hollywoodScoring = rules.hollywoodScoring;
    h.gameScoreValue = rules.gameScoreValue;
    h.gameBonusValue = rules.gameBonusValue;
    h.skunkBonusValue = rules.skunkBonusValue;
    h.boxBonusValue = rules.boxBonusValue;
    h.ginBonusValue = rules.ginBonusValue;
    h.undercutBonusValue = rules.undercutBonusValue;
    h.panel = panel;
    h.spadeMarker = spadeMarker;
    h.handsPlayed = handsPlayed;
    h.date = scoreDateText(today);

    QStringList records{formatHandScoreHeader(h)};
    records += listRecords(handLinesPlayer, handLinesOpponent, handsPlayed);
    return records;
}

// Returns false when the file is missing, empty or has an empty first line; rules, panel and
// marker are then left untouched.
bool ScoreLists::handScoresLoad(engine::GameOptions& rules, ScorePanel& panel, bool& spadeMarker) {
    lastPlayedSummary.clear();
    const QString path = paths::dataFile(handScoresRelativePath());
    scoresFolderSweep(path);
    pairRecover(path, paths::dataFile(gameScoresRelativePath()));
    const QStringList records =
        readLineRecordFile(paths::findFile(handScoresRelativePath()), nullptr, maxScoreFileBytes);
    if (records.isEmpty() || records.first().isEmpty()) return false;

    const HandScoreHeader h = parseHandScoreHeader(records.first());
    rules.gameType = h.gameType;
    rules.spadeDoubles = h.spadeDoubles;
    rules.hollywoodScoring = h.hollywoodScoring;
    rules.gameScoreValue = h.gameScoreValue;
    rules.gameBonusValue = h.gameBonusValue;
    rules.skunkBonusValue = h.skunkBonusValue;
    rules.boxBonusValue = h.boxBonusValue;
    rules.ginBonusValue = h.ginBonusValue;
    rules.undercutBonusValue = h.undercutBonusValue;
    // A damaged header must not leave rules the game cannot play by.
    const engine::GameOptions sane = engine::gameOptionsSanitized(rules);
    // Assigned only when sanitizing changed something.
    if (!(sane == rules)) rules = sane;
    panel = h.panel;
    spadeMarker = h.spadeMarker;

    emptyList(handLinesPlayer);
    emptyList(handLinesOpponent);
    handsPlayed = std::clamp(h.handsPlayed, 0, maxHands);
    if (records.size() > 1) {
        // The count of pairs actually read replaces the header's count: a header claiming 5 with 3
        // pairs gives 3.
        handsPlayed = std::min(readPairs(records, handLinesPlayer, handLinesOpponent, 1), maxHands);
    } else {
        handsPlayed = 0;  // the header promised hands the file does not hold
    }

    QString hands;
    if (handsPlayed == 0)
        hands = QStringLiteral("A new hand will be started.");
    else
        hands = QString::number(handsPlayed) +
                (handsPlayed == 1 ? QStringLiteral(" hand was") : QStringLiteral(" hands were")) +
                QStringLiteral(" completed in that game.");
    // Paragraphs are separated by CR LF pairs, giving blank lines between them.
    lastPlayedSummary = QStringLiteral("You last played ") + opponentName + QLatin1Char(' ') +
                        h.date + QLatin1Char('.') + kCrLf2 + hands + kCrLf2 +
                        QStringLiteral("The game score is set to ") +
                        QString::number(rules.gameScoreValue) + QLatin1Char('.') + kCrLf2 +
                        (rules.hollywoodScoring ? QStringLiteral("Game scoring is Hollywood.")
                                                : QStringLiteral("Game scoring is Standard."));
    return true;
}

bool ScoreLists::gameScoresSave() {
    if (gamesStored < gamesPlayed) gamesStored = std::min(gamesPlayed, scoreListSlots);
    // Nothing new since the last write: returns true without touching the disk.
    if (gamesStored == gamesSaved) return true;
    const QString path = paths::dataFile(gameScoresRelativePath());
    scoresFolderSweep(path);
    // Finishes any pending commit first, so it cannot later rename an older staged game file over
    // this write.
    pairRecover(paths::dataFile(handScoresRelativePath()), path);
    const bool ok =
        writeLineRecordFile(path, listRecords(gameLinesPlayer, gameLinesOpponent, gamesStored));
    if (ok) gamesSaved = gamesStored;
    return ok;
}

void ScoreLists::gameScoresLoad() {
    emptyList(gameLinesPlayer);
    emptyList(gameLinesOpponent);
    const QString path = paths::dataFile(gameScoresRelativePath());
    scoresFolderSweep(path);
    pairRecover(paths::dataFile(handScoresRelativePath()), path);
    bool ok = true;
    const QStringList records =
        readLineRecordFile(paths::findFile(gameScoresRelativePath()), &ok, maxScoreFileBytes);
    // An unreadable file counts as holding no games.
    const int count = ok ? readPairs(records, gameLinesPlayer, gameLinesOpponent) : 0;
    // All three counters agree, since memory now matches the disk.
    gamesStored = gamesPlayed = gamesSaved = count;
}

void ScoreLists::gameScoresClear() {
    emptyList(gameLinesPlayer);
    emptyList(gameLinesOpponent);
    // gamesSaved keeps its old value, so the next gameScoresSave sees a difference and writes the
    // now-empty list.
    gamesStored = gamesPlayed = 0;
}

bool ScoreLists::matchScoresSave(int count) {
    const QString path = paths::dataFile(matchScoresRelativePath());
    // The deletion request removes the file whatever was played.
    if (count == matchDeletionRequest) return removeFile(path);
    // Nothing played in this run: leave the stored matches alone rather than
    // deleting them.
    if (handsPlayed == 0 && gamesPlayed == 0) return true;
    return writeLineRecordFile(path, listRecords(matchLinesPlayer, matchLinesOpponent, count));
}

void ScoreLists::matchScoresLoad() {
    bool ok = true;
    scoresFolderSweep(paths::dataFile(matchScoresRelativePath()));
    const QStringList records =
        readLineRecordFile(paths::findFile(matchScoresRelativePath()), &ok, maxScoreFileBytes);
    // An unreadable file counts as holding no matches.
    const int count = ok ? readPairs(records, matchLinesPlayer, matchLinesOpponent) : 0;
    matchesPlayed = count;
}

void ScoreLists::matchScoresClear() {
    emptyList(matchLinesPlayer);
    emptyList(matchLinesOpponent);
    matchesPlayed = 0;
    // Passing the deletion request removes the file.
    matchScoresSave(matchDeletionRequest);
}

void ScoreLists::handScoresClear() {
    emptyList(handLinesPlayer);
    emptyList(handLinesOpponent);
    handsPlayed = 0;
}

// Returns 0 when the local counts match the peer's, 1 when the hand counts differ, and 2 when the
// game counts differ, even if the hands differ too.
int ScoreLists::scoresCheck(int peerHands, int peerGames, engine::GameOptions& rules,
                            ScorePanel& panel, bool& spadeMarker) {
    handScoresLoad(rules, panel, spadeMarker);
    gameScoresLoad();
    scoreDiscrepancy = 0;
    if (handsPlayed != peerHands) scoreDiscrepancy = 1;
    if (gamesStored != peerGames) scoreDiscrepancy = 2;
    return scoreDiscrepancy;
}

int ScoreLists::gameLinesTotalPlayer() const {
    return linesTotal(gameLinesPlayer, gamesStored);
}
int ScoreLists::gameLinesTotalOpponent() const {
    return linesTotal(gameLinesOpponent, gamesStored);
}
int ScoreLists::matchLinesTotalPlayer() const {
    return linesTotal(matchLinesPlayer, matchesPlayed);
}
int ScoreLists::matchLinesTotalOpponent() const {
    return linesTotal(matchLinesOpponent, matchesPlayed);
}

ScoreLists::MatchRecordResult ScoreLists::recordMatchIfFull() {
    MatchRecordResult result;
    // Records at most once per matchRecorded flag, and only after the game list reaches maxGames.
    if (gamesStored < maxGames || matchRecorded) return result;
    matchRecorded = true;
    // Capped so the index never passes the last slot; 2 matches played gives index 3.
    const int index = std::min(matchesPlayed + 1, scoreListSlots);
    matchLinesPlayer[index] = QString::number(gameLinesTotalPlayer());
    matchLinesOpponent[index] = QString::number(gameLinesTotalOpponent());
    result.recorded = true;
    // Reaching maxMatches marks the list full, and matchesRenew lets matchesRenewIfDue clear it
    // later.
    if (index >= maxMatches) {
        result.full = true;
        matchesRenew = true;
    }
    matchScoresSave(index);
    // Reloading sets matchesPlayed from what the file now holds.
    matchScoresLoad();
    return result;
}

bool ScoreLists::matchesRenewIfDue() {
    // Clears only when a full match list has flagged a renewal, then resets the flag.
    if (!matchesRenew) return false;
    matchScoresClear();
    matchesRenew = false;
    return true;
}

bool ScoreLists::gamesRenewIfFull() {
    if (gamesStored < maxGames) return false;
    gameScoresClear();
    // Because gamesSaved still holds the old count, this save writes an empty game file.
    gameScoresSave();
    return true;
}

void ScoreLists::handLinesSet(int n, const QString& player, const QString& opponent) {
    // Indexes outside 1..scoreListSlots are ignored.
    if (n < 1 || n > scoreListSlots) return;
    handLinesPlayer[n] = player;
    handLinesOpponent[n] = opponent;
}

}  // namespace corvale::records
