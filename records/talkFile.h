#pragma once
// The character's talk files: one remark per line, a file per category
// ("<category><n>.tlk" in the character's Text folder). A missing file is an
// empty category.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace corvale::records {

inline constexpr int talkMaxLines = 50;
// 50 remarks of a few hundred characters fit well inside 64 KiB; a talk file
// is never read further.
inline constexpr qint64 maxTalkFileBytes = 64 * 1024;

// The remarks of a talk file's text: lines to the end, at most 50, line ends
// (LF or CRLF) removed. Empty lines stay, they keep their numbers.
QStringList parseTalkLines(const QString& text);

// Reads a talk file (Latin-1); nothing when it cannot be opened.
std::optional<QStringList> readTalkFile(const QString& path);

// One remark category of a character.
struct TalkCategory {
    int code;          // the remark code the game asks for
    const char* file;  // file name stem (before the character number)
    int voiceBase;     // voice number of line k = voiceBase + k
};

// In the order the files are read at load.
inline constexpr std::array<TalkCategory, 10> talkCategories{{
    {70, "hWin", 700},
    {60, "cWin", 600},
    {80, "hUnderCut", 800},
    {100, "cUnderCut", 1000},
    {90, "delayTalk", 900},
    {120, "greetings", 1200},
    {8, "pass", 400},
    {9, "take", 500},
    {7, "knock", 300},
    {6, "ginTalk", 200},
}};

// The category of a remark code, or nullptr.
const TalkCategory* talkCategoryOf(int code);

// "P<n>/Text/<stem><n>.tlk" below the installation directory.
QString talkFileRelative(const TalkCategory& category, int characterNumber);

}  // namespace corvale::records
