/*
 * Tests ScoreLists, which keeps a player and opponent pair's hand, game and match scores in three
 * line record files under Scores/, and the free functions that format and parse their lines. A
 * hand file starts with a fixed-column header record holding the rules, the score panel, the
 * marker, the hand count and the date, followed by one "player:opponent" record per hand. Game and
 * match files hold one such record per game or match. The tests cover header columns, line
 * formats, round trips, damaged files, when files are rewritten or removed, the roll-over at 120
 * games and 120 matches, peer checks and file naming.
 */
#include <QDirIterator>

#include "records/lineRecordFile.h"
#include "records/scoreFiles.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using corvale::engine::GameOptions;

// Fixture holding one ScoreLists for Ann against The Boss, plus the rules, panel and marker that
// hand file saves and loads pass by reference.
class ScoreFiles : public corvale::testenv::RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        scores.playerName = "Ann";
        scores.opponentName = "The Boss";
    }

    // Plays `hands` hands into the lists: the player wins each with 25.
    void playHands(int hands) {
        // Hand n's player line holds 25 points and a running total of 25 * n, so hand 3 reads " 25
        // - 75".
        for (int n = 1; n <= hands; ++n)
            scores.handLinesSet(n, handLineText(25, 25 * n), handLineText(0, 0));
        scores.handsPlayed = hands;
    }

    // Local hand files end in gsh with no dot before it, unlike the .gsg and .gsm files.
    QString handFile() const { return userFile("Scores/handScores Ann vs The Bossgsh"); }

    ScoreLists scores;
    GameOptions rules;
    ScorePanel panel;
    bool spadeMarker = false;
};

HandScoreHeader sampleHeader() {
    HandScoreHeader h;
    h.gameType = 2;
    h.spadeDoubles = true;
    h.gameScoreValue = 150;
    h.gameBonusValue = 150;
    h.skunkBonusValue = 150;
    h.boxBonusValue = 25;
    h.ginBonusValue = 25;
    h.undercutBonusValue = 25;
    h.panel.player = {140, 25, 0, 140, 3};
    h.panel.opponent = {45, 0, 0, 45, 1};
    h.spadeMarker = true;
    h.handsPlayed = 4;
    h.date = "12/13/2026";
    return h;
}

TEST(HandScoreHeader, FixedColumns) {
    // Column widths: nine 3-digit rule fields with single blanks take 35 characters, the two panel
    // columns take 15 each to reach 65, then the marker (65-67) and the hand count (68-70), so the
    // date starts at 71.
    const QString line = formatHandScoreHeader(sampleHeader());
    EXPECT_EQ(line,
              "002 001 000 150 150 150 025 025 025"
              "140025000140003"
              "045000000045001"
              "YES"
              "004"
              "12/13/2026");
    EXPECT_EQ(line.mid(65, 3), "YES");  // positions 66-68
    EXPECT_EQ(line.mid(68, 3), "004");  // positions 69-71
    // Parsing the formatted line gives back every field of the header.
    EXPECT_EQ(parseHandScoreHeader(line), sampleHeader());

    HandScoreHeader off = sampleHeader();
    off.spadeMarker = false;
    // An unset marker is padded to the width of YES, so the later columns do not move.
    EXPECT_EQ(formatHandScoreHeader(off).mid(65, 3), " NO");
    EXPECT_FALSE(parseHandScoreHeader(formatHandScoreHeader(off)).spadeMarker);
}

TEST(HandScoreHeader, OutOfRangeNumbersKeepTheColumns) {
    HandScoreHeader h = sampleHeader();
    h.panel.player.total = 1234;
    h.panel.opponent.previous = -5;
    const QString line = formatHandScoreHeader(h);
    // 1234 and -5 still take three characters each, so the line stays 81 long. They read back
    // clamped to 999 and 0, and the hand count behind them is unharmed.
    EXPECT_EQ(line.size(), 71 + 10);
    const HandScoreHeader back = parseHandScoreHeader(line);
    EXPECT_EQ(back.panel.player.total, 999);
    EXPECT_EQ(back.panel.opponent.previous, 0);
    EXPECT_EQ(back.handsPlayed, 4);
}

