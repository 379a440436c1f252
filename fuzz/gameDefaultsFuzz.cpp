// The 76-byte player defaults record: any record loads into options in range,
// sanitising them again changes nothing, and a save and load keeps them.

#include "engine/gameOptions.h"
#include "fuzzEnv.h"
#include "records/playerDefaults.h"

using namespace corvale;

namespace {
// Entry i of values is checked against bonusSliderRange(i), so the order of this array must follow
// the slider indices.
bool inRange(const engine::GameOptions& o) {
    const int values[] = {o.gameScoreValue, o.gameBonusValue, o.skunkBonusValue,
                          o.boxBonusValue,  o.ginBonusValue,  o.undercutBonusValue};
    for (int i = 0; i < 6; ++i) {
        const auto range = engine::bonusSliderRange(i);
        if (values[i] < range.minimum || values[i] > range.maximum) return false;
    }
    return o.gameType >= 1 && o.gameType <= 3 && !(o.winnerDeals && o.loserDeals) &&
           o.gameBonusValue <= o.gameScoreValue && o.skunkBonusValue <= o.gameScoreValue;
}
}  // namespace

// The readers and writers use real files, so the folder variables must point into the private root
// before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fuzzFoldersSet();
    return 0;
}

// Only short inputs may fail to decode. Any input of at least gameDefaultsSize bytes, for example
// 80 bytes against a 76-byte record, must yield a record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::fuzzBytes(data, size);
    const auto record = records::decodeGameDefaults(bytes);
    if (!record) {
        if (size >= records::gameDefaultsSize) fuzz::fuzzFail("a full record did not decode");
        return 0;
    }
    records::PlayerOptions options;
    records::applyGameDefaults(*record, options);
    if (!inRange(options.rules)) fuzz::fuzzFail("options out of range");
    // The options applied from the record must already be a fixed point of gameOptionsSanitized.
    if (!(engine::gameOptionsSanitized(options.rules) == options.rules))
        fuzz::fuzzFail("sanitising twice changed the options");

    // Through the real file: save, load, compare.
    fuzz::fuzzWrite(fuzz::fuzzUserFile(records::playerDefaultsRelativePath("Fuzz")), bytes);
    records::PlayerOptions loaded;
    records::playerDefaultsLoad(loaded, "Fuzz");
    // A gameSpeed of 0 after loading skips the save-and-reload comparison.
    if (loaded.gameSpeed != 0) {
        if (!records::playerDefaultsSave(loaded, "Fuzz", false, 0)) fuzz::fuzzFail("save failed");
        records::PlayerOptions again;
        records::playerDefaultsLoad(again, "Fuzz");
        if (!(again.rules == loaded.rules)) fuzz::fuzzFail("options moved on save and load");
    }
    return 0;
}
