/*
 * Maps the six bonus sliders onto fields of GameOptions and keeps each value inside its slider's
 * range. bonusValue and bonusValueSet reach a field through a private index-to-pointer lookup, so
 * an index outside 0..5 reads as 0 and writes nothing. bonusValueSet also holds Game Bonus and
 * Skunk Bonus no higher than Game Score. gameOptionsSanitized runs every slider through that
 * setter in index order, and also repairs the game type and the two dealer rules.
 */
#include "engine/gameOptions.h"

#include <algorithm>

namespace corvale::engine {

SliderRange bonusSliderRange(int index) {
    // Any index up to sliderSkunkBonus, negative ones included, gets 100..300; every higher index
    // gets 0..50.
    return index <= sliderSkunkBonus ? SliderRange{100, 300} : SliderRange{0, 50};
}

GameOptions gameOptionsDefaults() {
    return GameOptions{};
}

void bonusValuesDefault(GameOptions& options) {
    const GameOptions defaults;
    options.gameScoreValue = defaults.gameScoreValue;
    options.gameBonusValue = defaults.gameBonusValue;
    options.skunkBonusValue = defaults.skunkBonusValue;
    options.boxBonusValue = defaults.boxBonusValue;
    options.ginBonusValue = defaults.ginBonusValue;
    options.undercutBonusValue = defaults.undercutBonusValue;
    options.doubleOnSkunk = false;
    options.doubleThirdGame = false;
}

namespace {
int* valueField(GameOptions& options, int index) {
    switch (index) {
        case sliderGameScore:
            return &options.gameScoreValue;
        case sliderGameBonus:
            return &options.gameBonusValue;
        case sliderSkunkBonus:
            return &options.skunkBonusValue;
        case sliderBoxBonus:
            return &options.boxBonusValue;
        case sliderGinBonus:
            return &options.ginBonusValue;
        case sliderUndercutBonus:
            return &options.undercutBonusValue;
        default:
            return nullptr;
    }
}
}  // namespace

int bonusValue(const GameOptions& options, int index) {
    // The const_cast only shares the lookup with the setter; the field is read, never written,
    // here.
    auto* field = valueField(const_cast<GameOptions&>(options), index);
    return field ? *field : 0;
}

void bonusValueSet(GameOptions& options, int index, int value) {
    int* field = valueField(options, index);
    if (!field) return;
    const SliderRange range = bonusSliderRange(index);
    *field = std::clamp(value, range.minimum, range.maximum);
    // Example: Game Score set to 120 while Game Bonus is 150 leaves Game Bonus at 120. Game Score
    // is at least 100, so this never takes a bonus below its own minimum.
    if (index <= sliderSkunkBonus) {
        options.gameBonusValue = std::min(options.gameBonusValue, options.gameScoreValue);
        options.skunkBonusValue = std::min(options.skunkBonusValue, options.gameScoreValue);
    }
}

GameOptions gameOptionsSanitized(GameOptions options) {
    if (options.gameType < standardKnock || options.gameType > oklahomaAceOne)
        options.gameType = standardKnock;
    // With both dealer rules set, winnerDeals is kept.
    if (options.winnerDeals && options.loserDeals) options.loserDeals = false;
    // Game Score first: Game Bonus and Skunk Bonus are then clamped into
    // their own range below it, so one pass gives a state a second pass keeps.
    for (int i = sliderGameScore; i <= sliderUndercutBonus; ++i)
        bonusValueSet(options, i, bonusValue(options, i));
    return options;
}

}  // namespace corvale::engine