TEST(HandScoreHeader, NegativeColumnsReadAsASaveWritesThem) {
    // A damaged header (found by fuzzing): "-14" and " -1" in the panel's
    // columns and the hand count.
    const QString good = formatHandScoreHeader(sampleHeader());
    for (const auto& [at, text] :
         {std::pair{35, "-14"}, std::pair{44, " -1"}, std::pair{50, "-99"}, std::pair{68, " -3"}}) {
        SCOPED_TRACE(at);
        QString line = good;
        // Offsets 35, 44 and 50 fall in the panel columns, and 68 in the hand count.
        line.replace(at, 3, QLatin1String(text));
        const HandScoreHeader once = parseHandScoreHeader(line);
        // Reading, saving and reading again must give the same numbers, with none of them
        // negative.
        const HandScoreHeader twice = parseHandScoreHeader(formatHandScoreHeader(once));
        EXPECT_EQ(twice.panel, once.panel);
        EXPECT_EQ(twice.handsPlayed, once.handsPlayed);
        for (const ScorePanelColumn& c : {once.panel.player, once.panel.opponent})
            for (const int v : {c.previous, c.last, c.bonus, c.total, c.won}) EXPECT_GE(v, 0);
        EXPECT_GE(once.handsPlayed, 0);
    }
}

TEST(HandScoreHeader, GarbageReadsAsZeros) {
    // Columns that are not numbers read as 0, and a missing marker reads as false.
    const HandScoreHeader h = parseHandScoreHeader("x\x01\xff-- ::");
    EXPECT_EQ(h.gameType, 0);
    EXPECT_EQ(h.handsPlayed, 0);
    EXPECT_FALSE(h.spadeMarker);
    EXPECT_EQ(parseHandScoreHeader("").date, "");
}

TEST(ScoreLines, Formats) {
    EXPECT_EQ(handLineText(25, 140), " 25 -140");
    EXPECT_EQ(handLineText(0, 0), "  0 -  0");
    EXPECT_EQ(handLineText(1000, 1000), "1000 -1000");  // longer numbers are not cut
    // handLinePoints takes the number before the dash, and handLineTotal the one after it.
    EXPECT_EQ(handLinePoints(" 25 -140"), 25);
    EXPECT_EQ(handLineTotal(" 25 -140"), 140);
    EXPECT_EQ(gameLineText(365), "365");
    EXPECT_EQ(gameLineText(7), "007");
    EXPECT_EQ(gameLineText(0), "000");
    // scoreLineValue skips leading blanks and reads empty or non-numeric text as 0.
    EXPECT_EQ(scoreLineValue("  042"), 42);
    EXPECT_EQ(scoreLineValue(""), 0);
    EXPECT_EQ(scoreLineValue("abc"), 0);
}

TEST_F(ScoreFiles, HandFileBytesStartWithTheHeaderRecord) {
    playHands(1);
    rules.gameType = 2;
    rules.spadeDoubles = true;
    panel.player = {140, 25, 0, 140, 3};
    panel.opponent = {45, 0, 0, 45, 1};
    // The true argument is the spade marker, which the header writes as YES.
    ASSERT_TRUE(scores.handScoresSave(rules, panel, true, QDate(2026, 12, 13)));
    const QByteArray bytes = readBytes(handFile());
    const QString date = scoreDateText(QDate(2026, 12, 13));
    const QByteArray header =
        ("002 001 000 150 150 150 025 025 025140025000140003045000000045001YES001" + date)
            .toLatin1();
    // One padded header record of 128 bytes, then the single hand as the last, unpadded record: 2
    // length bytes and 17 characters.
    ASSERT_EQ(bytes.size(), 128 + 2 + 17);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), header.size());
    EXPECT_EQ(bytes[1], '\0');
    EXPECT_EQ(bytes.mid(2, header.size()), header);
    EXPECT_EQ(bytes.mid(2 + header.size(), 126 - header.size()),
              QByteArray(126 - header.size(), '\0'));
    EXPECT_EQ(bytes.mid(130), QByteArray(" 25 - 25:  0 -  0"));
}

