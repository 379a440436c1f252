#pragma once
// Character groups (data/opponent<g>.dta), the characters' folders, their
// profiles and the advertiser texts shown with them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace corvale::records {

inline constexpr int maxCharacterGroups = 30;
inline constexpr int charactersPerGroup = 4;
inline constexpr int maxLoadedCharacters = 5;  // the loader holds one spare
// Name, then seven words, all inside one 128-byte record.
inline constexpr int maxCharacterNameLength = 128 - 2 - 7 * 2;
// A group file is read no further than the records the loader holds.
inline constexpr qint64 maxGroupFileBytes = maxLoadedCharacters * 128;
// Profiles (15 lines), advertiser texts (70 lines) and the advertising text
// (100 lines) are short; 64 KiB is far more than any of them needs.
inline constexpr qint64 maxTextFileBytes = 64 * 1024;

struct CharacterRecord {
    QString name;
    int intelligence = 0;
    int intuition = 0;
    int luck = 0;
    int boldness = 0;
    int recall = 0;
    int groupNumber = 0;
    int universalFlag = 0;  // 1 = universal character
    bool operator==(const CharacterRecord&) const = default;
};

// One record: 16-bit little-endian name length L, L Latin-1 characters, then
// Intelligence, Intuition, Luck, Boldness, Recall, group number and universal
// flag as signed little-endian words right after the name. Names longer than
// maxCharacterNameLength are cut. No padding is added.
QByteArray formatCharacterRecord(const CharacterRecord& record);
// Reads one record from the start of `bytes`; nothing when it is cut short or
// its name runs past the record. Traits are kept to 0..10.
std::optional<CharacterRecord> parseCharacterRecord(const QByteArray& bytes);
// A whole group file: records at 128-byte steps, the file ending after the
// last record's data.
QByteArray formatGroupFile(const std::vector<CharacterRecord>& records);

// Writes a group file atomically (for generators and tests).
bool saveGroupFile(const QString& path, const std::vector<CharacterRecord>& records);

// data/opponent<g>.dta relative to the data folders.
QString groupFileRelativePath(int group);

// The loaded group (program-wide in the game): slots numbered from 1.
struct LoadedGroup {
    int currentGroup = 1;
    int characterCount = 0;
    std::array<QString, maxLoadedCharacters + 1> characterNames{};
    std::array<int, maxLoadedCharacters + 1> traitIntelligence{};
    std::array<int, maxLoadedCharacters + 1> traitIntuition{};
    std::array<int, maxLoadedCharacters + 1> traitLuck{};
    std::array<int, maxLoadedCharacters + 1> traitBoldness{};
    std::array<int, maxLoadedCharacters + 1> traitRecall{};
    std::array<bool, charactersPerGroup + 1> universalFlags{};
};

struct GroupLoadResult {
    LoadedGroup group;
    // Messages to show (stop icon), one per invalid group met, in order.
    QStringList messages;
    // The first group was invalid: the program ends after the last message.
    bool fatal = false;
};

// characterGroupLoad: loads `currentGroup` (0 means 1). An invalid group (its
// last record names another group) falls back to the next lower group; an
// empty file is removed and loads nothing; a damaged file with nothing
// readable gives "The Boss" with random traits drawn from `uniform`
// (a generator of numbers in [0, 1)).
GroupLoadResult characterGroupLoad(int currentGroup, const std::function<double()>& uniform);

// checkExistingGroups: the numbers 1..30 whose group file exists, ascending.
std::vector<int> checkExistingGroups();

// Character n of group g, slot s (0..3): n = s + 4g - 3.
int characterNumber(int group, int slot);

// Files of character n, relative to the data folders.
QString characterPictureRelativePath(int n);               // P<n>/Pics/P<n>bfull.bmp
QString profileRelativePath(int n);                        // P<n>/Text/profile<n>.tlk
QString talkFileRelativePath(int n, const QString& kind);  // P<n>/Text/<kind><n>.tlk
QString voiceFolderRelativePath(int n);                    // P<n>/Voice
QString advertiserRelativePath(int n);                     // Data/AddInfo<n>.dta

// A character counts as installed when its "hWin" talk file exists;
// character 1 always is.
bool characterInstalled(int n);

// loadProfile: at most 15 lines of the profile, or the single line
// "No Profile found" when it cannot be read.
inline constexpr int maxProfileLines = 15;
QStringList loadProfile(int whichProfile);

// Plain Latin-1 text files (profiles, advertiser texts): lines end with
// LF or CR LF. In advertiser texts lines that begin with "*" are comments.
QStringList readTextLines(const QString& path, bool* ok = nullptr);
// Writes lines each ending with CR LF, atomically.
bool saveTextLines(const QString& path, const QStringList& lines);

// The advertiser text of character n (at most 70 lines): the first line
// names the advertiser, the others each end with CR LF.
struct AdvertiserInfo {
    QString name;
    QString text;
};
std::optional<AdvertiserInfo> advertiserLoad(int n);

// The advertising panel's text (Data/Adds1.dta, at most 100 lines, each
// ending with CR LF) and where its sections start.
struct AdvertisingText {
    QString text;
    // Section k of the panel's buttons: 0 the whole text, 1 "Background:",
    // 2 "Game Description:", 3 "Distribution:", 4 "Advertising Concept:".
    QString section(int k) const;
    // Position of each heading in the text, -1 when it is not there:
    // "Background:", "Game Description:", "Distribution:",
    // "Advertising Concept:", "Advertising Exposure:".
    std::array<qsizetype, 5> headings{-1, -1, -1, -1, -1};
};
AdvertisingText advertisingTextLoad();
AdvertisingText advertisingTextFrom(const QStringList& lines);

}  // namespace corvale::records
