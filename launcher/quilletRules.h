// The sound check's rules that need no window: reading the installation
// directory from the command line, the paths it looks at and the notice text.
#pragma once

#include <string>
#include <vector>

namespace quillet {

// Where the audio player can be downloaded when it was not delivered with us.
inline constexpr const char* netShowDownloadUrl = "https://corvale.example/netshow/";

inline constexpr const char* testSoundName = "wave/nameGet.wav";
inline constexpr const char* installerName = "nsplay.exe";

// The timer counts half-seconds; the check waits for this many of them.
inline constexpr int tickIntervalMs = 500;
inline constexpr int ticksToWait = 3;
inline constexpr int tickWrap = 2000;

inline constexpr const char* trademarkNetShow =
    "NetShow is a registered trademark of Microsoft Corp.";
inline constexpr const char* trademarkCorvale =
    "Corvale and Quillet are trademarks of the Corvale developers.";

inline constexpr const char* captionOk = "OK";
inline constexpr const char* captionInstall = "Install NetShow";

// The program's arguments as one command line, the way a launcher hands it
// over: every argument after the program name, joined by single blanks, so an
// unquoted directory with blanks in it still arrives whole.
std::string commandTail(const std::vector<std::string>& arguments);

// The setup passes the directory behind a switch slash ("/dir"). A leading
// blank takes the first two characters away (" /dir"); otherwise a leading
// slash goes. The blank case does not strip a second slash, so an absolute
// directory arrives intact either way.
std::string gameDirFromArgument(const std::string& argument);

// `dir` + "/" + `name`, without doubling a separator that is already there.
std::string pathJoin(const std::string& dir, const std::string& name);

inline std::string testSoundPath(const std::string& gameDir) {
    return pathJoin(gameDir, testSoundName);
}
inline std::string installerPath(const std::string& ownFolder) {
    return pathJoin(ownFolder, installerName);
}

// One timer tick: counts up and wraps to 0 on reaching 2000.
int tickAdvance(int tickCount);

struct Notice {
    std::string text;
    bool installShown = false;
};

// The explanation shown when the test sound was not heard; it offers the
// installer when one lies beside the program.
Notice noticeCompose(bool installerFound);

}  // namespace quillet
