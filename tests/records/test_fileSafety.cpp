// Readers take only regular files and only as much as their format needs;
// the installation is never written; killed saves leave nothing for long.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDateTime>
#include <QDir>

#include "records/atomicFile.h"
#include "records/characterGroups.h"
#include "records/dataLists.h"
#include "records/lineRecordFile.h"
#include "records/placementFile.h"
#include "records/playerDefaults.h"
#include "records/registry.h"
#include "records/scoreFiles.h"
#include "records/settings.h"
#include "records/talkFile.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using corvale::testenv::finishesInChild;

class FileSafety : public corvale::testenv::RecordsTest {
  protected:
    static ScoreLists pair() {
        ScoreLists s;
        s.playerName = "Ann";
        s.opponentName = "The Boss";
        return s;
    }
    static void link(const QString& target, const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::link(target, path));
    }
};

// Every reader of the game, each given something that is not a regular file.
// Run in a child: before, a FIFO blocked the open for good and /dev/zero was
// read until memory ran out.
TEST_F(FileSafety, ReadersRefuseFifosAndDevices) {
    const QString fifo = root_.path() + "/fifo";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& target : {fifo, QStringLiteral("/dev/zero")}) {
        ScoreLists scores = pair();
        link(target, userFile(scores.handScoresRelativePath()));
        link(target, userFile(scores.gameScoresRelativePath()));
        link(target, userFile(scores.matchScoresRelativePath()));
        link(target, userFile(groupFileRelativePath(1)));
        link(target, userFile(profileRelativePath(1)));
        link(target, userFile(advertiserRelativePath(1)));
        link(target, userFile("data/signIn.dta"));
        link(target, userFile(playerDefaultsRelativePath("Ann")));
        link(target, userFile("P1/Text/hWin1.tlk"));
        link(target, userFile(placementFileRelative(1)));

        EXPECT_TRUE(finishesInChild(
            [&] {
                corvale::engine::GameOptions rules;
                ScorePanel panel;
                bool marker = false;
                if (scores.handScoresLoad(rules, panel, marker)) _exit(3);
                scores.gameScoresLoad();
                scores.matchScoresLoad();
                if (scores.gamesStored != 0 || scores.matchesPlayed != 0) _exit(4);
                if (characterGroupLoad(1, [] { return 0.5; }).group.characterNames[1] != "The Boss")
                    _exit(5);
                if (loadProfile(1) != QStringList{"No Profile found"}) _exit(6);
                if (advertiserLoad(1)) _exit(7);
                if (!namesSignInGet().isEmpty()) _exit(8);
                PlayerOptions options;
                options.gameSpeed = 9;
                playerDefaultsLoad(options, "Ann");
                if (options.gameSpeed != 0) _exit(9);  // an unreadable file is a read error
                if (readTalkFile(userFile("P1/Text/hWin1.tlk"))) _exit(10);
                if (readPlacementFile(userFile(placementFileRelative(1)))) _exit(11);
            },
            20, rlim_t{1} << 30))
            << target.toStdString();
        QDir(userDir()).removeRecursively();
        QDir().mkpath(userDir());
    }
}

TEST_F(FileSafety, ReadsStopAtTheFormatsCap) {
    // A sparse 256 MB score file: a load takes the first 16 KiB and nothing more.
    ScoreLists scores = pair();
    const QString games = userFile(scores.gameScoresRelativePath());
    QStringList lines;
    for (int g = 0; g < 200; ++g) lines << "005:000";
    writeBytes(games, formatLineRecords(lines));
    {
        QFile f(games);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(256LL * 1024 * 1024));
    }
    bool exists = false;
    bool ok = false;
    EXPECT_EQ(readWholeFile(games, &exists, &ok, maxScoreFileBytes).size(), maxScoreFileBytes);
    EXPECT_TRUE(exists && ok);
    EXPECT_TRUE(finishesInChild(
        [&] {
            scores.gameScoresLoad();
            if (scores.gamesStored != scoreListSlots) _exit(3);
        },
        20, rlim_t{200} << 20));

    // The caps hold what a full file of each format needs.
    EXPECT_GE(maxScoreFileBytes, (maxHands + 2) * lineRecordSize);
    EXPECT_GE(maxLineRecordFileBytes, maxAddresses * lineRecordSize);
    EXPECT_EQ(maxGroupFileBytes, maxLoadedCharacters * lineRecordSize);
}

