/*
 * Exercises the GameOptions helpers. It checks the defaults, the slider setter's range clamping,
 * and the rule that the game and skunk bonuses may not exceed the game score. It also checks the
 * Default button reset and the sanitizing of options that come from elsewhere. bonusValueSet and
 * bonusValue address a field through a slider constant, so these tests also pin that mapping.
 */
#include <gtest/gtest.h>

#include "engine/gameOptions.h"

using namespace corvale::engine;

TEST(GameOptions, DefaultsAreTheDocumentedOnes) {
    const GameOptions o = gameOptionsDefaults();
    EXPECT_EQ(o.gameType, 1);
    EXPECT_FALSE(o.hollywoodScoring || o.spadeDoubles || o.doubleOnSkunk || o.doubleThirdGame);
    EXPECT_FALSE(o.winnerDeals || o.loserDeals);
    EXPECT_EQ(o.gameScoreValue, 150);
    EXPECT_EQ(o.gameBonusValue, 150);
    EXPECT_EQ(o.skunkBonusValue, 150);
    EXPECT_EQ(o.boxBonusValue, 25);
    EXPECT_EQ(o.ginBonusValue, 25);
    EXPECT_EQ(o.undercutBonusValue, 25);
}

TEST(GameOptions, LoweringGameScorePullsBonusesDown) {
    GameOptions o;
    o.gameBonusValue = 200;
    o.skunkBonusValue = 110;
    o.gameScoreValue = 250;
    // Lowering the game score to 120 pulls the game bonus from 200 down to 120. The skunk bonus of
    // 110 is already below the score, so it stays.
    bonusValueSet(o, sliderGameScore, 120);
    EXPECT_EQ(o.gameScoreValue, 120);
    EXPECT_EQ(o.gameBonusValue, 120);
    EXPECT_EQ(o.skunkBonusValue, 110);
    // Raising a bonus above the game score is pulled back at once.
    bonusValueSet(o, sliderSkunkBonus, 300);
    // The clamp is the current game score, 120, not the slider's top of range.
    EXPECT_EQ(o.skunkBonusValue, 120);
    // The lower three sliders do not pull.
    bonusValueSet(o, sliderBoxBonus, 50);
    EXPECT_EQ(o.boxBonusValue, 50);
}

TEST(GameOptions, ValuesStayInTheirRanges) {
    struct Case {
        int slider, value, expected;
    };
    // The cases pin these ranges: game score 100 to 300, box and gin bonus 0 to 50. An in-range
    // value such as undercut 30 is kept as given.
    const Case cases[] = {{sliderGameScore, 99, 100},
                          {sliderGameScore, 301, 300},
                          {sliderBoxBonus, -1, 0},
                          {sliderGinBonus, 51, 50},
                          {sliderUndercutBonus, 30, 30}};
    for (const Case& c : cases) {
        GameOptions o;
        bonusValueSet(o, c.slider, c.value);
        EXPECT_EQ(bonusValue(o, c.slider), c.expected) << c.slider << " " << c.value;
    }
}

TEST(GameOptions, DefaultButtonResetsValuesAndDoublingOnly) {
    GameOptions o;
    o.gameType = 3;
    o.doubleOnSkunk = o.doubleThirdGame = o.spadeDoubles = true;
    o.gameScoreValue = 300;
    o.ginBonusValue = 0;
    // Only values and the two doubling flags reset. spadeDoubles and gameType survive.
    bonusValuesDefault(o);
    EXPECT_EQ(o.gameScoreValue, 150);
    EXPECT_EQ(o.ginBonusValue, 25);
    EXPECT_FALSE(o.doubleOnSkunk || o.doubleThirdGame);
    EXPECT_TRUE(o.spadeDoubles);
    EXPECT_EQ(o.gameType, 3);
}

TEST(GameOptions, SanitizingBringsForeignValuesIntoRange) {
    GameOptions o;
    o.gameType = 7;
    o.winnerDeals = o.loserDeals = true;
    o.gameScoreValue = 120;
    o.gameBonusValue = 900;
    o.boxBonusValue = -5;
    const GameOptions s = gameOptionsSanitized(o);
    EXPECT_EQ(s.gameType, 1);
    EXPECT_FALSE(s.winnerDeals && s.loserDeals);
    // The game bonus of 900 is clamped to the game score of 120, not merely to its own range.
    EXPECT_EQ(s.gameBonusValue, 120);
    EXPECT_EQ(s.boxBonusValue, 0);
}