TEST_F(ScoreFiles, HandFileRoundTripAndSummary) {
    playHands(3);
    rules.hollywoodScoring = true;
    rules.gameScoreValue = 200;
    panel.player = {50, 25, 0, 75, 3};
    ASSERT_TRUE(scores.handScoresSave(rules, panel, false, QDate(2026, 1, 2)));

    ScoreLists loaded;
    loaded.playerName = "Ann";
    loaded.opponentName = "The Boss";
    // The header overrides these rules: the Hollywood flag and the Game Score come from the file.
    GameOptions standard;  // the player's defaults say standard scoring
    ScorePanel restored;
    bool marker = true;
    ASSERT_TRUE(loaded.handScoresLoad(standard, restored, marker));
    EXPECT_TRUE(standard.hollywoodScoring);
    EXPECT_EQ(standard.gameScoreValue, 200);
    EXPECT_EQ(restored, panel);
    // The marker was true before the load; the file saved false, and the load replaced it.
    EXPECT_FALSE(marker);
    EXPECT_EQ(loaded.handsPlayed, 3);
    EXPECT_EQ(loaded.handLinesPlayer[3], " 25 - 75");
    EXPECT_EQ(loaded.handLinesOpponent[3], "  0 -  0");
    // The summary's sentences are separated by blank lines made of CR LF pairs.
    EXPECT_EQ(loaded.lastPlayedSummary,
              "You last played The Boss " + scoreDateText(QDate(2026, 1, 2)) +
                  ".\r\n\r\n3 hands were completed in that game.\r\n\r\n"
                  "The game score is set to 200.\r\n\r\nGame scoring is Hollywood.");
}

TEST_F(ScoreFiles, SummaryCountsHands) {
    struct Case {
        int hands;
        int games;
        const char* text;
    };
    // With no hands but games played, the summary says a new hand starts. One hand takes the
    // singular wording.
    const Case cases[] = {{1, 0, "1 hand was completed in that game."},
                          {0, 2, "A new hand will be started."},
                          {2, 0, "2 hands were completed in that game."}};
    for (const Case& c : cases) {
        scores.handScoresClear();
        playHands(c.hands);
        scores.gamesPlayed = c.games;
        ASSERT_TRUE(scores.handScoresSave(rules, panel, false));
        ASSERT_TRUE(scores.handScoresLoad(rules, panel, spadeMarker));
        EXPECT_TRUE(scores.lastPlayedSummary.contains(c.text)) << c.hands;
        EXPECT_TRUE(scores.lastPlayedSummary.endsWith("Game scoring is Standard."));
    }
}

TEST_F(ScoreFiles, NoHandsAndNoGamesLeavesNoFile) {
    playHands(2);
    ASSERT_TRUE(scores.handScoresSave(rules, panel, false));
    ASSERT_TRUE(QFile::exists(handFile()));
    scores.handScoresClear();
    scores.gamesPlayed = 0;
    // With no hands and no games, the save removes the file and still reports success.
    EXPECT_TRUE(scores.handScoresSave(rules, panel, false));
    EXPECT_FALSE(QFile::exists(handFile()));
}

TEST_F(ScoreFiles, DamagedHandFiles) {
    const QString header = formatHandScoreHeader(sampleHeader());
    struct Case {
        const char* name;
        QByteArray bytes;
        bool restored;
        int hands;
    };
    // hands is the handsPlayed the load should give. A record without a colon sets it back to 0,
    // and each later well-formed record sets it to its own position, as in the case that gives 3.
    const Case cases[] = {
        {"empty", QByteArray(), false, 0},
        {"empty header", formatLineRecords({""}), false, 0},
        {"cut inside the length", QByteArray("\x51", 1), false, 0},
        {"garbage", QByteArray(300, '\xee'), true, 0},
        {"header only", formatLineRecords({header}), true, 0},
        {"record without colon", formatLineRecords({header, " 25 - 25:  0 -  0", "broken"}), true,
         0},
        {"later record sets it again",
         formatLineRecords({header, "broken", " 25 - 25:  0 -  0", " 10 - 35:  0 -  0"}), true, 3},
        {"header cut short", formatLineRecords({header.left(20), " 25 - 25:  0 -  0"}), true, 1},
    };
    for (const Case& c : cases) {
        writeBytes(handFile(), c.bytes);
        ScoreLists s;
        s.playerName = "Ann";
        s.opponentName = "The Boss";
        s.handsPlayed = 9;
        GameOptions r;
        ScorePanel p;
        bool marker = false;
        EXPECT_EQ(s.handScoresLoad(r, p, marker), c.restored) << c.name;
        // A load that restores nothing leaves the earlier handsPlayed of 9 in place.
        EXPECT_EQ(s.handsPlayed, c.restored ? c.hands : 9) << c.name;
        // Whatever the file held, the rules stay playable.
        EXPECT_GE(r.gameType, 1) << c.name;
        EXPECT_LE(r.gameType, 3) << c.name;
    }
    // More hand records than a game can hold are not read past the lists.
    QStringList many{header};
    // 300 hand records follow the header, to test the bound on the lists.
    for (int i = 0; i < 300; ++i) many << " 1 - 1: 0 - 0";
    writeBytes(handFile(), formatLineRecords(many));
    EXPECT_TRUE(scores.handScoresLoad(rules, panel, spadeMarker));
    EXPECT_LE(scores.handsPlayed, maxHands);
}