TEST_F(FileSafety, TheInstallationIsNeverWrittenOrDeleted) {
    // An empty group file in the installation and none of the user's: the
    // installation's copy stays.
    writeBytes(installFile(groupFileRelativePath(3)), {});
    characterGroupLoad(3, [] { return 0.5; });
    EXPECT_TRUE(QFile::exists(installFile(groupFileRelativePath(3))));

    // The user's own empty copy is removed, the installation's kept.
    writeBytes(userFile(groupFileRelativePath(3)), {});
    characterGroupLoad(3, [] { return 0.5; });
    EXPECT_FALSE(QFile::exists(userFile(groupFileRelativePath(3))));
    EXPECT_TRUE(QFile::exists(installFile(groupFileRelativePath(3))));

    EXPECT_FALSE(removeFile(installFile(groupFileRelativePath(3))));
    EXPECT_TRUE(QFile::exists(installFile(groupFileRelativePath(3))));
    EXPECT_TRUE(insideInstallation(installFile("data/x.dta")));
    EXPECT_FALSE(insideInstallation(userFile("data/x.dta")));
    EXPECT_FALSE(
        insideInstallation(root_.path() + "/install2/x"));  // a name that only starts alike
}

TEST_F(FileSafety, StaleTemporaryFilesOfOurOwnAreRemovedAtStart) {
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    auto make = [&](const QString& path, bool stale) {
        writeBytes(path, "x");
        if (!stale) return;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    struct Case {
        QString path;
        bool stale;
        bool removed;
    };
    const std::vector<Case> cases = {
        {userFile("Scores/gameScores Ann vs The Boss.gsg.Ab12Cd"), true, true},
        {userFile("Scores/handScores Ann vs The Bossgsh.x9Y8z7"), true, true},
        {userFile("Scores/matchScores Ann vs The Boss.gsm.AAAAAA"), false,
         false},                                                           // a save running now
        {userFile("Scores/notes.txt.Ab12Cd"), true, false},                // not ours
        {userFile("Scores/gameScores Ann vs The Boss.gsg"), true, false},  // the file itself
        {userFile("data/Ann.INI.q1w2e3"), true, true},
        {userFile("data/signIn.dta.r4t5y6"), true, true},
        {userFile("data/signIn.dta.toolong7"), true, false},
        {root_.path() + "/settings.ini.u7i8o9", true, true},
        {root_.path() + "/other.conf.u7i8o9", true, false},
    };
    for (const Case& c : cases) make(c.path, c.stale);

    ScoreLists scores = pair();
    scores.gameScoresLoad();
    PlayerOptions options;
    playerDefaultsLoad(options, "Ann");
    Settings settings;
    settingsLoad(settings);

    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(c.path), !c.removed) << c.path.toStdString();
}

