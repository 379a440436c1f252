// The statistics: figures and series from the history, what the score files
// of a player hold, and what damaged files and a killed writer leave.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

#include "play/gameSession.h"
#include "records/lineRecordFile.h"
#include "records/scoreFiles.h"
#include "records/statistics.h"
#include "records/statisticsHistory.h"
#include "records/statisticsRecorder.h"
#include "recordsTestEnv.h"
#include "tests/engine/gameFixture.h"

using namespace corvale::records;

namespace {

// Every fixture time is an offset from this start. It is kept in UTC, so adding days never crosses
// a clock change, and days 0 to 6 fall in its week.
const QDateTime kStart(QDate(2026, 1, 5), QTime(20, 0), Qt::UTC);  // a Monday

// Builds one hand for Ann. Gin means a knock with zero deadwood, and an undercut is any non-gin
// hand whose winner is not the knocker; the winner takes 20 points. Example: knocked true,
// deadwood 9, won false gives undercut true and 20 points to the opponent.
HistoryHand hand(const QString& opponent, int day, bool playerKnocked, int knockerDeadwood,
                 bool playerWon, bool hollywood = false, bool network = false) {
    HistoryHand h;
    h.playedAt = kStart.addDays(day);
    h.player = QStringLiteral("Ann");
    h.opponent = opponent;
    h.network = network;
    h.hollywood = hollywood;
    h.playerKnocked = playerKnocked;
    h.knockerDeadwood = knockerDeadwood;
    h.gin = knockerDeadwood == 0;
    h.playerWon = playerWon;
    h.undercut = !h.gin && playerWon != playerKnocked;
    h.pointsPlayer = playerWon ? 20 : 0;
    h.pointsOpponent = playerWon ? 0 : 20;
    return h;
}

// Builds one finished game for Ann with both net scores; when both nets are 0 the game counts as
// drawn.
HistoryGame game(const QString& opponent, int day, int netPlayer, int netOpponent,
                 bool hollywood = false, bool network = false) {
    HistoryGame g;
    g.finishedAt = kStart.addDays(day);
    g.player = QStringLiteral("Ann");
    g.opponent = opponent;
    g.network = network;
    g.hollywood = hollywood;
    g.netPlayer = netPlayer;
    g.netOpponent = netOpponent;
    return g;
}

// Two computer opponents and one over the network, both scoring kinds.
HistoryRead fixture() {
    // Ann knocks without gin four times, with deadwood 7, 9, 4 and 2. Her own gin and her undercut
    // of The Boss count once each, while The Boss's undercut of her knock and Aunt Mabel's gin
    // count for neither.
    HistoryRead h;
    h.hands = {
        hand("The Boss", 0, true, 0, true),            // gin
        hand("The Boss", 0, true, 7, true),            // knock with 7
        hand("The Boss", 1, true, 9, false),           // knocked with 9, undercut
        hand("The Boss", 1, false, 5, true),           // undercut The Boss's knock
        hand("The Boss", 2, false, 3, false),          // The Boss knocked and won
        hand("Aunt Mabel", 9, true, 4, true, true),    // Hollywood knock with 4
        hand("Aunt Mabel", 9, false, 0, false, true),  // her gin
        hand("Sam", 15, true, 2, true, false, true),   // network knock with 2
    };
    h.games = {
        game("The Boss", 0, 120, 0),
        game("The Boss", 1, 80, 0),
        game("The Boss", 2, 0, 60),
        game("The Boss", 3, 95, 0),
        game("Aunt Mabel", 9, 0, 210, true),
        game("Aunt Mabel", 10, 0, 0, true),  // a drawn Hollywood set
        game("Sam", 15, 40, 0, false, true),
        game("The Boss", 16, 30, 0),
        game("The Boss", 17, 25, 0),
    };
    return h;
}

}  // namespace

