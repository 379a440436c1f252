/*
 * Tests the settings store at two levels. The first is raw key-value access through Registry with
 * get, save and delete. The second is Settings as loaded and saved by settingsLoad and
 * settingsSave, including defaults, text conversion and which keys a save writes. The stored and
 * store helpers reach Registry directly, so a test can plant texts that settingsLoad must convert
 * or check the exact texts a save wrote. Further tests cover a garbage file, a stale or held lock
 * file, and a save killed at a random moment.
 */
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>

#include "records/registry.h"
#include "records/settings.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using SettingsStore = corvale::testenv::RecordsTest;

// Reads one key's raw text; a key that was never saved reads as an empty string.
QString stored(const char* key) {
    Registry r;
    r.Key = QString::fromLatin1(key);
    r.RegGet();
    return r.Setting;
}

// Writes one raw text under a key without going through Settings, so a test can plant values that
// settingsLoad has to convert.
void store(const char* key, const QString& value) {
    Registry r;
    r.Key = QString::fromLatin1(key);
    r.Setting = value;
    r.RegSave();
}

TEST_F(SettingsStore, RegistryGetSaveDelete) {
    Registry r;
    r.Key = "game wizard";
    // A key that was never saved leaves Setting empty.
    r.RegGet();
    EXPECT_EQ(r.Setting, "");
    r.Setting = "True";
    r.RegSave();
    // RegGet replaces Setting on every call, so this junk must be overwritten by the saved text.
    r.Setting = "junk";
    r.RegGet();
    EXPECT_EQ(r.Setting, "True");
    // Keys are case-sensitive and kept with their blanks.
    r.Key = "Game Wizard";
    r.RegGet();
    EXPECT_EQ(r.Setting, "");
    r.Key = "game wizard";
    // After RegDel the key reads back empty, just like one that was never saved.
    r.RegDel();
    r.RegGet();
    EXPECT_EQ(r.Setting, "");
}

// Nothing is stored yet, so every field takes its built-in value, and loaded is still set to true.
TEST_F(SettingsStore, FreshInstallationDefaults) {
    Settings s;
    settingsLoad(s);
    EXPECT_FALSE(s.backgroundMusic);
    EXPECT_EQ(s.musicVolume, 3000);
    EXPECT_EQ(s.talkVolume, 4500);
    EXPECT_TRUE(s.opponentComments);
    EXPECT_FALSE(s.knockMessage);
    EXPECT_TRUE(s.showShuffle);
    EXPECT_FALSE(s.objectsOverride);
    EXPECT_FALSE(s.gameWizard);
    EXPECT_EQ(s.emailAddress, "");
    EXPECT_TRUE(s.loaded);
}

// A music volume stored as 0 loads as 3000, the default, while a talk volume of 5200 is taken as
// it stands. Shuffle stored as 0 reads false and Objects Override stored as -1 reads true, so
// numeric texts also serve as Booleans.
TEST_F(SettingsStore, StoredTextsConvert) {
    store("BGMusic Volume", "0");
    store("Talk Volume", "5200");
    store("BackGround Music", "True");
    store("Opponent Comments", "False");
    store("Shuffle", "0");
    store("Objects Override", "-1");
    store("game wizard", "maybe");  // neither Boolean nor number: the default
    store("Email Address", "me@example.org");
    Settings s;
    settingsLoad(s);
    EXPECT_EQ(s.musicVolume, 3000);
    EXPECT_EQ(s.talkVolume, 5200);
    EXPECT_TRUE(s.backgroundMusic);
    EXPECT_FALSE(s.opponentComments);
    EXPECT_FALSE(s.showShuffle);
    EXPECT_TRUE(s.objectsOverride);
    EXPECT_FALSE(s.gameWizard);
    EXPECT_EQ(s.emailAddress, "me@example.org");
}

