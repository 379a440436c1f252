/*
 * Tests the 76-byte player defaults record that is saved as data/<name>.INI. The tests cover its
 * exact byte layout, decoding as the inverse of encoding, save and load through playerDefaultsSave
 * and playerDefaultsLoad, damaged or missing files, file naming, and the defaults that
 * gameDefaultsLoad picks from the screen width. The PlayerDefaults fixture is RecordsTest, which
 * supplies userFile, readBytes and writeBytes.
 */
#include "records/playerDefaults.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using PlayerDefaults = corvale::testenv::RecordsTest;

// A width of 1024 is above the 800 threshold tested at the end, so cardSize is 3.
PlayerOptions wideScreenDefaults() {
    PlayerOptions o;
    gameDefaultsLoad(o, 1024);
    return o;
}

TEST(GameDefaultsRecord, ByteExactLayout) {
    PlayerOptions o = wideScreenDefaults();
    o.faceDiscardRate = 0.25F;
    o.messageLeft = 1234;
    o.effectsVolume = -2500;
    o.rules.winnerDeals = true;
    o.holderColors = 2;
    o.reserved2 = 7;
    // clang-format off
    const QByteArray expected = QByteArray::fromHex(
        "ffff" "0700" "0000" "0300" "0100" "0300" "0e00" "0000" "ffff" "ffff"  // 0..18
        "0100" "0100" "1900" "1900" "1900" "9600" "9600" "9600"                // 20..34
        "0000803e"                                                             // 36: 0.25F
        "0000" "0000" "0100" "ffff" "0000" "d204" "0000"                       // 40..52
        "00000000000000000000"                                                 // 54..62
        "ffff" "3cf6" "0000" "0000" "ffff" "0200");                            // 64..74
    // clang-format on
    ASSERT_EQ(expected.size(), 76);
    // The record goes through gameDefaultsFrom, so each PlayerOptions field set above must reach
    // the offset the table notes. Comparing hex strings shows which bytes differ when the test
    // fails.
    EXPECT_EQ(encodeGameDefaults(gameDefaultsFrom(o)).toHex(), expected.toHex());
}

TEST(GameDefaultsRecord, DecodeIsTheInverseAndNeedsAFullRecord) {
    GameDefaults r;
    r.sendOnEnter = 0;
    r.gameSpeed = 9;
    r.reserved54[2] = 5;
    r.faceDiscardRate = 0.375F;
    r.holderColors = 4;
    r.effectsVolume = -10000;
    const QByteArray bytes = encodeGameDefaults(r);
    ASSERT_EQ(bytes.size(), 76);
    EXPECT_EQ(decodeGameDefaults(bytes), r);
    // Bytes after the first 76 are ignored. 75 bytes are too few, so decoding yields no value.
    EXPECT_EQ(decodeGameDefaults(bytes + "extra"), r);
    EXPECT_FALSE(decodeGameDefaults(bytes.left(75)).has_value());
}

TEST_F(PlayerDefaults, SaveThenLoadGivesTheSameOptions) {
    PlayerOptions saved = wideScreenDefaults();
    saved.rules.gameType = 3;
    saved.rules.hollywoodScoring = true;
    saved.rules.doubleThirdGame = true;
    saved.rules.gameScoreValue = 200;
    saved.rules.gameBonusValue = 120;
    saved.gameSpeed = 17;
    saved.cardDeck = 7;
    saved.faceDiscardRate = 0.6F;
    saved.messageTop = 600;
    saved.holderColors = 5;
    saved.adjustVertical = true;
    ASSERT_TRUE(playerDefaultsSave(saved, "Annabelle", false, 0));
    // The saved file holds exactly one record and nothing more.
    EXPECT_EQ(readBytes(userFile("data/Annabelle.INI")).size(), 76);

    PlayerOptions loaded;
    playerDefaultsLoad(loaded, "Annabelle");
    EXPECT_EQ(loaded.rules, saved.rules);
    EXPECT_EQ(loaded.gameSpeed, 17);
    EXPECT_EQ(loaded.cardDeck, 7);
    // cardSize was never set here: the 3 from the width-1024 defaults survives the file.
    EXPECT_EQ(loaded.cardSize, 3);
    EXPECT_FLOAT_EQ(loaded.faceDiscardRate, 0.6F);
    EXPECT_EQ(loaded.messageTop, 600);
    EXPECT_EQ(loaded.holderColors, 5);
    EXPECT_TRUE(loaded.adjustVertical);
    // These fields keep the values the defaults gave them across the save and the load.
    EXPECT_TRUE(loaded.holderBottomCover);
    EXPECT_TRUE(loaded.cardSounds);
    EXPECT_TRUE(loaded.sendOnEnter);
}

