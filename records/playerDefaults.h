#pragma once
// The rules and table options each player last used: one 76-byte binary
// record in data/<player name>.INI.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/gameOptions.h"

namespace corvale::records {

inline constexpr int gameDefaultsSize = 76;
// playerDefaultsSave keeps what follows the record, read no further than this.
inline constexpr qint64 maxPlayerDefaultsFileBytes = 64 * 1024;

// The record exactly as stored: little-endian 16-bit words (Booleans -1/0)
// and one IEEE single at offset 36, written in this order with no padding.
struct GameDefaults {
    std::int16_t sendOnEnter = 0;         // 0
    std::int16_t reserved2 = 0;           // 2: copied through
    std::int16_t spadeDoubles = 0;        // 4
    std::int16_t holderWidth = 0;         // 6
    std::int16_t cardDeck = 0;            // 8
    std::int16_t cardSize = 0;            // 10
    std::int16_t gameSpeed = 0;           // 12
    std::int16_t reserved14 = 0;          // 14: copied through
    std::int16_t reserved16 = 0;          // 16: -1 once defaults were set this run
    std::int16_t reserved18 = 0;          // 18: as 16
    std::int16_t ginRoom = 0;             // 20
    std::int16_t gameType = 0;            // 22
    std::int16_t ginBonusValue = 0;       // 24
    std::int16_t undercutBonusValue = 0;  // 26
    std::int16_t boxBonusValue = 0;       // 28
    std::int16_t gameScoreValue = 0;      // 30
    std::int16_t gameBonusValue = 0;      // 32
    std::int16_t skunkBonusValue = 0;     // 34
    float faceDiscardRate = 0.0F;         // 36
    std::int16_t hollywoodScoring = 0;    // 40
    std::int16_t doubleOnSkunk = 0;       // 42
    std::int16_t holderHeight = 0;        // 44
    std::int16_t holderBottomCover = 0;   // 46
    std::int16_t adjustVertical = 0;      // 48
    std::int16_t messageLeft = 0;         // 50
    std::int16_t messageTop = 0;          // 52
    std::int16_t reserved54[5] = {};      // 54..62: written as 0
    std::int16_t cardSounds = 0;          // 64
    std::int16_t effectsVolume = 0;       // 66
    std::int16_t doubleThirdGame = 0;     // 68
    std::int16_t loserDeals = 0;          // 70
    std::int16_t winnerDeals = 0;         // 72
    std::int16_t holderColors = 0;        // 74

    bool operator==(const GameDefaults&) const = default;
};

QByteArray encodeGameDefaults(const GameDefaults& record);
// Decodes the first record; nothing when fewer than 76 bytes are given.
std::optional<GameDefaults> decodeGameDefaults(const QByteArray& bytes);

// The options in force that the record keeps: the rules plus the table's own.
// Built-in initial values are 0/false (gameSpeed 0 means "not set"); the
// rules start at the engine's defaults, which are also the record's.
struct PlayerOptions {
    engine::GameOptions rules;
    bool sendOnEnter = true;
    int holderWidth = 0;  // 1..3
    int cardDeck = 0;     // back design 1..10
    int cardSize = 0;     // 1 Small, 2 Medium, 3 Large
    int gameSpeed = 0;    // 5..20; 0 = no record set it in this run
    int ginRoom = 0;      // room number, 1 on
    float faceDiscardRate = 0.0F;
    int holderHeight = 0;  // 1..3
    bool holderBottomCover = false;
    bool adjustVertical = false;
    int messageLeft = 0;  // layout window position, 1/1440 inch
    int messageTop = 0;
    bool cardSounds = false;
    int effectsVolume = 0;  // -10000..0
    int holderColors = 0;   // 0 Oranges .. 5 Grays

    // Reserved words copied through from the file that was read.
    std::int16_t reserved2 = 0;
    std::int16_t reserved14 = 0;
    // gameDefaultsLoad() ran in this run (words 16 and 18 are written -1).
    bool gameDefaultsLoaded = false;
};

// The record of these options, as playerDefaultsSave() writes it.
GameDefaults gameDefaultsFrom(const PlayerOptions& options);
// Copies a record's fields into the options (reserved 16/18 and 54..62 go
// nowhere). Values outside their ranges are brought into range; a gameSpeed
// of 0 stays 0 so that the caller applies the defaults.
void applyGameDefaults(const GameDefaults& record, PlayerOptions& options);

// data/<safe player name>.INI, relative to the data folders.
QString playerDefaultsRelativePath(const QString& playerName);

// Reads the player's file into the options. No file or an empty one changes
// nothing; a damaged (short) one sets gameSpeed to 0. sendOnEnter is true
// afterwards in every case.
void playerDefaultsLoad(PlayerOptions& options, const QString& playerName);

// Writes the options as record 1 of the player's file (atomically; bytes
// beyond the record in an existing file are kept). Nothing is written for a
// network client (networkGame and networkRole 1). Returns false when the
// file could not be written.
bool playerDefaultsSave(const PlayerOptions& options, const QString& playerName, bool networkGame,
                        int networkRole);

// The defaults of the record; card size 3 when the screen is wider than
// 800 pixels, else 2. Fields without a default keep their values.
void gameDefaultsLoad(PlayerOptions& options, int screenWidth);

}  // namespace corvale::records
