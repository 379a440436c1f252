/*
 * Gathers a player's win and loss counts from two sources. scoreFilesRead scans the Scores folder
 * for that player's hand, game and match files, checks each file's record structure and tallies
 * them per opponent label, noting the first fault of a damaged file while counting what parsed.
 * statisticsCompute filters an already-read history by opponent and scoring kind, keeping one row
 * per opponent plus a total. It orders games by time to derive winning runs, a running net and
 * weekly counts. statisticsOpponents lists every label either source knows.
 */
#include "records/statistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "records/lineRecordFile.h"
#include "records/paths.h"
#include "records/safeName.h"
#include "records/scoreFiles.h"

namespace corvale::records {
namespace {

bool kindMatches(ScoringKind kind, bool hollywood) {
    // ScoringKind::any matches everything; the Hollywood kind matches only Hollywood records, and
    // any other kind only non-Hollywood ones.
    return kind == ScoringKind::any || (kind == ScoringKind::hollywood) == hollywood;
}

// A file name part back to the name: "_" and four hex digits stand for one
// character. A cut name (ending in '~' and a hash) stays as it is.
QString namePartDecoded(const QString& part) {
    if (part.contains(QLatin1Char('~'))) return part;
    QString name;
    for (qsizetype i = 0; i < part.size(); ++i) {
        // The escape needs four characters after the '_': "_0041" becomes 'A', while a '_'
        // followed by non-hex text or fewer characters is copied as it is.
        if (part[i] == QLatin1Char('_') && i + 4 < part.size()) {
            bool ok = false;
            const ushort unit = part.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                name += QChar(unit);
                i += 4;
                continue;
            }
        }
        name += part[i];
    }
    return name;
}

// The container's structure: what is wrong with it, or an empty text.
QString lineRecordFault(const QByteArray& bytes) {
    qsizetype at = 0;
    int record = 1;
    while (at < bytes.size()) {
        if (at + 2 > bytes.size())
            return QStringLiteral("the file ends inside record %1").arg(record);
        // Each record opens with a two-byte little-endian length, so bytes 05 00 mean 5
        // characters.
        const int length = static_cast<unsigned char>(bytes[at]) |
                           (static_cast<unsigned char>(bytes[at + 1]) << 8);
        if (length > lineRecordMaxLength)
            return QStringLiteral("record %1 claims %2 characters, more than a record holds")
                .arg(record)
                .arg(length);
        if (at + 2 + length > bytes.size())
            return QStringLiteral("the file ends inside record %1").arg(record);
        // Records sit in fixed slots of lineRecordSize bytes, so the walk steps a whole slot
        // whatever the length; only the length and its characters must fit in the file.
        at += lineRecordSize;
        ++record;
    }
    return {};
}

// A score as the files keep it: digits after optional blanks.
bool scoreText(const QString& text, int* value) {
    const QString t = text.trimmed();
    // Nine digits at most keep toInt within int range. Signs, inner blanks and empty text are
    // refused and leave *value unchanged.
    if (t.isEmpty() || t.size() > 9) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    *value = t.toInt();
    return true;
}

struct FileRead {
    QStringList records;
    QString fault;  // empty when the file could be read
};

FileRead fileRead(const QString& path) {
    FileRead read;
    QFile file(path);
    if (QFileInfo(path).size() > maxScoreFileBytes) {
        read.fault = QStringLiteral("it is larger than any score file (%1 bytes)")
                         .arg(QFileInfo(path).size());
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        read.fault = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return read;
    }
    const QByteArray bytes = file.read(maxScoreFileBytes + 1);
    // Records are parsed only when the structure check passes, so a faulty file yields a fault and
    // no records.
    read.fault = lineRecordFault(bytes);
    if (read.fault.isEmpty()) read.records = parseLineRecords(bytes);
    return read;
}

// Game or match lines: each record "player:opponent"; a lone ":" is a drawn
// Hollywood set (game files only).
void pairLinesRead(const QStringList& records, bool games, ScoreFilesPair& pair,
                   QStringList& faults) {
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString& r = records[i];
        const int n = static_cast<int>(i) + 1;
        const qsizetype colon = r.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            faults << QStringLiteral("record %1 (\"%2\") has no \":\"").arg(n).arg(r.left(20));
            continue;
        }
        // Only game files accept a lone ":" as a drawn set; in a match file it fails the score
        // check below.
        if (games && r.trimmed() == QLatin1String(":")) {
            ++pair.matchGamesDrawn;
            continue;
        }
        int player = 0;
        int opponent = 0;
        if (!scoreText(r.left(colon), &player) || !scoreText(r.mid(colon + 1), &opponent)) {
            faults << QStringLiteral("record %1 (\"%2\") is not two scores").arg(n).arg(r.left(20));
            continue;
        }
        if (games) {
            // A game record names one winner with a positive score; "0:0" counts no win or loss
            // and adds nothing to the net.
            if (player > 0 && opponent > 0) {
                faults << QStringLiteral("record %1 gives both players a win").arg(n);
                continue;
            }
            if (player > 0) ++pair.matchGamesWon;
            if (opponent > 0) ++pair.matchGamesLost;
            pair.matchNet += player - opponent;
        } else {
            if (player > opponent) ++pair.matchesWon;
            if (opponent > player) ++pair.matchesLost;
        }
    }
}