TEST_F(ScoreFiles, GameFileIsRewrittenOnlyWhenTheCountChanged) {
    const QString path = userFile("Scores/gameScores Ann vs The Boss.gsg");
    scores.gamesPlayed = 2;
    scores.gameLinesPlayer[1] = "365";
    scores.gameLinesOpponent[1] = "000";
    // Game 2: a drawn Hollywood game leaves both lines empty.
    ASSERT_TRUE(scores.gameScoresSave());
    // After a save, gamesStored and gamesSaved both follow gamesPlayed.
    EXPECT_EQ(scores.gamesStored, 2);
    EXPECT_EQ(scores.gamesSaved, 2);
    // A game with two empty lines is written as a lone colon.
    EXPECT_EQ(readLineRecordFile(path), (QStringList{"365:000", ":"}));

    scores.gameLinesPlayer[1] = "999";  // same count: no rewrite
    ASSERT_TRUE(scores.gameScoresSave());
    // gamesSaved still equals gamesPlayed, so the file keeps 365 although the list now says 999.
    EXPECT_EQ(readLineRecordFile(path).first(), "365:000");

    ScoreLists loaded;
    loaded.playerName = "Ann";
    loaded.opponentName = "The Boss";
    loaded.gameScoresLoad();
    EXPECT_EQ(loaded.gamesStored, 2);
    EXPECT_EQ(loaded.gamesPlayed, 2);
    EXPECT_EQ(loaded.gamesSaved, 2);
    EXPECT_EQ(loaded.gameLinesPlayer[1], "365");
    EXPECT_EQ(loaded.gameLinesPlayer[2], "");
    // The empty second game adds 0 to each total.
    EXPECT_EQ(loaded.gameLinesTotalPlayer(), 365);
    EXPECT_EQ(loaded.gameLinesTotalOpponent(), 0);

    // Emptying the list rewrites the file empty.
    loaded.gameScoresClear();
    ASSERT_TRUE(loaded.gameScoresSave());
    EXPECT_TRUE(QFile::exists(path));
    // After clearing, the file is kept but holds no bytes.
    EXPECT_TRUE(readBytes(path).isEmpty());
}

TEST_F(ScoreFiles, DamagedGameAndMatchFiles) {
    const QString games = userFile("Scores/gameScores Ann vs The Boss.gsg");
    const QString matches = userFile("Scores/matchScores Ann vs The Boss.gsm");
    QStringList many;
    // 500 records, of which only scoreListSlots are read, as the oversized case expects.
    for (int i = 0; i < 500; ++i) many << "001:000";
    struct Case {
        const char* name;
        QByteArray bytes;
        int count;
    };
    const Case cases[] = {
        {"missing", {}, 0},
        {"garbage", QByteArray(1000, '\x03'), 0},
        {"no colon last", formatLineRecords({"1:2", "nonsense"}), 0},
        {"oversized", formatLineRecords(many), scoreListSlots},
    };
    for (const Case& c : cases) {
        QFile::remove(games);
        QFile::remove(matches);
        // In the missing case both files stay removed, so the loads find nothing.
        if (!c.bytes.isEmpty()) {
            writeBytes(games, c.bytes);
            writeBytes(matches, c.bytes);
        }
        scores.gameScoresLoad();
        scores.matchScoresLoad();
        EXPECT_EQ(scores.gamesStored, c.count) << c.name;
        EXPECT_EQ(scores.matchesPlayed, c.count) << c.name;
        EXPECT_GE(scores.gameLinesTotalPlayer(), 0) << c.name;
    }
}

