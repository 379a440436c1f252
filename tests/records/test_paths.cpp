/*
 * Tests how the paths module resolves folders, files, ports, the time scale and the settings file
 * from environment variables, which EnvGuard sets and unsets. The data folder comes from
 * CORVALE_DATA_DIR, else XDG_DATA_HOME/corvale, else HOME/.local/share/corvale, and it is created
 * on lookup. findFile prefers the user's copy over the installation's. Ports and the time scale
 * fall back to their defaults on values that are out of range or invalid.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "records/paths.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale;

using corvale::testenv::EnvGuard;

TEST(Paths, InstallDirOverrideAndBuildTree) {
    EnvGuard env;
    env.set("CORVALE_INSTALL_DIR", "/opt/somewhere/corvale/");
    // The trailing slash of the override is dropped from the result.
    EXPECT_EQ(paths::installDir(), "/opt/somewhere/corvale");
    env.unset("CORVALE_INSTALL_DIR");
    // The test runs inside the build tree, so the generated assets are used.
    EXPECT_EQ(paths::installDir(), QDir::cleanPath(CORVALE_TEST_ASSET_DIR));
}

TEST(Paths, DataDirOverridesAndIsCreated) {
    QTemporaryDir tmp;
    EnvGuard env;
    env.set("CORVALE_DATA_DIR", (tmp.path() + "/user/data").toUtf8());
    EXPECT_EQ(paths::dataDir(), tmp.path() + "/user/data");
    // Asking for dataDir creates the folder it returns.
    EXPECT_TRUE(QDir(tmp.path() + "/user/data").exists());

    env.unset("CORVALE_DATA_DIR");
    env.set("XDG_DATA_HOME", (tmp.path() + "/xdg").toUtf8());
    // Without the override, the data folder is the corvale folder inside XDG_DATA_HOME.
    EXPECT_EQ(paths::dataDir(), tmp.path() + "/xdg/corvale");

    env.unset("XDG_DATA_HOME");
    env.set("HOME", tmp.path().toUtf8());
    // Without either variable, the data folder falls back to .local/share/corvale under HOME.
    EXPECT_EQ(paths::dataDir(), tmp.path() + "/.local/share/corvale");
}

TEST(Paths, FindFilePrefersUserCopyThenInstallation) {
    QTemporaryDir user, install;
    EnvGuard env;
    env.set("CORVALE_DATA_DIR", user.path().toUtf8());
    env.set("CORVALE_INSTALL_DIR", install.path().toUtf8());
    QDir().mkpath(install.path() + "/data");
    QFile shipped(install.path() + "/data/opponent1.dta");
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.close();

    // Only the installation holds opponent1.dta, so it is found there. A file found in neither
    // place resolves to the user path, where a later write would put it.
    EXPECT_EQ(paths::findFile("data/opponent1.dta"), install.path() + "/data/opponent1.dta");
    EXPECT_EQ(paths::findFile("data/missing.dta"), user.path() + "/data/missing.dta");

    QFile own(paths::dataFile("data/opponent1.dta"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Once the user has a copy, it wins over the shipped file.
    EXPECT_EQ(paths::findFile("data/opponent1.dta"), user.path() + "/data/opponent1.dta");
}

TEST(Paths, PortsAndTimeScale) {
    EnvGuard env;
    env.unset("CORVALE_GAME_PORT");
    env.unset("CORVALE_CHAT_PORT");
    env.unset("CORVALE_TIME_SCALE");
    EXPECT_EQ(paths::gamePort(), 1028);
    EXPECT_EQ(paths::chatPort(), 1029);
    EXPECT_EQ(paths::timeScale(), 1.0);

    env.set("CORVALE_GAME_PORT", "41028");
    env.set("CORVALE_CHAT_PORT", "70000");  // out of range: default
    env.set("CORVALE_TIME_SCALE", "0");
    EXPECT_EQ(paths::gamePort(), 41028);
    EXPECT_EQ(paths::chatPort(), 1029);
    // Zero is a valid time scale and is returned as given.
    EXPECT_EQ(paths::timeScale(), 0.0);

    // Negative, non-numeric, infinite and NaN scales each fall back to 1.0.
    for (const char* bad : {"-1", "fast", "inf", "nan"}) {
        env.set("CORVALE_TIME_SCALE", bad);
        EXPECT_EQ(paths::timeScale(), 1.0) << bad;
    }
}

TEST(Paths, SettingsFileOverride) {
    EnvGuard env;
    env.set("CORVALE_SETTINGS_FILE", "/tmp/x/settings.ini");
    EXPECT_EQ(paths::settingsFile(), "/tmp/x/settings.ini");
    env.unset("CORVALE_SETTINGS_FILE");
    // Without the override, the default settings path includes the application name.
    EXPECT_TRUE(paths::settingsFile().contains("Corvale"));
}

}  // namespace