// Each case names a filter and a row (Total or an opponent label) with the figures expected in
// that row. Traced from the fixture: the total net is 120+80-60+95-210+0+40+30+25 = 120, and the
// games end W W L W L D W W W, so the longest winning run is 3.
TEST(Statistics, FiguresPerOpponentAndInTotalFollowTheFilters) {
    struct Case {
        const char* what;
        StatisticsFilter filter;
        const char* row;  // "Total" or an opponent label
        int gamesPlayed, gamesWon, handsPlayed, handsWon, gins, undercuts, knocks;
        double averageDeadwood;
        int run, net;
    };
    // The Boss averages 8.0 from his knocks with 7 and 9. Aunt Mabel's row counts one hand won,
    // which is Ann's Hollywood knock with 4. A network opponent's label carries the suffix.
    const Case cases[] = {
        {"all, total", {}, "Total", 9, 6, 8, 5, 1, 1, 4, (7 + 9 + 4 + 2) / 4.0, 3, 120},
        {"all, The Boss", {}, "The Boss", 6, 5, 5, 3, 1, 1, 2, 8.0, 3, 290},
        {"all, a drawn set is no win", {}, "Aunt Mabel", 2, 0, 2, 1, 0, 0, 1, 4.0, 0, -210},
        {"network opponent apart", {}, "Sam (network)", 1, 1, 1, 1, 0, 0, 1, 2.0, 1, 40},
        {"only The Boss",
         {"The Boss", ScoringKind::any},
         "Total",
         6,
         5,
         5,
         3,
         1,
         1,
         2,
         8.0,
         3,
         290},
        {"only Hollywood",
         {"", ScoringKind::hollywood},
         "Total",
         2,
         0,
         2,
         1,
         0,
         0,
         1,
         4.0,
         0,
         -210},
        // The run of standard games: 2 won, 1 lost, then 95, 40 (Sam), 30, 25.
        {"only standard", {"", ScoringKind::standard}, "Total", 7, 6, 6, 4, 1, 1, 3, 6.0, 4, 330},
        {"nobody", {"Nobody", ScoringKind::any}, "Total", 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0},
    };
    const HistoryRead history = fixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Statistics s = statisticsCompute(history, c.filter);
        const OpponentFigures* f = nullptr;
        // Total is the whole-figures field, while any other label is searched among the
        // per-opponent rows.
        if (QLatin1String(c.row) == QLatin1String("Total")) {
            f = &s.total;
        } else {
            for (const OpponentFigures& o : s.opponents)
                if (o.opponent == QLatin1String(c.row)) f = &o;
        }
        // If no row carries the label, f stays null and this case stops here.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->gamesPlayed, c.gamesPlayed);
        EXPECT_EQ(f->gamesWon, c.gamesWon);
        EXPECT_EQ(f->handsPlayed, c.handsPlayed);
        EXPECT_EQ(f->handsWon, c.handsWon);
        EXPECT_EQ(f->gins, c.gins);
        EXPECT_EQ(f->undercuts, c.undercuts);
        EXPECT_EQ(f->knocks, c.knocks);
        EXPECT_DOUBLE_EQ(f->averageKnockDeadwood(), c.averageDeadwood);
        EXPECT_EQ(f->longestWinningRun, c.run);
        EXPECT_EQ(f->netPoints, c.net);
    }
}

TEST(Statistics, WeeksRunFromTheFirstGameToTheLastWithEmptyWeeksAndTheNetRunsOn) {
    // The weeks run Monday to Sunday, from the week of the first game to the week of the last,
    // each counting games played and won. net is a running sum in game order: 120, 200, 140, 235,
    // then -210 gives 25, the draw keeps 25, then 65, 95 and 120.
    const Statistics s = statisticsCompute(fixture(), {});
    // Days 0..3 in the week of 5 January, 9 and 10 in the next, 15..17 in the third.
    ASSERT_EQ(s.weeks.size(), 3u);
    EXPECT_EQ(s.weeks[0].monday, QDate(2026, 1, 5));
    EXPECT_EQ(s.weeks[1].monday, QDate(2026, 1, 12));
    EXPECT_EQ(s.weeks[2].monday, QDate(2026, 1, 19));
    EXPECT_EQ((std::vector<int>{s.weeks[0].won, s.weeks[1].won, s.weeks[2].won}),
              (std::vector<int>{3, 0, 3}));
    EXPECT_EQ((std::vector<int>{s.weeks[0].played, s.weeks[1].played, s.weeks[2].played}),
              (std::vector<int>{4, 2, 3}));
    std::vector<int> net;
    for (const NetPoint& p : s.net) net.push_back(p.runningNet);
    EXPECT_EQ(net, (std::vector<int>{120, 200, 140, 235, 25, 25, 65, 95, 120}));

    // A gap of a month shows as empty weeks, not as a jump.
    HistoryRead gap;
    // Days 0 and 28 span five Monday-started weeks; the three weeks between them hold no game but
    // still appear.
    gap.games = {game("The Boss", 0, 10, 0), game("The Boss", 28, 10, 0)};
    const Statistics g = statisticsCompute(gap, {});
    ASSERT_EQ(g.weeks.size(), 5u);
    EXPECT_EQ(g.weeks[2].played, 0);
    EXPECT_EQ(g.weeks[4].won, 1);
}