// Each writer of the game with a link in its file's place: the save replaces
// the link with a regular file of its own and never writes what the link
// names. Before, the atomic save (and the settings store) wrote the target.
TEST_F(FileSafety, SavesReplaceALinkNeverWhatItNames) {
    struct Writer {
        const char* name;
        QString path;
        std::function<bool()> save;
    };
    ScoreLists scores = pair();
    scores.handLinesSet(1, "25 - 25", "  0 -  0");
    scores.handsPlayed = 1;
    scores.gameLinesPlayer[1] = "150";
    scores.gameLinesOpponent[1] = "000";
    scores.gamesPlayed = 1;
    const std::vector<Writer> writers = {
        {"names", userFile("data/signIn.dta"), [] { return namesSignInSave({"Ann"}); }},
        {"player defaults", userFile(playerDefaultsRelativePath("Ann")),
         [] { return playerDefaultsSave(PlayerOptions{}, "Ann", false, 0); }},
        {"hand scores", userFile(scores.handScoresRelativePath()),
         [&] {
             ScoreLists s = scores;
             s.gamesSaved = s.gamesStored = 1;  // only the hand file changes
             return s.handScoresSave({}, {}, false);
         }},
        {"hand and game scores together", userFile(scores.gameScoresRelativePath()),
         [&] {
             ScoreLists s = scores;
             return s.handScoresSave({}, {}, false);
         }},
        {"match scores", userFile(scores.matchScoresRelativePath()),
         [&] {
             ScoreLists s = scores;
             s.matchLinesPlayer[1] = "150";
             s.matchLinesOpponent[1] = "0";
             return s.matchScoresSave(1);
         }},
        {"chat messages", userFile("data/preDefM.dta"),
         [] { return predefinedMessagesSave({"Hello"}); }},
        {"settings store", root_.path() + "/settings.ini",
         [] {
             Settings settings;
             settings.loaded = true;
             settings.musicVolume = 3300;
             settingsSave(settings);
             return true;
         }},
    };
    const QString target = root_.path() + "/elsewhere";
    for (const Writer& w : writers) {
        writeBytes(target, "not the game's");
        QFile::remove(w.path);
        link(target, w.path);
        EXPECT_TRUE(w.save()) << w.name;
        EXPECT_EQ(readBytes(target), "not the game's") << w.name;
        const QFileInfo saved(w.path);
        EXPECT_FALSE(saved.isSymLink()) << w.name;
        EXPECT_TRUE(saved.isFile() && saved.size() > 0) << w.name;
    }
    // What the settings store wrote reads back from its own file.
    Registry r;
    r.Key = "BGMusic Volume";
    r.RegGet();
    EXPECT_EQ(r.Setting, "3300");
}

// A link to a device in a file's place (run as root, the game once replaced
// the device itself): the save replaces the link, the device stays. The
// device is a node of our own, so a failing save harms no real one.
TEST_F(FileSafety, ASaveOverALinkToADeviceLeavesTheDevice) {
    const QString device = root_.path() + "/null";
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    const QString path = userFile("data/signIn.dta");
    link(device, path);
    EXPECT_TRUE(namesSignInSave({"Ann"}));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(namesSignInGet(), QStringList{"Ann"});
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The settings store with a FIFO, a device or a huge file in its place: the
// defaults, at once and without reading it whole; the next save replaces it.
TEST_F(FileSafety, TheSettingsStoreRefusesWhatIsNoSettingsFile) {
    const QString store = root_.path() + "/settings.ini";
    const QString fifo = root_.path() + "/fifo";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto huge = [&] {
        QFile::remove(store);
        QByteArray text = "[Settings]\nBGMusic%20Volume=5000\n";
        writeBytes(store, text + QByteArray(maxSettingsFileBytes, ';'));
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(qint64{4} << 30));  // sparse: costs no disk
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"fifo", [&] { link(fifo, store); }},
        {"device",
         [&] {
             // A node of our own: a store that wrote through the link
             // would replace it, not the machine's /dev/zero.
             const QString zero = root_.path() + "/zero";
             QFile::remove(zero);
             if (mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
                 link(zero, store);
             else
                 link(fifo, store);
         }},
        {"huge", huge},
    };
    for (const auto& [name, place] : cases) {
        QFile::remove(store);
        place();
        const bool finished = finishesInChild(
            [] {
                Settings s;
                settingsLoad(s);
                waveWarningLoad(s);
                if (s.musicVolume != defaultMusicVolume || !s.opponentComments) _exit(3);
                s.musicVolume = 4100;
                settingsSave(s);
            },
            10, rlim_t{1} << 30);
        EXPECT_TRUE(finished) << name;
        if (!finished) continue;  // what stopped the child would stop us too
        EXPECT_TRUE(QFileInfo(store).isFile() && !QFileInfo(store).isSymLink()) << name;
        EXPECT_LT(QFileInfo(store).size(), maxSettingsFileBytes) << name;
        Registry r;
        r.Key = "BGMusic Volume";
        r.RegGet();
        EXPECT_EQ(r.Setting, "4100") << name;
    }
    // A store of the largest size read is still read.
    QFile::remove(store);
    QByteArray text = "[Settings]\nBGMusic%20Volume=5000\n";
    writeBytes(store, text + QByteArray(maxSettingsFileBytes - text.size(), ';'));
    Settings s;
    settingsLoad(s);
    EXPECT_EQ(s.musicVolume, 5000);
}

}  // namespace
