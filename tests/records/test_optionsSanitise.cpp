// Rules read from a file are brought into range in one pass: a second pass
// changes nothing, so options do not drift from one save and load to the next.

#include <QRandomGenerator>

#include "engine/gameOptions.h"
#include "records/lineRecordFile.h"
#include "records/playerDefaults.h"
#include "records/scoreFiles.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using corvale::engine::bonusSliderRange;
using corvale::engine::GameOptions;
using corvale::engine::gameOptionsSanitized;

void expectInRange(const GameOptions& o, const std::string& what) {
    EXPECT_GE(o.gameType, 1) << what;
    EXPECT_LE(o.gameType, 3) << what;
    EXPECT_FALSE(o.winnerDeals && o.loserDeals) << what;
    const int values[] = {o.gameScoreValue, o.gameBonusValue, o.skunkBonusValue,
                          o.boxBonusValue,  o.ginBonusValue,  o.undercutBonusValue};
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(values[i], bonusSliderRange(i).minimum) << what << " slider " << i;
        EXPECT_LE(values[i], bonusSliderRange(i).maximum) << what << " slider " << i;
    }
    // Game Bonus and Skunk Bonus never exceed the Game Score.
    EXPECT_LE(o.gameBonusValue, o.gameScoreValue) << what;
    EXPECT_LE(o.skunkBonusValue, o.gameScoreValue) << what;
}

TEST(OptionsSanitise, OnePassGivesAStateASecondPassKeeps) {
    QRandomGenerator random(2);
    auto any = [&] {
        // Mostly near the ranges, sometimes anywhere a 16-bit word can be.
        return random.bounded(4) == 0 ? random.bounded(-32768, 32768) : random.bounded(-20, 400);
    };
    for (int i = 0; i < 20000 && !::testing::Test::HasFailure(); ++i) {
        GameOptions o;
        o.gameType = any();
        o.winnerDeals = random.bounded(2);
        o.loserDeals = random.bounded(2);
        o.gameScoreValue = any();
        o.gameBonusValue = any();
        o.skunkBonusValue = any();
        o.boxBonusValue = any();
        o.ginBonusValue = any();
        o.undercutBonusValue = any();
        const GameOptions once = gameOptionsSanitized(o);
        EXPECT_EQ(gameOptionsSanitized(once), once) << "case " << i;
        expectInRange(once, "case " + std::to_string(i));
    }
}

class OptionsFromFiles : public corvale::testenv::RecordsTest {};

TEST_F(OptionsFromFiles, ALowGameScoreLeavesEveryFieldInRange) {
    // A defaults record with Game Score 0 at offset 30.
    PlayerOptions defaults;
    gameDefaultsLoad(defaults, 1024);
    QByteArray record = encodeGameDefaults(gameDefaultsFrom(defaults));
    record[30] = 0;
    record[31] = 0;
    writeBytes(userFile("data/Low.INI"), record);
    PlayerOptions loaded;
    playerDefaultsLoad(loaded, "Low");
    expectInRange(loaded.rules, "defaults record");
    EXPECT_EQ(gameOptionsSanitized(loaded.rules), loaded.rules);

    // Saved and loaded again: nothing moves.
    ASSERT_TRUE(playerDefaultsSave(loaded, "Low", false, 0));
    PlayerOptions again;
    playerDefaultsLoad(again, "Low");
    EXPECT_EQ(again.rules, loaded.rules);

    // A hand score header with Game Score 000.
    ScoreLists scores;
    scores.playerName = "Ann";
    scores.opponentName = "The Boss";
    writeBytes(userFile(scores.handScoresRelativePath()),
               formatLineRecords({"001 000 000 000 150 150 025 025 025"}));
    GameOptions rules;
    ScorePanel panel;
    bool marker = false;
    ASSERT_TRUE(scores.handScoresLoad(rules, panel, marker));
    expectInRange(rules, "hand score header");
    EXPECT_EQ(gameOptionsSanitized(rules), rules);
}

}  // namespace
