/*
 * Converts a player's options to and from one fixed 76-byte record, and reads or writes that
 * record as the first bytes of the player's data file. gameDefaultsFrom turns the options into
 * record words, with Booleans as -1/0 and integers clamped to 16 bits. encodeGameDefaults then
 * serializes them through RecordWriter in field order. On load, decodeGameDefaults reads the same
 * order back through RecordReader, and applyGameDefaults clamps each field before storing it.
 * playerDefaultsSave splices the new record over the file's first 76 bytes, and gameDefaultsLoad
 * fills built-in values instead of reading a file.
 */
#include "records/playerDefaults.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "records/atomicFile.h"
#include "records/paths.h"
#include "records/safeName.h"

namespace corvale::records {
namespace {

// Appends values low byte first to a growing array; nothing is tagged, so the order of calls alone
// decides the layout.
class RecordWriter {
  public:
    void word(std::int16_t value) {
        // The cast to unsigned makes the shift well defined for negatives: -1 becomes 0xffff and
        // is written as ff ff.
        const auto bits = static_cast<std::uint16_t>(value);
        bytes_.append(static_cast<char>(bits & 0xff));
        bytes_.append(static_cast<char>(bits >> 8));
    }
    void single(float value) {
        // bit_cast keeps the float's IEEE bits unchanged, so sign and NaN bits survive; the four
        // bytes go least significant first.
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.append(static_cast<char>((bits >> shift) & 0xff));
    }
    QByteArray bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// Reads back what RecordWriter wrote, advancing a cursor with no bounds check, so the caller must
// first make sure enough bytes remain.
class RecordReader {
  public:
    explicit RecordReader(const QByteArray& bytes) : bytes_(bytes) {}
    std::int16_t word() {
        const auto low = static_cast<unsigned char>(bytes_[at_]);
        const auto high = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        // Bytes ff ff rebuild 0xffff, which converts back to -1.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    float single() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << shift;
        return std::bit_cast<float>(bits);
    }