TEST_F(ScoreFiles, TheHundredTwentiethGameRecordsOneMatch) {
    for (int g = 1; g <= 119; ++g) {
        scores.gameLinesPlayer[g] = gameLineText(10);
        scores.gameLinesOpponent[g] = "000";
    }
    scores.gamesPlayed = scores.gamesStored = 119;
    // At 119 games no match is recorded. The 120th game fills the list.
    EXPECT_FALSE(scores.recordMatchIfFull().recorded);

    scores.gameLinesPlayer[120] = "000";
    scores.gameLinesOpponent[120] = gameLineText(30);
    scores.gamesPlayed = scores.gamesStored = 120;
    const auto first = scores.recordMatchIfFull();
    EXPECT_TRUE(first.recorded);
    // full stays false because only one match slot is used.
    EXPECT_FALSE(first.full);
    EXPECT_TRUE(scores.matchRecorded);
    EXPECT_EQ(scores.matchesPlayed, 1);
    // The match line sums the games: 119 * 10 = 1190 for the player, and 30 for the opponent.
    EXPECT_EQ(scores.matchLinesPlayer[1], "1190");
    EXPECT_EQ(scores.matchLinesOpponent[1], "30");
    EXPECT_EQ(readLineRecordFile(userFile("Scores/matchScores Ann vs The Boss.gsm")),
              QStringList{"1190:30"});
    // Showing the page again records nothing more.
    EXPECT_FALSE(scores.recordMatchIfFull().recorded);
    EXPECT_EQ(scores.matchesPlayed, 1);

    // The next hand empties the game list and its file.
    EXPECT_TRUE(scores.gamesRenewIfFull());
    EXPECT_EQ(scores.gamesStored, 0);
    EXPECT_TRUE(readBytes(userFile("Scores/gameScores Ann vs The Boss.gsg")).isEmpty());
    EXPECT_FALSE(scores.gamesRenewIfFull());
}