// storedNumber takes a leading integer, skipping blanks and trailing letters. It gives 0 for
// empty, non-numeric and overflowing text. storedBoolean is a separate test: the overflowing text
// still reads true although its number is 0, while empty and letter-only texts fall back to false.
TEST_F(SettingsStore, NumberAndBooleanConversions) {
    struct Case {
        const char* text;
        int number;
        bool boolean;  // with fallback false
    };
    const Case cases[] = {{"3000", 3000, true}, {"", 0, false},     {"abc", 0, false},
                          {"12abc", 12, true},  {"-7", -7, true},   {"True", 0, true},
                          {"false", 0, false},  {" 45 ", 45, true}, {"99999999999", 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(storedNumber(c.text), c.number) << c.text;
        EXPECT_EQ(storedBoolean(c.text, false), c.boolean) << c.text;
    }
}

// Talk Volume and Knock Message were never changed, yet the save writes them too. Booleans are
// written as True or False, and installDir goes under Program Path.
TEST_F(SettingsStore, SaveWritesEveryKeyAsText) {
    Settings s;
    settingsLoad(s);
    s.backgroundMusic = true;
    s.musicVolume = 4100;
    s.gameWizard = true;
    s.waveWarning = true;
    s.emailAddress = "host@example.org";
    settingsSave(s);
    EXPECT_EQ(stored("BackGround Music"), "True");
    EXPECT_EQ(stored("BGMusic Volume"), "4100");
    EXPECT_EQ(stored("Talk Volume"), "4500");
    EXPECT_EQ(stored("Opponent Comments"), "True");
    EXPECT_EQ(stored("Knock Message"), "False");
    EXPECT_EQ(stored("game wizard"), "True");
    EXPECT_EQ(stored("Wave Warning"), "True");
    EXPECT_EQ(stored("Email Address"), "host@example.org");
    EXPECT_EQ(stored("Program Path"), installDir());

    Settings again;
    settingsLoad(again);
    // The wave warning has its own loader, so it is called next to settingsLoad before the field
    // is checked.
    waveWarningLoad(again);
    EXPECT_TRUE(again.backgroundMusic);
    EXPECT_EQ(again.musicVolume, 4100);
    EXPECT_TRUE(again.waveWarning);
}

TEST_F(SettingsStore, SaveBeforeLoadChangesOnlyTheWaveWarning) {
    store("BackGround Music", "True");
    store("BGMusic Volume", "6000");
    store("Email Address", "kept@example.org");
    // A Settings that was never loaded keeps loaded false, and a save then writes only Wave
    // Warning. The stored music and address keys planted above stay as they were.
    Settings s;  // built-in values, as on the sign-in window
    s.waveWarning = true;
    settingsSave(s);
    EXPECT_EQ(stored("BackGround Music"), "True");
    EXPECT_EQ(stored("BGMusic Volume"), "6000");
    EXPECT_EQ(stored("Email Address"), "kept@example.org");
    EXPECT_EQ(stored("Wave Warning"), "True");
}

TEST_F(SettingsStore, GarbageSettingsFileGivesDefaults) {
    // These bytes form no valid settings file, and loading must fall back to the defaults rather
    // than fail.
    static constexpr char garbage[] = "\x00\xff[Settings\n=\n\x01\x02garbage";
    writeBytes(root_.path() + "/settings.ini", QByteArray(garbage, sizeof garbage - 1));
    Settings s;
    settingsLoad(s);
    EXPECT_EQ(s.musicVolume, 3000);
    EXPECT_TRUE(s.opponentComments);
}

// A kill left an empty lock file beside the store: the next save neither
// waits for it to age (about 30 s before) nor fails.
TEST_F(SettingsStore, AnEmptyStaleLockIsClearedNotWaitedFor) {
    const QString file = root_.path() + "/settings.ini";
    writeBytes(file + ".lock", {});
    // The load and save run in a child process that must finish within the given limit, which is
    // well short of the wait a stale lock would otherwise cost.
    EXPECT_TRUE(corvale::testenv::finishesInChild(
        [] {
            Settings s;
            settingsLoad(s);
            s.musicVolume = 4100;
            settingsSave(s);
        },
        10));
    EXPECT_EQ(stored("BGMusic Volume"), "4100");
    // The stale lock file is removed, not just stepped around.
    EXPECT_FALSE(QFile::exists(file + ".lock"));

    // A lock held by a live process is left alone.
    QLockFile held(file + ".lock");
    // This process now holds the lock through QLockFile, so the lock belongs to a live holder.
    ASSERT_TRUE(held.tryLock(0));
    // settingsStaleLockClear returns false here and leaves the held lock file in place.
    EXPECT_FALSE(settingsStaleLockClear(file));
    EXPECT_TRUE(QFile::exists(file + ".lock"));
}

// A kill at any moment of a settings save leaves all keys of one save: the
// two alternating saves below share no value.
TEST_F(SettingsStore, AKilledSaveLeavesNoMixOfOldAndNewKeys) {
    // Every field differs between the odd and even settings, so a file mixing two saves matches
    // neither. loaded is set so that settingsSave writes every key, not only the wave warning.
    auto settingsOf = [](bool odd) {
        Settings s;
        s.loaded = true;
        s.backgroundMusic = odd;
        s.musicVolume = odd ? 2100 : 6100;
        s.talkVolume = odd ? 700 : 5300;
        s.opponentComments = odd;
        s.knockMessage = odd;
        s.showShuffle = odd;
        s.objectsOverride = odd;
        s.gameWizard = odd;
        s.waveWarning = odd;
        s.emailAddress = odd ? "odd@example.org" : "even@example.org";
        return s;
    };
    Settings first = settingsOf(false);
    settingsSave(first);
    // A fixed seed gives the same sequence of kill delays on every run.
    QRandomGenerator random(5);
    // The loop stops after the first failed trial, so one broken save does not repeat its failures
    // thirty times.
    for (int trial = 0; trial < 30 && !HasFailure(); ++trial) {
        // The child saves odd and even settings in turn without end and is killed after 20,000 to
        // 200,000 microseconds.
        corvale::testenv::killedInChild(
            [&] {
                for (int i = 1;; ++i) {
                    Settings s = settingsOf(i % 2 == 1);
                    settingsSave(s);
                }
            },
            static_cast<useconds_t>(random.bounded(20000, 200000)));
        Settings loaded;
        settingsLoad(loaded);
        waveWarningLoad(loaded);
        // The stored email address shows which of the two saves the file should hold, and every
        // other field must then match that same save.
        Settings expected = settingsOf(stored("Email Address") == "odd@example.org");
        EXPECT_EQ(loaded.backgroundMusic, expected.backgroundMusic) << trial;
        EXPECT_EQ(loaded.musicVolume, expected.musicVolume) << trial;
        EXPECT_EQ(loaded.talkVolume, expected.talkVolume) << trial;
        EXPECT_EQ(loaded.opponentComments, expected.opponentComments) << trial;
        EXPECT_EQ(loaded.knockMessage, expected.knockMessage) << trial;
        EXPECT_EQ(loaded.showShuffle, expected.showShuffle) << trial;
        EXPECT_EQ(loaded.objectsOverride, expected.objectsOverride) << trial;
        EXPECT_EQ(loaded.gameWizard, expected.gameWizard) << trial;
        EXPECT_EQ(loaded.waveWarning, expected.waveWarning) << trial;
        // Program Path, written by every full save, must also be present after the kill.
        EXPECT_FALSE(stored("Program Path").isEmpty()) << trial;
    }
}

}  // namespace

namespace {
// Four Colour Deck and Large Card Index start false and are saved as True or False texts. A True
// planted for one of them is read back alongside the other saved value.
TEST_F(SettingsStore, CardReadingAidsAreKeptBesideTheShuffle) {
    Settings s;
    settingsLoad(s);
    EXPECT_FALSE(s.fourColourDeck);  // a fresh installation draws the classic deck
    EXPECT_FALSE(s.largeCardIndex);
    s.fourColourDeck = true;
    settingsSave(s);
    EXPECT_EQ(stored("Four Colour Deck"), "True");
    EXPECT_EQ(stored("Large Card Index"), "False");
    store("Large Card Index", "True");
    Settings back;
    settingsLoad(back);
    EXPECT_TRUE(back.fourColourDeck);
    EXPECT_TRUE(back.largeCardIndex);
}
}  // namespace