// " 25 -140": points and total, each in three characters.
bool handLineRead(const QString& line, int* points) {
    int total = 0;
    // For " 25 -140" the points are " 25" and the total "140"; characters 3 and 4 must be " -",
    // and negative points fail.
    return line.size() >= 8 && line.mid(3, 2) == QLatin1String(" -") &&
           scoreText(line.left(3), points) && scoreText(line.mid(5), &total);
}

void handFileRead(const QStringList& records, ScoreFilesPair& pair, QStringList& faults) {
    if (records.isEmpty()) return;
    // The first record is a header that must hold at least 71 characters. Hands start at the
    // second record, so hand numbers in faults equal i.
    if (records.first().size() < 71) {
        faults << QStringLiteral("its first record is cut short (%1 of 71 characters)")
                      .arg(records.first().size());
        return;
    }
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QString& r = records[i];
        const qsizetype colon = r.indexOf(QLatin1Char(':'));
        int player = 0;
        int opponent = 0;
        if (colon < 0 || !handLineRead(r.left(colon), &player) ||
            !handLineRead(r.mid(colon + 1), &opponent)) {
            faults << QStringLiteral("hand %1 (\"%2\") is not a hand line").arg(i).arg(r.left(20));
            continue;
        }
        ++pair.currentGameHands;
        // A hand is won when the player's points exceed the opponent's; equal points count as
        // played only.
        if (player > opponent) ++pair.currentGameHandsWon;
    }
}

}  // namespace

QString opponentLabel(const QString& opponent, bool network) {
    return network ? opponent + QStringLiteral(" (network)") : opponent;
}

ScoreFilesRead scoreFilesRead(const QString& player) {
    ScoreFilesRead read;
    const QDir folder(paths::dataDir() + QStringLiteral("/Scores"));
    if (!folder.exists()) return read;
    const QString middle = safeFileNamePart(player) + QStringLiteral(" vs ");
    struct Kind {
        const char* prefix;
        const char* ending;
        bool network;
        int what;  // 0 hands, 1 games, 2 matches
    };
    // Six kinds: hand, game and match files, each in a local and a network form told apart by the
    // ending.
    static const Kind kinds[] = {
        {"handScores ", "gsh", false, 0},   {"handScores ", ".nth", true, 0},
        {"gameScores ", ".gsg", false, 1},  {"gameScores ", ".ntg", true, 1},
        {"matchScores ", ".gsm", false, 2}, {"matchScores ", ".ntm", true, 2},
    };
    // Keyed by label, so a local and a network opponent of the same name stay apart, and the
    // result comes out in label order.
    std::map<QString, ScoreFilesPair> pairs;
    const QStringList names = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        for (const Kind& kind : kinds) {
            const QString head = QLatin1String(kind.prefix) + middle;
            const QString ending = QLatin1String(kind.ending);
            // The name must be longer than prefix plus ending, so the opponent part is never
            // empty.
            if (!name.startsWith(head) || !name.endsWith(ending) ||
                name.size() <= head.size() + ending.size())
                continue;
            const QString opponent = opponentLabel(
                namePartDecoded(name.mid(head.size(), name.size() - head.size() - ending.size())),
                kind.network);
            ScoreFilesPair& pair = pairs[opponent];
            pair.opponent = opponent;
            const FileRead file = fileRead(folder.filePath(name));
            QStringList faults;
            if (!file.fault.isEmpty())
                faults << file.fault;
            else if (kind.what == 0)
                handFileRead(file.records, pair, faults);
            else
                pairLinesRead(file.records, kind.what == 1, pair, faults);
            // A note names the file, its first fault and how many more there were.
            if (!faults.isEmpty())
                read.notes << QStringLiteral("Scores/") + name + QStringLiteral(": ") +
                                  faults.first() +
                                  (faults.size() > 1
                                       ? QStringLiteral(" (and %1 more)").arg(faults.size() - 1)
                                       : QString()) +
                                  QStringLiteral("; what could be read is counted.");
            break;
        }
    }
    for (auto& [label, pair] : pairs) read.pairs.push_back(pair);
    return read;
}

