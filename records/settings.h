#pragma once
// The machine-wide user preferences kept in the settings store (section
// "Settings" of application "Corvale").

#include <QString>

namespace corvale::records {

inline constexpr int defaultMusicVolume = 3000;
inline constexpr int defaultTalkVolume = 4500;

struct Settings {
    bool backgroundMusic = false;
    int musicVolume = 0;
    int talkVolume = 0;
    bool opponentComments = false;
    bool knockMessage = false;
    bool showShuffle = false;
    bool fourColourDeck = false;  // the card size tab's reading aids
    bool largeCardIndex = false;
    bool objectsOverride = false;
    bool gameWizard = false;
    bool waveWarning = false;
    QString emailAddress;
    // The Host window asks the router to open the game ports ("Port Mapping").
    bool portMapping = true;

    // True once settingsLoad() has filled the values from the store; until then
    // they are built-in initial values that must not overwrite stored ones.
    bool loaded = false;
};

// Reads every catalogue key but "Wave Warning" and "Program Path", applying
// the defaults for absent or empty values. The caller switches the table's
// objects off when objectsOverride comes back true.
void settingsLoad(Settings& settings);

// Writes the catalogue in its fixed order, then programPathSave(). When
// settingsLoad() has not run yet the stored values are read first, so only
// "Wave Warning" (set by the sign-in window) can change.
void settingsSave(Settings& settings);

// Reads "Wave Warning" (empty -> false).
void waveWarningLoad(Settings& settings);

// Writes "Program Path" = the installation directory.
void programPathSave();

// Text conversions of the store: "True"/"False" and plain decimal numbers.
// A Boolean text that is neither "True", "False" (any letter case) nor starts
// with a number gives `fallback`; a number is true when nonzero.
bool storedBoolean(const QString& text, bool fallback);
QString storedBooleanText(bool value);
// The leading decimal number of the text, 0 when it has none.
int storedNumber(const QString& text);

}  // namespace corvale::records