// Opponents come from the history rows and from the score-file pairs, and The Boss, found in both,
// is listed once. The expected list is in alphabetical order.
TEST(Statistics, OpponentsComeFromTheHistoryAndTheScoreFilesOnce) {
    ScoreFilesRead files;
    files.pairs.push_back({QStringLiteral("Zed")});
    files.pairs.push_back({QStringLiteral("The Boss")});
    EXPECT_EQ(statisticsOpponents(fixture(), files),
              (QStringList{"Aunt Mabel", "Sam (network)", "The Boss", "Zed"}));
}

// Writes and inspects score files under Scores/ in the user area.
class StatisticsFiles : public corvale::testenv::RecordsTest {
  protected:
    // ASSERT_TRUE inside a void helper returns only from the helper, and the calling test goes on.
    void writeRecords(const QString& name, const QStringList& lines) {
        ASSERT_TRUE(writeLineRecordFile(userFile(QStringLiteral("Scores/") + name), lines));
    }
    // A hand score header with a game score value of 100, the given hand count and a fixed date,
    // in the text formatHandScoreHeader produces.
    static QString header(int hands) {
        HandScoreHeader h;
        h.gameScoreValue = 100;
        h.handsPlayed = hands;
        h.date = QStringLiteral("2026-01-05");
        return formatHandScoreHeader(h);
    }
    // Returns null when no pair carries the label.
    const ScoreFilesPair* pairOf(const ScoreFilesRead& read, const QString& label) {
        for (const ScoreFilesPair& p : read.pairs)
            if (p.opponent == label) return &p;
        return nullptr;
    }
};

