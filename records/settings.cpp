/*
 * Reads and writes the user preferences through Registry, one key at a time on load and as one
 * batch on save. It converts between the store's "True"/"False" and decimal text and the Settings
 * fields. A save keeps stored values only after settingsLoad has run, and settingsSave calls it
 * itself while loaded is false.
 */
#include "records/settings.h"

#include <QDir>
#include <limits>

#include "records/paths.h"
#include "records/registry.h"

namespace corvale::records {
namespace {

QString readKey(Registry& store, const char* key) {
    // The Registry object carries the key in Key and returns the value in Setting, so Key must be
    // set before RegGet.
    store.Key = QString::fromLatin1(key);
    store.RegGet();
    return store.Setting;
}

void writeKey(Registry& store, const char* key, const QString& value) {
    store.Key = QString::fromLatin1(key);
    store.Setting = value;
    store.RegSave();
}

bool readBoolean(Registry& store, const char* key, bool fallback) {
    const QString text = readKey(store, key);
    // An empty value gives the fallback directly; other text goes through storedBoolean with the
    // same fallback.
    return text.isEmpty() ? fallback : storedBoolean(text, fallback);
}

int readVolume(Registry& store, const char* key, int fallback) {
    const int value = storedNumber(readKey(store, key));
    // Zero stands for absent, so a stored 0, unreadable text or an overflowing number all give the
    // default volume.
    return value == 0 ? fallback : value;
}

QString programPathText() {
    return QDir::toNativeSeparators(paths::installDir());
}

}  // namespace

bool storedBoolean(const QString& text, bool fallback) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // A number start is a digit, or a sign directly followed by a digit, so "+" alone or "abc"
    // gives the fallback.
    const bool startsNumeric =
        !trimmed.isEmpty() &&
        (trimmed[0].isDigit() ||
         ((trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+')) &&
          trimmed.size() > 1 && trimmed[1].isDigit()));
    if (!startsNumeric) return fallback;
    // Nonzero is true, however large the number.
    for (qsizetype i = trimmed[0].isDigit() ? 0 : 1; i < trimmed.size() && trimmed[i].isDigit();
         ++i)
        if (trimmed[i] != QLatin1Char('0')) return true;
    // Only the leading digits are checked: "-007" is true, while "0x5" stops at the x and is
    // false.
    return false;
}

QString storedBooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

int storedNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    // Only ASCII digits are taken, and reading stops at the first other character, so "12ab" gives
    // 12 while "" or "-" give 0.
    for (; i < trimmed.size() && trimmed[i].isDigit() && trimmed[i].unicode() < 128; ++i) {
        value = value * 10 + (trimmed[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max()) return 0;  // nonsense: treat as absent
    }
    return static_cast<int>(negative ? -value : value);
}

void settingsLoad(Settings& s) {
    Registry store;
    s.backgroundMusic = readBoolean(store, "BackGround Music", false);
    s.musicVolume = readVolume(store, "BGMusic Volume", defaultMusicVolume);
    s.talkVolume = readVolume(store, "Talk Volume", defaultTalkVolume);
    s.opponentComments = readBoolean(store, "Opponent Comments", true);
    s.knockMessage = readBoolean(store, "Knock Message", false);
    s.showShuffle = readBoolean(store, "Shuffle", true);
    s.fourColourDeck = readBoolean(store, "Four Colour Deck", false);
    s.largeCardIndex = readBoolean(store, "Large Card Index", false);
    s.objectsOverride = readBoolean(store, "Objects Override", false);
    s.gameWizard = readBoolean(store, "game wizard", false);
    s.emailAddress = readKey(store, "Email Address");
    s.portMapping = readBoolean(store, "Port Mapping", true);
    // Marks the values as read so settingsSave writes them without reading the store again;
    // waveWarning and Program Path are not read here.
    s.loaded = true;
}

void settingsSave(Settings& s) {
    if (!s.loaded) settingsLoad(s);  // keeps waveWarning, which settingsLoad leaves alone
    // One save for the whole catalogue (in its fixed order): a crash leaves
    // the old settings or the new ones, never a mix.
    Registry store;
    // Fourteen keys, including Wave Warning and Program Path, which settingsLoad leaves out.
    store.RegSaveAll({
        {QStringLiteral("BackGround Music"), storedBooleanText(s.backgroundMusic)},
        {QStringLiteral("BGMusic Volume"), QString::number(s.musicVolume)},
        {QStringLiteral("Talk Volume"), QString::number(s.talkVolume)},
        {QStringLiteral("Opponent Comments"), storedBooleanText(s.opponentComments)},
        {QStringLiteral("Knock Message"), storedBooleanText(s.knockMessage)},
        {QStringLiteral("Shuffle"), storedBooleanText(s.showShuffle)},
        {QStringLiteral("Four Colour Deck"), storedBooleanText(s.fourColourDeck)},
        {QStringLiteral("Large Card Index"), storedBooleanText(s.largeCardIndex)},
        {QStringLiteral("Objects Override"), storedBooleanText(s.objectsOverride)},
        {QStringLiteral("game wizard"), storedBooleanText(s.gameWizard)},
        {QStringLiteral("Wave Warning"), storedBooleanText(s.waveWarning)},
        {QStringLiteral("Email Address"), s.emailAddress},
        {QStringLiteral("Program Path"), programPathText()},
        {QStringLiteral("Port Mapping"), storedBooleanText(s.portMapping)},
    });
}

void waveWarningLoad(Settings& s) {
    Registry store;
    s.waveWarning = readBoolean(store, "Wave Warning", false);
}

void programPathSave() {
    Registry store;
    // Stores the install directory with native separators.
    writeKey(store, "Program Path", programPathText());
}

}  // namespace corvale::records
