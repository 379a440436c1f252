// The hand and game score files after a crash: whenever the program dies,
// the next load finds the two files in step.

#include <QDir>
#include <QRandomGenerator>

#include "records/lineRecordFile.h"
#include "records/scoreFiles.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using corvale::engine::GameOptions;

class ScoreCrash : public corvale::testenv::RecordsTest {
  protected:
    static ScoreLists pair() {
        ScoreLists s;
        s.playerName = "Ann";
        s.opponentName = "The Boss";
        return s;
    }

    // The state after `games` finished games and `hands` hands of the next
    // one. The score panel's "# Won" of the player carries the game count, so
    // a load can tell which save the hand file came from.
    static void setState(ScoreLists& s, ScorePanel& panel, int games, int hands) {
        for (int g = 1; g <= games; ++g) {
            s.gameLinesPlayer[g] = gameLineText(100 + g);
            s.gameLinesOpponent[g] = "000";
        }
        s.gamesPlayed = games;
        s.handsPlayed = hands;
        for (int n = 1; n <= hands; ++n)
            s.handLinesSet(n, handLineText(10, 10 * n), handLineText(0, 0));
        panel.player.won = games;
    }

    // The end of a hand as the program saves it: hands, then games.
    static void saveLikeTheProgram(ScoreLists& s, const ScorePanel& panel) {
        const GameOptions rules;
        s.handScoresSave(rules, panel, false);
        s.gameScoresSave();
    }

    // Loads the pair the way "Play Gin" does and checks that both files tell
    // the same game count.
    void expectInStep(const char* when) {
        ScoreLists s = pair();
        GameOptions rules;
        ScorePanel panel;
        bool marker = false;
        const bool header = s.handScoresLoad(rules, panel, marker);
        s.gameScoresLoad();
        const int handFileGames = header ? panel.player.won : 0;
        EXPECT_EQ(handFileGames, s.gamesStored) << when;
        for (int g = 1; g <= s.gamesStored; ++g)
            EXPECT_EQ(s.gameLinesPlayer[g], gameLineText(100 + g)) << when << " game " << g;
        const QStringList left =
            QDir(userDir() + "/Scores").entryList({"*.staged", "*.commit"}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << when << ": " << left.join(", ").toStdString();
    }
};

TEST_F(ScoreCrash, DeathBetweenTheHandSaveAndTheGameSaveKeepsThePairInStep) {
    ScoreLists s = pair();
    ScorePanel panel;
    setState(s, panel, 0, 3);
    saveLikeTheProgram(s, panel);
    expectInStep("before the game ends");

    // The hand that ends game 1: the process dies right after the hand file
    // was saved, before the game file could be.
    ASSERT_TRUE(corvale::testenv::finishesInChild(
        [&] {
            setState(s, panel, 1, 0);
            s.handScoresSave(GameOptions{}, panel, false);
        },
        20));
    expectInStep("after a death between the two saves");

    // The game is not lost either: it is in the game file.
    ScoreLists loaded = pair();
    loaded.gameScoresLoad();
    EXPECT_EQ(loaded.gamesStored, 1);
}

TEST_F(ScoreCrash, KillsAtRandomMomentsNeverLeaveThePairOutOfStep) {
    QRandomGenerator random(17);
    for (int trial = 0; trial < 40; ++trial) {
        corvale::testenv::killedInChild(
            [&] {
                ScoreLists s = pair();
                ScorePanel panel;
                for (int i = 0;; ++i) {
                    setState(s, panel, i % 100 + 1, i % 7);
                    s.gamesStored = s.gamesPlayed;
                    saveLikeTheProgram(s, panel);
                }
            },
            static_cast<useconds_t>(random.bounded(2000, 40000)));
        expectInStep(QStringLiteral("trial %1").arg(trial).toLatin1().constData());
        if (HasFailure()) break;
    }
}

TEST_F(ScoreCrash, AnUncommittedSaveIsDroppedAndACommittedOneFinished) {
    ScoreLists s = pair();
    ScorePanel panel;
    setState(s, panel, 2, 1);
    saveLikeTheProgram(s, panel);
    const QString hand = userFile("Scores/handScores Ann vs The Bossgsh");
    const QString game = userFile("Scores/gameScores Ann vs The Boss.gsg");
    const QByteArray handBefore = readBytes(hand);
    const QByteArray gameBefore = readBytes(game);

    // Staged files without a commit: a save that died before its commit.
    writeBytes(hand + ".staged", formatLineRecords({"junk"}));
    writeBytes(game + ".staged", formatLineRecords({"1:2", "3:4", "5:6"}));
    expectInStep("uncommitted");
    EXPECT_EQ(readBytes(hand), handBefore);
    EXPECT_EQ(readBytes(game), gameBefore);

    // A commit whose renames did not all happen: the game file is still
    // staged, the hand file already in place.
    ScoreLists next = pair();
    ScorePanel nextPanel;
    setState(next, nextPanel, 3, 0);
    next.gamesSaved = 2;
    ASSERT_TRUE(next.handScoresSave(GameOptions{}, nextPanel, false));
    const QByteArray gameAfter = readBytes(game);
    ASSERT_TRUE(QFile::copy(game, game + ".staged"));
    writeBytes(game, gameBefore);
    writeBytes(hand + ".commit", "hand staged\ngame staged\n");
    expectInStep("half-applied commit");
    EXPECT_EQ(readBytes(game), gameAfter);
}

}  // namespace