TEST_F(ScoreFiles, RenewalAfterTheHundredTwentiethMatch) {
    for (int m = 1; m <= 119; ++m) {
        scores.matchLinesPlayer[m] = "100";
        scores.matchLinesOpponent[m] = "50";
    }
    scores.matchesPlayed = 119;
    scores.gamesPlayed = scores.gamesStored = 120;
    for (int g = 1; g <= 120; ++g) scores.gameLinesPlayer[g] = scores.gameLinesOpponent[g] = "001";
    // Saves the 119 stored matches so that the match file exists before the 120th.
    ASSERT_TRUE(scores.matchScoresSave(119));

    const auto result = scores.recordMatchIfFull();
    EXPECT_TRUE(result.recorded);
    EXPECT_TRUE(result.full);
    EXPECT_TRUE(scores.matchesRenew);
    EXPECT_EQ(scores.matchesPlayed, 120);
    // The 120th match line sums 120 games of 001, which is 120.
    EXPECT_EQ(scores.matchLinesTotalPlayer(), 119 * 100 + 120);

    const QString path = userFile("Scores/matchScores Ann vs The Boss.gsm");
    ASSERT_TRUE(QFile::exists(path));
    // matchesRenewIfDue acts on the matchesRenew flag: it clears the list and the flag and deletes
    // the file. Once the flag is cleared, the second call does nothing.
    EXPECT_TRUE(scores.matchesRenewIfDue());
    EXPECT_FALSE(scores.matchesRenew);
    EXPECT_EQ(scores.matchesPlayed, 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(scores.matchesRenewIfDue());
}

TEST_F(ScoreFiles, MatchSaveWithNothingPlayedKeepsTheStoredMatches) {
    scores.matchLinesPlayer[1] = "10";
    scores.matchLinesOpponent[1] = "20";
    scores.gamesPlayed = 1;
    ASSERT_TRUE(scores.matchScoresSave(1));
    scores.gamesPlayed = 0;
    scores.handsPlayed = 0;
    // With nothing played, the save succeeds and leaves the stored match in the file.
    EXPECT_TRUE(scores.matchScoresSave(1));
    scores.matchScoresLoad();
    EXPECT_EQ(scores.matchesPlayed, 1);
}

TEST_F(ScoreFiles, ScoresCheckComparesWithThePeer) {
    playHands(4);
    scores.gamesPlayed = 2;
    ASSERT_TRUE(scores.handScoresSave(rules, panel, false));
    ASSERT_TRUE(scores.gameScoresSave());
    struct Case {
        int hands, games, expected;
    };
    // expected is 0 when the peer's hand and game counts match the files, 1 when only the hand
    // count differs, and 2 when the game count differs, as with 0/0 against 4/2.
    const Case cases[] = {{4, 2, 0}, {3, 2, 1}, {4, 5, 2}, {0, 0, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(scores.scoresCheck(c.hands, c.games, rules, panel, spadeMarker), c.expected)
            << c.hands << "/" << c.games;
        // The result is also kept in scoreDiscrepancy.
        EXPECT_EQ(scores.scoreDiscrepancy, c.expected);
    }
}

TEST_F(ScoreFiles, FileNamesPerPairAndKindOfGame) {
    EXPECT_EQ(scores.handScoresRelativePath(), "Scores/handScores Ann vs The Bossgsh");
    EXPECT_EQ(scores.gameScoresRelativePath(), "Scores/gameScores Ann vs The Boss.gsg");
    EXPECT_EQ(scores.matchScoresRelativePath(), "Scores/matchScores Ann vs The Boss.gsm");
    // Network games use other extensions, so local and network scores against the same name never
    // share a file.
    scores.networkGame = true;
    EXPECT_EQ(scores.handScoresRelativePath(), "Scores/handScores Ann vs The Boss.nth");
    EXPECT_EQ(scores.gameScoresRelativePath(), "Scores/gameScores Ann vs The Boss.ntg");
    EXPECT_EQ(scores.matchScoresRelativePath(), "Scores/matchScores Ann vs The Boss.ntm");
}

TEST_F(ScoreFiles, HostileOpponentNamesStayInTheScoresFolder) {
    const char* names[] = {"../../../etc/passwd", "a/b\\c", "..",
                           "\x01\x02\n",          "",       "Name.with.dots"};
    for (const char* name : names) {
        scores.opponentName = QString::fromLatin1(name);
        playHands(1);
        ASSERT_TRUE(scores.handScoresSave(rules, panel, false)) << name;
    }
    scores.opponentName = QString(300, QChar(0x00e9));  // very long, non-ASCII
    ASSERT_TRUE(scores.handScoresSave(rules, panel, false));

    QStringList outside;
    // Walks every file under the test root. Only files in Scores/ and the settings file may exist
    // there.
    QDirIterator it(root_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(userDir() + "/Scores/") && !file.endsWith("settings.ini"))
            outside << file;
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
    // The dots of the opponent's name are escaped in the file name, just like in player names.
    EXPECT_TRUE(QFile::exists(userFile("Scores/handScores Ann vs Name_002Ewith_002Edotsgsh")));
}

// Numbers no game produces (a damaged or hostile file) are bounded, and the
// totals are summed wide: before, three lines of 999999999 overflowed.
TEST_F(ScoreFiles, HugeNumbersInScoreFilesAreBoundedAndSummedSafely) {
    // Values past maxScoreLineValue, of either sign, are clamped to it.
    EXPECT_EQ(scoreLineValue("999999999"), maxScoreLineValue);
    EXPECT_EQ(scoreLineValue("-99999999999999999999"), -maxScoreLineValue);
    EXPECT_EQ(scoreLineValue(" 365"), 365);

    writeBytes(userFile(scores.gameScoresRelativePath()),
               formatLineRecords({"999999999:0", "999999999:0", "999999999:0"}));
    scores.gameScoresLoad();
    // Three clamped lines sum to exactly three times the maximum.
    EXPECT_EQ(scores.gameLinesTotalPlayer(), 3 * maxScoreLineValue);

    QStringList full;
    for (int m = 0; m < scoreListSlots; ++m) full << "99999999999:-99999999999";
    writeBytes(userFile(scores.matchScoresRelativePath()), formatLineRecords(full));
    scores.matchScoresLoad();
    EXPECT_EQ(scores.matchesPlayed, scoreListSlots);
    // A full match list of clamped values sums to scoreListSlots times the maximum, on both sides.
    EXPECT_EQ(scores.matchLinesTotalPlayer(), scoreListSlots * maxScoreLineValue);
    EXPECT_EQ(scores.matchLinesTotalOpponent(), -scoreListSlots * maxScoreLineValue);
}

}  // namespace