TEST_F(PlayerDefaults, ReservedWordsAndSendOnEnter) {
    GameDefaults r = gameDefaultsFrom(wideScreenDefaults());
    r.sendOnEnter = 0;  // the file says no: the game always sends on Enter
    r.reserved2 = 0x1234;
    r.reserved14 = 0x0042;
    r.reserved16 = 5;
    r.reserved54[0] = 9;
    writeBytes(userFile("data/Bo.INI"), encodeGameDefaults(r));

    PlayerOptions o;  // a fresh run: defaults never ran
    playerDefaultsLoad(o, "Bo");
    // Load turns sendOnEnter on, whatever the record holds.
    EXPECT_TRUE(o.sendOnEnter);
    ASSERT_TRUE(playerDefaultsSave(o, "Bo", false, 0));
    const auto back = decodeGameDefaults(readBytes(userFile("data/Bo.INI")));
    ASSERT_TRUE(back.has_value());
    // A true sendOnEnter is written as -1.
    EXPECT_EQ(back->sendOnEnter, -1);
    // reserved2 and reserved14 survive the load and save. reserved16, reserved18 and reserved54
    // are not taken from the file, so they come back as zero here.
    EXPECT_EQ(back->reserved2, 0x1234);
    EXPECT_EQ(back->reserved14, 0x0042);
    EXPECT_EQ(back->reserved16, 0);  // defaults did not run in this run
    EXPECT_EQ(back->reserved18, 0);
    EXPECT_EQ(back->reserved54[0], 0);
}

TEST_F(PlayerDefaults, DamagedOrMissingFiles) {
    // No file: nothing changes, so a second player inherits the first's options.
    PlayerOptions o = wideScreenDefaults();
    o.gameSpeed = 11;
    playerDefaultsLoad(o, "Nobody");
    // The missing file changed nothing, and the load did not create it either.
    EXPECT_EQ(o.gameSpeed, 11);
    EXPECT_FALSE(QFile::exists(userFile("data/Nobody.INI")));

    // Empty file: holds no record, nothing changes either.
    writeBytes(userFile("data/Empty.INI"), {});
    playerDefaultsLoad(o, "Empty");
    EXPECT_EQ(o.gameSpeed, 11);

    // Short file: a read error, gameSpeed 0 asks for the defaults.
    writeBytes(userFile("data/Short.INI"), QByteArray(40, '\x07'));
    playerDefaultsLoad(o, "Short");
    EXPECT_EQ(o.gameSpeed, 0);

    // Garbage: every value lands in its range.
    writeBytes(userFile("data/Junk.INI"), QByteArray(76, '\x7f'));
    PlayerOptions junk;
    playerDefaultsLoad(junk, "Junk");
    // Each 16-bit field reads as 0x7f7f, far above any range, so these expected values show where
    // the load clamps each field.
    EXPECT_EQ(junk.holderWidth, 3);
    EXPECT_EQ(junk.cardDeck, 10);
    EXPECT_EQ(junk.cardSize, 3);
    EXPECT_EQ(junk.gameSpeed, 20);
    EXPECT_EQ(junk.holderColors, 5);
    EXPECT_EQ(junk.effectsVolume, 0);
    EXPECT_GE(junk.rules.gameType, 1);
    EXPECT_LE(junk.rules.gameType, 3);
    EXPECT_LE(junk.rules.gameBonusValue, junk.rules.gameScoreValue);
    EXPECT_FALSE(junk.rules.winnerDeals && junk.rules.loserDeals);
}

TEST_F(PlayerDefaults, NetworkClientSavesNothing) {
    PlayerOptions o = wideScreenDefaults();
    // With true and a nonzero last argument, the save reports success but writes no file. With 0
    // it writes the file.
    EXPECT_TRUE(playerDefaultsSave(o, "Guest", true, 1));
    EXPECT_FALSE(QFile::exists(userFile("data/Guest.INI")));
    EXPECT_TRUE(playerDefaultsSave(o, "Host", true, 0));
    EXPECT_TRUE(QFile::exists(userFile("data/Host.INI")));
}

TEST_F(PlayerDefaults, FileNamesAndTrailingBytes) {
    // Ten letters give ten letters plus ".INI".
    PlayerOptions o = wideScreenDefaults();
    ASSERT_TRUE(playerDefaultsSave(o, "Maximilian", false, 0));
    EXPECT_TRUE(QFile::exists(userFile("data/Maximilian.INI")));

    // The file is not cut: bytes after the record survive a save.
    writeBytes(userFile("data/Tail.INI"), QByteArray(76, '\0') + "tail");
    ASSERT_TRUE(playerDefaultsSave(o, "Tail", false, 0));
    // A save rewrites only the first 76 bytes, so the tail is kept.
    EXPECT_TRUE(readBytes(userFile("data/Tail.INI")).endsWith("tail"));

    // A name can never leave the data folder.
    EXPECT_EQ(playerDefaultsRelativePath("../../etc/x"),
              "data/_002E_002E_002F_002E_002E_002Fetc_002Fx.INI");
}

TEST(GameDefaults, CardSizeFollowsTheScreen) {
    PlayerOptions narrow;
    gameDefaultsLoad(narrow, 800);
    EXPECT_EQ(narrow.cardSize, 2);
    PlayerOptions wide;
    gameDefaultsLoad(wide, 801);
    // 800 gives the smaller card size, and 801 is the first width that gives 3.
    EXPECT_EQ(wide.cardSize, 3);
    // Fields without a default keep their values.
    PlayerOptions kept;
    kept.holderColors = 4;
    kept.rules.hollywoodScoring = true;
    gameDefaultsLoad(kept, 1024);
    EXPECT_EQ(kept.holderColors, 4);
    EXPECT_TRUE(kept.rules.hollywoodScoring);
    // gameSpeed has a default and is set to 14. holderColors and hollywoodScoring have none and
    // keep their values.
    EXPECT_EQ(kept.gameSpeed, 14);
}

}  // namespace