Statistics statisticsCompute(const HistoryRead& history, const StatisticsFilter& filter) {
    Statistics s;
    s.total.opponent = QStringLiteral("Total");
    std::map<QString, OpponentFigures> rows;
    auto rowOf = [&rows](const QString& label) -> OpponentFigures& {
        OpponentFigures& row = rows[label];
        row.opponent = label;
        return row;
    };
    auto wanted = [&filter](const QString& label, bool hollywood) {
        return (filter.opponent.isEmpty() || filter.opponent == label) &&
               kindMatches(filter.kind, hollywood);
    };

    for (const HistoryHand& h : history.hands) {
        const QString label = opponentLabel(h.opponent, h.network);
        if (!wanted(label, h.hollywood)) continue;
        for (OpponentFigures* f : {&rowOf(label), &s.total}) {
            ++f->handsPlayed;
            if (h.playerWon) ++f->handsWon;
            // Gins count only the player's own knocks and undercuts only hands the player did not
            // knock; knocks and knock deadwood leave gins out.
            if (h.playerKnocked && h.gin) ++f->gins;
            if (!h.playerKnocked && h.undercut) ++f->undercuts;
            if (h.playerKnocked && !h.gin) {
                ++f->knocks;
                f->knockDeadwood += h.knockerDeadwood;
            }
        }
    }

    std::vector<const HistoryGame*> games;
    for (const HistoryGame& g : history.games)
        if (wanted(opponentLabel(g.opponent, g.network), g.hollywood)) games.push_back(&g);
    // A stable sort keeps games that finished at the same moment in history order, and the runs
    // and weeks follow this order.
    std::stable_sort(games.begin(), games.end(), [](const HistoryGame* a, const HistoryGame* b) {
        return a->finishedAt < b->finishedAt;
    });
    std::map<QString, int> runs;
    int totalRun = 0;
    int net = 0;
    for (const HistoryGame* g : games) {
        const QString label = opponentLabel(g->opponent, g->network);
        const bool won = g->netPlayer > 0;
        OpponentFigures& row = rowOf(label);
        int& run = runs[label];
        // Any game the player did not win on net points resets the run, so W W L W gives a longest
        // run of 2.
        run = won ? run + 1 : 0;
        totalRun = won ? totalRun + 1 : 0;
        row.longestWinningRun = std::max(row.longestWinningRun, run);
        s.total.longestWinningRun = std::max(s.total.longestWinningRun, totalRun);
        for (OpponentFigures* f : {&row, &s.total}) {
            ++f->gamesPlayed;
            if (won) ++f->gamesWon;
            f->netPoints += g->netPlayer - g->netOpponent;
        }
        net += g->netPlayer - g->netOpponent;
        // Each game adds one point to the net curve: the cumulative difference after that game.
        s.net.push_back({g->finishedAt, net});

        const QDate day = g->finishedAt.toLocalTime().date();
        // dayOfWeek runs from 1 on Monday to 7 on Sunday, so a Sunday steps back six days to its
        // Monday.
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        if (s.weeks.empty()) s.weeks.push_back({monday});
        // Weeks without games are added as empty entries, keeping one entry per week from the
        // first game's week on.
        while (s.weeks.back().monday < monday)
            s.weeks.push_back({s.weeks.back().monday.addDays(7)});
        WeekGames* week = &s.weeks.back();  // games are in order of time
        ++week->played;
        if (won) ++week->won;
    }
    // Rows exist only for opponents with a wanted hand or game; the total row is kept apart in
    // s.total.
    for (auto& [label, row] : rows) s.opponents.push_back(row);
    return s;
}

QStringList statisticsOpponents(const HistoryRead& history, const ScoreFilesRead& files) {
    QStringList labels;
    // Labels are taken from all records, ignoring any filter.
    for (const HistoryHand& h : history.hands) labels << opponentLabel(h.opponent, h.network);
    for (const HistoryGame& g : history.games) labels << opponentLabel(g.opponent, g.network);
    for (const ScoreFilesPair& p : files.pairs) labels << p.opponent;
    labels.removeDuplicates();
    // Duplicates are removed by exact text, then the list is sorted without regard to letter case.
    labels.sort(Qt::CaseInsensitive);
    return labels;
}

}  // namespace corvale::records