  private:
    // Holds a reference, so the array must outlive the reader.
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// True is stored as -1; on reading, any nonzero word counts as true.
std::int16_t flag(bool value) {
    return value ? -1 : 0;
}
std::int16_t word(int value) {
    // Clamps before narrowing, so 40000 is stored as 32767 rather than wrapping to a negative.
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}
int inRange(int value, int low, int high) {
    return std::clamp(value, low, high);
}

}  // namespace

// The order here must match decodeGameDefaults and the offsets in GameDefaults: 18 words (36
// bytes), the float at 36, 7 words, 5 reserved words, then 6 words, 76 bytes in all.
QByteArray encodeGameDefaults(const GameDefaults& r) {
    RecordWriter w;
    for (const std::int16_t v :
         {r.sendOnEnter, r.reserved2, r.spadeDoubles, r.holderWidth, r.cardDeck, r.cardSize,
          r.gameSpeed, r.reserved14, r.reserved16, r.reserved18, r.ginRoom, r.gameType,
          r.ginBonusValue, r.undercutBonusValue, r.boxBonusValue, r.gameScoreValue,
          r.gameBonusValue, r.skunkBonusValue})
        w.word(v);
    w.single(r.faceDiscardRate);
    for (const std::int16_t v :
         {r.hollywoodScoring, r.doubleOnSkunk, r.holderHeight, r.holderBottomCover,
          r.adjustVertical, r.messageLeft, r.messageTop})
        w.word(v);
    // gameDefaultsFrom never sets these, so records it builds write them as zeros.
    for (const std::int16_t v : r.reserved54) w.word(v);
    for (const std::int16_t v : {r.cardSounds, r.effectsVolume, r.doubleThirdGame, r.loserDeals,
                                 r.winnerDeals, r.holderColors})
        w.word(v);
    return w.bytes();
}

std::optional<GameDefaults> decodeGameDefaults(const QByteArray& bytes) {
    // Extra bytes past the first 76 are ignored, so a longer file still decodes its first record.
    if (bytes.size() < gameDefaultsSize) return std::nullopt;
    RecordReader in(bytes);
    GameDefaults r;
    // Same field order as encodeGameDefaults, pointer by pointer.
    for (std::int16_t* v :
         {&r.sendOnEnter, &r.reserved2, &r.spadeDoubles, &r.holderWidth, &r.cardDeck, &r.cardSize,
          &r.gameSpeed, &r.reserved14, &r.reserved16, &r.reserved18, &r.ginRoom, &r.gameType,
          &r.ginBonusValue, &r.undercutBonusValue, &r.boxBonusValue, &r.gameScoreValue,
          &r.gameBonusValue, &r.skunkBonusValue})
        *v = in.word();
    r.faceDiscardRate = in.single();
    for (std::int16_t* v : {&r.hollywoodScoring, &r.doubleOnSkunk, &r.holderHeight,
                            &r.holderBottomCover, &r.adjustVertical, &r.messageLeft, &r.messageTop})
        *v = in.word();
    for (std::int16_t& v : r.reserved54) v = in.word();
    for (std::int16_t* v : {&r.cardSounds, &r.effectsVolume, &r.doubleThirdGame, &r.loserDeals,
                            &r.winnerDeals, &r.holderColors})
        *v = in.word();
    return r;
}

GameDefaults gameDefaultsFrom(const PlayerOptions& o) {
    GameDefaults r;
    r.sendOnEnter = flag(o.sendOnEnter);
    // Reserved words pass through unchanged from the file read earlier.
    r.reserved2 = o.reserved2;
    r.spadeDoubles = flag(o.rules.spadeDoubles);
    r.holderWidth = word(o.holderWidth);
    r.cardDeck = word(o.cardDeck);
    r.cardSize = word(o.cardSize);
    r.gameSpeed = word(o.gameSpeed);
    r.reserved14 = o.reserved14;
    // Both words record whether gameDefaultsLoad ran; applyGameDefaults never reads them back.
    r.reserved16 = r.reserved18 = flag(o.gameDefaultsLoaded);
    r.ginRoom = word(o.ginRoom);
    r.gameType = word(o.rules.gameType);
    r.ginBonusValue = word(o.rules.ginBonusValue);
    r.undercutBonusValue = word(o.rules.undercutBonusValue);
    r.boxBonusValue = word(o.rules.boxBonusValue);
    r.gameScoreValue = word(o.rules.gameScoreValue);
    r.gameBonusValue = word(o.rules.gameBonusValue);
    r.skunkBonusValue = word(o.rules.skunkBonusValue);
    // Copied as is, infinities and NaN included; applyGameDefaults turns those into 0 when
    // reading.
    r.faceDiscardRate = o.faceDiscardRate;
    r.hollywoodScoring = flag(o.rules.hollywoodScoring);
    r.doubleOnSkunk = flag(o.rules.doubleOnSkunk);
    r.holderHeight = word(o.holderHeight);
    r.holderBottomCover = flag(o.holderBottomCover);
    r.adjustVertical = flag(o.adjustVertical);
    r.messageLeft = word(o.messageLeft);
    r.messageTop = word(o.messageTop);
    r.cardSounds = flag(o.cardSounds);
    r.effectsVolume = word(o.effectsVolume);
    r.doubleThirdGame = flag(o.rules.doubleThirdGame);
    r.loserDeals = flag(o.rules.loserDeals);
    r.winnerDeals = flag(o.rules.winnerDeals);
    r.holderColors = word(o.holderColors);
    return r;
}

void applyGameDefaults(const GameDefaults& r, PlayerOptions& o) {
    // A file can hold anything: every value is brought into the range its
    // user can cope with, so a damaged record never breaks the table.
    o.sendOnEnter = r.sendOnEnter != 0;
    o.reserved2 = r.reserved2;
    o.rules.spadeDoubles = r.spadeDoubles != 0;
    // A damaged width of 7 becomes 3, and -2 becomes 1.
    o.holderWidth = inRange(r.holderWidth, 1, 3);
    o.cardDeck = inRange(r.cardDeck, 1, 10);
    o.cardSize = inRange(r.cardSize, 1, 3);
    // 0 is kept as the "not set" marker; any other out-of-range value clamps, so 3 becomes 5 and
    // 40 becomes 20.
    o.gameSpeed = r.gameSpeed == 0 ? 0 : inRange(r.gameSpeed, 5, 20);
    o.reserved14 = r.reserved14;
    // Room numbers start at 1, so 0 or a negative becomes 1.
    o.ginRoom = std::max<int>(r.ginRoom, 1);
    // The rule fields are copied raw here and checked together at the end.
    o.rules.gameType = r.gameType;
    o.rules.ginBonusValue = r.ginBonusValue;
    o.rules.undercutBonusValue = r.undercutBonusValue;
    o.rules.boxBonusValue = r.boxBonusValue;
    o.rules.gameScoreValue = r.gameScoreValue;
    o.rules.gameBonusValue = r.gameBonusValue;
    o.rules.skunkBonusValue = r.skunkBonusValue;
    o.faceDiscardRate = std::isfinite(r.faceDiscardRate) ? r.faceDiscardRate : 0.0F;
    o.rules.hollywoodScoring = r.hollywoodScoring != 0;
    o.rules.doubleOnSkunk = r.doubleOnSkunk != 0;
    o.holderHeight = inRange(r.holderHeight, 1, 3);
    o.holderBottomCover = r.holderBottomCover != 0;
    o.adjustVertical = r.adjustVertical != 0;
    o.messageLeft = std::max<int>(r.messageLeft, 0);
    o.messageTop = std::max<int>(r.messageTop, 0);
    o.cardSounds = r.cardSounds != 0;
    // A positive volume becomes 0, and anything below -10000 becomes -10000.
    o.effectsVolume = inRange(r.effectsVolume, -10000, 0);
    o.rules.doubleThirdGame = r.doubleThirdGame != 0;
    o.rules.loserDeals = r.loserDeals != 0;
    o.rules.winnerDeals = r.winnerDeals != 0;
    o.holderColors = inRange(r.holderColors, 0, 5);
    // Sanitizing after every rule field is set lets checks that span several fields see the final
    // values.
    o.rules = engine::gameOptionsSanitized(o.rules);
}

QString playerDefaultsRelativePath(const QString& playerName) {
    // The name goes through safeFileNamePart, so it cannot add folders or separators to the path.
    return QStringLiteral("data/") + safeFileNamePart(playerName) + QStringLiteral(".INI");
}

void playerDefaultsLoad(PlayerOptions& options, const QString& playerName) {
    // Clears leftover temporary files in the data folder before reading.
    staleTemporaryFilesSweep(paths::dataDir() + QStringLiteral("/data"));
    bool ok = true;
    const QByteArray bytes =
        readWholeFile(paths::findFile(playerDefaultsRelativePath(playerName)), nullptr, &ok,
                      gameDefaultsSize);  // only record 1 is ever read
    // An unreadable file leaves gameSpeed 0, the marker that makes the caller apply the defaults.
    if (!ok) {
        options.gameSpeed = 0;
    } else if (!bytes.isEmpty()) {
        if (const auto record = decodeGameDefaults(bytes))
            applyGameDefaults(*record, options);
        else
            options.gameSpeed = 0;  // a record cut short reads as an error
    }
    // Set afterwards in every branch, overriding whatever the record held.
    options.sendOnEnter = true;
}

bool playerDefaultsSave(const PlayerOptions& options, const QString& playerName, bool networkGame,
                        int networkRole) {
    // A client plays the host's options; they are not this player's own.
    if (networkGame && networkRole == 1) return true;
    // dataFile gives the writable location, whereas loading searches with findFile.
    const QString path = paths::dataFile(playerDefaultsRelativePath(playerName));
    // Bytes after the record are kept (the file is not truncated), up to a
    // bound no file of ours comes near.
    QByteArray bytes = readWholeFile(path, nullptr, nullptr, maxPlayerDefaultsFileBytes);
    const QByteArray record = encodeGameDefaults(gameDefaultsFrom(options));
    // A missing or short file is replaced by the record alone; otherwise only bytes 0..75 change,
    // and a 152-byte file keeps bytes 76..151.
    if (bytes.size() < gameDefaultsSize)
        bytes = record;
    else
        bytes.replace(0, gameDefaultsSize, record);
    return saveFileAtomically(path, bytes);
}

void gameDefaultsLoad(PlayerOptions& o, int screenWidth) {
    o.sendOnEnter = true;
    o.rules.spadeDoubles = false;
    o.holderWidth = 3;
    o.cardDeck = 1;
    // A width of 1024 gives 3; exactly 800 gives 2.
    o.cardSize = screenWidth > 800 ? 3 : 2;
    o.gameSpeed = 14;
    o.reserved14 = 0;
    o.ginRoom = 1;
    o.rules.gameType = engine::standardKnock;
    o.rules.ginBonusValue = 25;
    o.rules.undercutBonusValue = 25;
    o.rules.boxBonusValue = 25;
    o.rules.gameScoreValue = 150;
    o.rules.gameBonusValue = 150;
    o.rules.skunkBonusValue = 150;
    o.faceDiscardRate = 0.0F;
    o.rules.doubleOnSkunk = false;
    o.holderHeight = 1;
    o.holderBottomCover = true;
    o.adjustVertical = false;
    o.cardSounds = true;
    // gameDefaultsFrom writes this flag as -1 into words 16 and 18.
    o.gameDefaultsLoaded = true;
}

}  // namespace corvale::records