TEST_F(StatisticsFiles, TheScoreFilesOfThePlayerGiveTheCurrentMatchAndTheMatches) {
    // Each record holds the player's hand line, a colon, and the opponent's line. Ann outscores
    // the opponent in hands 1 and 3, giving 3 hands with 2 won.
    writeRecords("handScores Ann vs The Bossgsh",
                 {header(3), handLineText(25, 25) + ":" + handLineText(0, 0),
                  handLineText(0, 25) + ":" + handLineText(31, 31),
                  handLineText(12, 37) + ":" + handLineText(0, 31)});
    // The game lines read won, lost, won and one empty ":" line that counts as drawn, so the net
    // is 120-85+64.
    writeRecords("gameScores Ann vs The Boss.gsg", {"120:000", "000:085", "064:000", ":"});
    // Two match lines go to Ann (5400 and 4100) and one to the opponent (2500).
    writeRecords("matchScores Ann vs The Boss.gsm", {"5400:3100", "2000:2500", "4100:3900"});
    // The .ntg file is read as a network pair, labelled "Sam (network)".
    writeRecords("gameScores Ann vs Sam.ntg", {"033:000"});
    // Another player's files and a copy kept aside are not Ann's scores.
    writeRecords("gameScores Bob vs The Boss.gsg", {"500:000"});
    writeRecords("gameScores Ann vs The Boss.gsg.kept-20260105-200000", {"900:000"});

    // The Bob file and the copy with the extra suffix add no pair, so only The Boss and Sam
    // remain.
    const ScoreFilesRead read = scoreFilesRead(QStringLiteral("Ann"));
    EXPECT_TRUE(read.notes.isEmpty()) << read.notes.join('\n').toStdString();
    ASSERT_EQ(read.pairs.size(), 2u);
    const ScoreFilesPair* boss = pairOf(read, "The Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->matchGamesWon, 2);
    EXPECT_EQ(boss->matchGamesLost, 1);
    EXPECT_EQ(boss->matchGamesDrawn, 1);
    EXPECT_EQ(boss->matchNet, 120 - 85 + 64);
    EXPECT_EQ(boss->matchesWon, 2);
    EXPECT_EQ(boss->matchesLost, 1);
    EXPECT_EQ(boss->currentGameHands, 3);
    EXPECT_EQ(boss->currentGameHandsWon, 2);
    const ScoreFilesPair* sam = pairOf(read, "Sam (network)");
    ASSERT_NE(sam, nullptr);
    EXPECT_EQ(sam->matchGamesWon, 1);
}

// Each damaged file must give exactly one note that names its Scores path and fault, and its bytes
// must stay exactly as written.
TEST_F(StatisticsFiles, DamagedScoreFilesGiveANoteNamingFileAndFaultAndAreNotTouched) {
    QByteArray overlong = formatLineRecords({"120:000"});
    overlong[0] = char(200);  // a length no record holds
    // Chopping 3 bytes from a two-record file leaves the second record incomplete.
    QByteArray cut = formatLineRecords({"120:000", "000:040"});
    cut.chop(3);
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* fault;
    };
    // The hand file without a header has only a 7-character record where the first needs 71. The
    // last file is larger than maxScoreFileBytes.
    const Case cases[] = {
        {"gameScores Ann vs A.gsg", overlong, "record 1 claims 200 characters"},
        {"gameScores Ann vs B.gsg", cut, "the file ends inside record 2"},
        {"gameScores Ann vs C.gsg", formatLineRecords({"120:000", "no colon"}),
         "record 2 (\"no colon\") has no \":\""},
        {"gameScores Ann vs D.gsg", formatLineRecords({"12x:000"}),
         "record 1 (\"12x:000\") is not two scores"},
        {"gameScores Ann vs E.gsg", formatLineRecords({"050:070"}),
         "record 1 gives both players a win"},
        {"matchScores Ann vs F.gsm", formatLineRecords({"-5:7"}), "is not two scores"},
        {"handScores Ann vs Ggsh", formatLineRecords({"001 000"}),
         "its first record is cut short (7 of 71 characters)"},
        {"handScores Ann vs Hgsh", formatLineRecords({header(1), " 25 - 25: 0"}),
         "hand 1 (\" 25 - 25: 0\") is not a hand line"},
        {"gameScores Ann vs I.gsg", QByteArray(maxScoreFileBytes + 10, 'x'),
         "larger than any score file"},
    };
    for (const Case& c : cases) writeBytes(userFile(QStringLiteral("Scores/") + c.file), c.bytes);

    const ScoreFilesRead read = scoreFilesRead(QStringLiteral("Ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Filtering on the path followed by ":" picks out only this file's notes.
        const QStringList notes =
            read.notes.filter(QStringLiteral("Scores/") + QLatin1String(c.file) + ":");
        ASSERT_EQ(notes.size(), 1) << read.notes.join('\n').toStdString();
        EXPECT_TRUE(notes.first().contains(QLatin1String(c.fault))) << notes.first().toStdString();
        EXPECT_EQ(readBytes(userFile(QStringLiteral("Scores/") + c.file)), c.bytes);
    }
    // What could be read still counts: C's first game was won.
    for (const ScoreFilesPair& p : read.pairs)
        if (p.opponent == "C") {
            // C's readable first record, 120:000, still counts as one game won despite its broken
            // second record.
            EXPECT_EQ(p.matchGamesWon, 1);
        }
}

class StatisticsStore : public corvale::testenv::RecordsTest {
  protected:
    // The history database lives under data/ in the user area.
    QString dbPath() const { return userFile("data/statistics.db"); }
};

TEST_F(StatisticsStore, RowsWrittenAreReadBackForTheirPlayerOnly) {
    {
        // The writer exists only in this block, so it is destroyed before historyRead opens the
        // file.
        StatisticsHistory history(dbPath());
        for (const HistoryHand& h : fixture().hands) ASSERT_TRUE(history.handAdd(h));
        for (const HistoryGame& g : fixture().games) ASSERT_TRUE(history.gameAdd(g));
        HistoryHand other = fixture().hands.front();
        other.player = QStringLiteral("Bob");
        ASSERT_TRUE(history.handAdd(other));
    }
    const HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
    EXPECT_TRUE(read.notes.isEmpty()) << read.notes.join('\n').toStdString();
    ASSERT_EQ(read.hands.size(), fixture().hands.size());
    ASSERT_EQ(read.games.size(), fixture().games.size());
    // Rows come back in the order written: index 2 is the knock with 9 that was undercut.
    const HistoryHand& h = read.hands[2];
    EXPECT_EQ(h.playedAt, fixture().hands[2].playedAt);
    EXPECT_TRUE(h.playerKnocked && h.undercut && !h.gin && !h.playerWon);
    EXPECT_EQ(h.knockerDeadwood, 9);
    // games[4] is Aunt Mabel's Hollywood game, which Ann lost by 210.
    EXPECT_EQ(read.games[4].netOpponent, 210);
    EXPECT_TRUE(read.games[4].hollywood);
    // Bob's single extra hand is kept apart from Ann's rows.
    EXPECT_EQ(historyRead(QStringLiteral("Bob"), dbPath()).hands.size(), 1u);
    // The same figures as from the rows themselves.
    EXPECT_EQ(statisticsCompute(read, {}).total.netPoints,
              statisticsCompute(fixture(), {}).total.netPoints);
}

TEST_F(StatisticsStore, AFileThatIsNoHistoryIsNamedAndLeftAsItWas) {
    // Plain text stands in the database's place: reading gives one note, opening fails with an
    // error, and the bytes are left untouched.
    const QByteArray junk("this is not a database, just some text long enough to look at");
    writeBytes(dbPath(), junk);
    const HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
    ASSERT_EQ(read.notes.size(), 1);
    EXPECT_TRUE(read.notes.first().startsWith("statistics.db: not a readable history"))
        << read.notes.first().toStdString();
    StatisticsHistory history(dbPath());
    EXPECT_FALSE(history.open());
    EXPECT_FALSE(history.error().isEmpty());
    EXPECT_EQ(readBytes(dbPath()), junk);

    // No file at all: an empty history, no note, and no file made by reading.
    const QString none = userFile("data/none.db");
    EXPECT_TRUE(historyRead(QStringLiteral("Ann"), none).notes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(StatisticsStore, ANewerLayoutIsNotReadNorChangedAndDamagedRowsAreLeftOut) {
    {
        StatisticsHistory history(dbPath());
        ASSERT_TRUE(history.handAdd(fixture().hands.front()));
        ASSERT_TRUE(history.gameAdd(fixture().games.front()));
    }
    {
        // A named connection keeps this raw access apart, and removeDatabase is called only once
        // db is out of scope, since Qt wants no handle left on a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(dbPath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // A row with no date, one with negative deadwood, a game both won.
        ASSERT_TRUE(
            q.exec("INSERT INTO hands (playedAt, player, opponent, network, hollywood,"
                   " playerKnocked, gin, undercut, knockerDeadwood, playerWon,"
                   " pointsPlayer, pointsOpponent) VALUES"
                   " ('yesterday', 'Ann', 'X', 0, 0, 1, 0, 0, 5, 1, 5, 0),"
                   " ('2026-01-05T20:00:00Z', 'Ann', 'X', 0, 0, 1, 0, 0, -3, 1, 5, 0)"));
        ASSERT_TRUE(
            q.exec("INSERT INTO games (finishedAt, player, opponent, network, hollywood,"
                   " netPlayer, netOpponent) VALUES"
                   " ('2026-01-05T20:00:00Z', 'Ann', 'X', 0, 0, 50, 60)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
    HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
    EXPECT_EQ(read.hands.size(), 1u);
    EXPECT_EQ(read.games.size(), 1u);
    EXPECT_EQ(read.notes, QStringList{"statistics.db: 3 damaged entries were left out."});

    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(dbPath());
        ASSERT_TRUE(db.open());
        // Setting user_version to 7 marks the file as written by a newer layout. The reader then
        // skips the whole file and the writer refuses to add to it.
        QSqlQuery(db).exec("PRAGMA user_version=7");
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
    read = historyRead(QStringLiteral("Ann"), dbPath());
    EXPECT_TRUE(read.hands.empty());
    EXPECT_EQ(read.notes, QStringList{"statistics.db: written by a newer Corvale; not read."});
    StatisticsHistory history(dbPath());
    EXPECT_FALSE(history.handAdd(fixture().hands.front()));
    EXPECT_TRUE(history.error().contains("newer Corvale"));
}

// Each trial kills an endless writer after 5,000 to 120,000 microseconds. Every row stores the
// same mark in both points fields, so a half-written row would show unequal points. After all
// kills the file must read with no note, accept one more row, and pass SQLite's integrity check.
TEST_F(StatisticsStore, AWriterKilledAtAnyMomentLeavesWholeRowsAndAFileThatStillTakesMore) {
    QRandomGenerator random(5);
    for (int trial = 0; trial < 12; ++trial) {
        corvale::testenv::killedInChild(
            [&] {
                StatisticsHistory history(dbPath());
                for (int i = 0;; ++i) {
                    // i % 300 spreads the play days and i % 11 gives deadwood from 0 to 10, so
                    // some rows are gins.
                    HistoryHand h = hand("The Boss", i % 300, true, i % 11, true);
                    h.pointsPlayer = 1000 + i % 1000;  // every row's own mark
                    h.pointsOpponent = h.pointsPlayer;
                    history.handAdd(h);
                }
            },
            static_cast<useconds_t>(random.bounded(5000, 120000)));
        const HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
        ASSERT_TRUE(read.notes.isEmpty()) << trial << read.notes.join('\n').toStdString();
        // The first row with unequal points stops the test.
        for (const HistoryHand& h : read.hands) ASSERT_EQ(h.pointsPlayer, h.pointsOpponent);
    }
    const std::size_t before = historyRead(QStringLiteral("Ann"), dbPath()).hands.size();
    std::printf("%zu rows kept through 12 kills\n", before);
    EXPECT_GT(before, 0u);  // the writer did write before it was killed
    StatisticsHistory history(dbPath());
    ASSERT_TRUE(history.handAdd(fixture().hands.front())) << history.error().toStdString();
    EXPECT_EQ(historyRead(QStringLiteral("Ann"), dbPath()).hands.size(), before + 1);

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
    db.setDatabaseName(dbPath());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
    EXPECT_EQ(q.value(0).toString(), "ok");
    db.close();
    // The query and the handle are released before removeDatabase, so the connection is no longer
    // in use.
    q = QSqlQuery();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("check");
}

// ---------------------------------------------------------------- recording

namespace {

using corvale::engine::testing::card;
using corvale::engine::testing::cards;

// The player takes the upcard KD and knocks with it: with 2H left a knock
// with 2, with QS instead of 2H gin.
corvale::engine::Game stacked(bool gin, corvale::engine::testing::ScriptedMoves* moves) {
    // Melds AC-3C, the three fives and 9S-JS leave the tenth card as deadwood. 2H leaves 2 points,
    // while QS extends the spade run for gin.
    const auto human =
        cards({"AC", "2C", "3C", "5D", "5H", "5S", "9S", "10S", "JS", gin ? "QS" : "2H"});
    const auto computer =
        cards({"KC", "QD", "JH", "9C", "7D", "4S", "KH", "8H", "6C", gin ? "2H" : "QS"});
    return corvale::engine::testing::stackedGame(
        corvale::engine::testing::stackedDeck(human, computer, card("KD"),
                                              cards({"QH", "8D", "4H", "6D"}), false),
        false, moves);
}

// Drives one hand: main button, then a click on the discard pile, then hover and right-click on
// KD, which must open the knock layout. Layout button 0 must then score the hand.
void knockWithTheUpcard(corvale::play::GameSession& s) {
    s.mainButton();
    s.discardClick();
    s.holderCardHover(card("KD"), true);
    s.holderCardClick(card("KD"), corvale::engine::MouseButton::right);
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(s.game().knockLayoutOpen);
    s.layoutButton(0);
    ASSERT_EQ(s.game().handsPlayed, 1);
}

}  // namespace

TEST_F(StatisticsStore, EveryScoredHandAndEveryNewGameLineIsRecordedOnce) {
    struct Case {
        bool gin;
        int deadwood;
    };
    // Each case starts from an empty database file so that the row counts concern only that case.
    for (const Case c : {Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(c.gin ? "gin" : "knock");
        QFile::remove(dbPath());
        corvale::engine::testing::ScriptedMoves moves;
        corvale::play::GameSession s(stacked(c.gin, &moves));
        ScoreLists scores;
        scores.playerName = QStringLiteral("Ann");
        scores.opponentName = QStringLiteral("The Boss");
        StatisticsRecorder recorder(dbPath());
        // scoresLoaded gives the recorder the state to compare against, and each scoresSaved
        // records only what is new since then, stamped with the given time.
        recorder.scoresLoaded(s.game(), scores);
        recorder.scoresSaved(s.game(), scores, kStart);  // nothing scored yet
        knockWithTheUpcard(s);
        // The hand's own save, then the save of the next Start: one row.
        recorder.scoresSaved(s.game(), scores, kStart.addSecs(60));
        recorder.scoresSaved(s.game(), scores, kStart.addSecs(120));
        const HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
        ASSERT_EQ(read.hands.size(), 1u);
        const HistoryHand& h = read.hands.front();
        // The row takes the time of the first save after the hand, not the later one.
        EXPECT_EQ(h.playedAt, kStart.addSecs(60));
        EXPECT_EQ(h.opponent, QStringLiteral("The Boss"));
        EXPECT_TRUE(h.playerKnocked);
        EXPECT_TRUE(h.playerWon);
        EXPECT_EQ(h.gin, c.gin);
        EXPECT_FALSE(h.undercut);
        EXPECT_EQ(h.knockerDeadwood, c.deadwood);
        // The recorded points are the scored hand's own points from the game.
        EXPECT_EQ(h.pointsPlayer, s.game().handRecordsHuman[1].points);
        EXPECT_GT(h.pointsPlayer, 0);
        // No game line changed, so no game row is written.
        EXPECT_TRUE(read.games.empty());
    }

    // Games: lines added to the game list go in once; a new match starts the
    // count again; what a load brings back is not new.
    QFile::remove(dbPath());
    corvale::engine::testing::ScriptedMoves moves;
    corvale::play::GameSession s(stacked(false, &moves));
    ScoreLists scores;
    scores.playerName = QStringLiteral("Ann");
    scores.opponentName = QStringLiteral("The Boss");
    scores.gameLinesPlayer[1] = QStringLiteral("120");
    scores.gameLinesOpponent[1] = QStringLiteral("000");
    scores.gamesStored = 1;
    StatisticsRecorder recorder(dbPath());
    recorder.scoresLoaded(s.game(), scores);  // game 1 was there before
    scores.gameLinesPlayer[2] = QStringLiteral("000");
    scores.gameLinesOpponent[2] = QStringLiteral("085");
    scores.gamesStored = 2;
    recorder.scoresSaved(s.game(), scores, kStart);
    // Saving again with the same lines adds no second row for game 2.
    recorder.scoresSaved(s.game(), scores, kStart);
    scores.gameScoresClear();  // a new match
    recorder.scoresSaved(s.game(), scores, kStart);
    scores.gameLinesPlayer[1] = QStringLiteral("064");
    scores.gameLinesOpponent[1] = QStringLiteral("000");
    scores.gamesStored = 1;
    recorder.scoresSaved(s.game(), scores, kStart.addDays(1));
    const HistoryRead read = historyRead(QStringLiteral("Ann"), dbPath());
    ASSERT_EQ(read.games.size(), 2u);
    // Game 1, brought by the load, is not recorded, so the rows are the 85 loss and the 64 win.
    EXPECT_EQ(read.games[0].netOpponent, 85);
    EXPECT_EQ(read.games[1].netPlayer, 64);
    EXPECT_FALSE(read.games[1].hollywood);
}
