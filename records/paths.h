#pragma once
// Where the game finds its files: the installation (read-only assets) and the
// user data directory (everything the game writes), plus the few overrides the
// tests use. Nothing else in the program reads the environment.

#include <QString>

namespace corvale::paths {

// The installation directory: CORVALE_INSTALL_DIR, else the generated assets of
// the build tree when running from it, else <executable dir>/../share/corvale.
QString installDir();

// The user data directory: CORVALE_DATA_DIR, else $XDG_DATA_HOME/corvale, else
// ~/.local/share/corvale. Created on first use.
QString dataDir();

// <dataDir>/<relative>: where a file the game writes lives. Parent folders
// are created on demand.
QString dataFile(const QString& relative);

// <installDir>/<relative>.
QString installFile(const QString& relative);

// A file the game reads: the user's copy first, then the installation's; only
// a regular file (or a link to one) counts. Returns the user data path when
// neither is one (so a later save goes there).
QString findFile(const QString& relative);

// The settings store file (CORVALE_SETTINGS_FILE), or an empty string when the
// default per-user location of application "Corvale" is to be used.
QString settingsFileOverride();

// The settings store file in use (the override, or QSettings' default path
// of an INI store for "Corvale").
QString settingsFile();

// TCP ports of the game and chat connections (CORVALE_GAME_PORT,
// CORVALE_CHAT_PORT; defaults 1028 and 1029).
quint16 gamePort();
quint16 chatPort();

// False when CORVALE_PORT_MAPPING is "off": the tests keep the program from
// searching the machine's network for a router (the player's own switch is
// the "Port Mapping" setting).
bool portMappingAllowed();

// Multiplier for slides and pauses (CORVALE_TIME_SCALE, default 1.0; 0 makes
// them finish at once). Never negative.
double timeScale();

}  // namespace corvale::paths
