#pragma once

// The rules in force for a match. Changed only between hands (options panel or
// the network options exchange) and stored with the player's defaults.

namespace corvale::engine {

enum GameType { standardKnock = 1, oklahomaAceGin = 2, oklahomaAceOne = 3 };

struct GameOptions {
    int gameType = standardKnock;
    bool hollywoodScoring = false;
    bool spadeDoubles = false;
    bool doubleOnSkunk = false;
    bool doubleThirdGame = false;
    bool winnerDeals = false;
    bool loserDeals = false;
    int gameScoreValue = 150;
    int gameBonusValue = 150;
    int skunkBonusValue = 150;
    int boxBonusValue = 25;
    int ginBonusValue = 25;
    int undercutBonusValue = 25;

    bool operator==(const GameOptions&) const = default;
};

// Limits of the score records.
inline constexpr int maxHandsPerGame = 120;
inline constexpr int maxGamesPerMatch = 120;
inline constexpr int maxMatchesStored = 120;

// Slider order of the six bonus values (ssl_bonusValues 0..5).
enum BonusSlider {
    sliderGameScore = 0,
    sliderGameBonus = 1,
    sliderSkunkBonus = 2,
    sliderBoxBonus = 3,
    sliderGinBonus = 4,
    sliderUndercutBonus = 5
};

struct SliderRange {
    int minimum;
    int maximum;
};

// Range of slider `index` (0..5).
SliderRange bonusSliderRange(int index);

// Defaults of everything.
GameOptions gameOptionsDefaults();

// The "Default" button beside the sliders: the six values back to their
// defaults and both doubling options off; the other fields stay.
void bonusValuesDefault(GameOptions& options);

// Current value of slider `index`.
int bonusValue(const GameOptions& options, int index);

// A slider moved: stores the value clamped to its range and, when one of the
// first three moved, pulls Game Bonus and Skunk Bonus down to the Game Score.
void bonusValueSet(GameOptions& options, int index, int value);

// Brings every field into its range (for options read from a file or a peer).
GameOptions gameOptionsSanitized(GameOptions options);

}  // namespace corvale::engine
