/*
 * Holds the launcher's pure helpers: rebuilding the command tail, taking the game directory out of
 * it, joining paths, advancing the tick counter and composing the notice text. None of them
 * touches Qt or any shared state.
 */
#include "launcher/quilletRules.h"

#include <array>

namespace quillet {

// Joins the arguments after the program name with single spaces, so {"q", "a", "b"} gives "a b"
// and no arguments give "".
std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) tail += ' ';
        tail += arguments[i];
    }
    return tail;
}

// A leading space drops the first two characters, so " X/games" gives "/games", and one- or
// two-character inputs give "". A leading '/' drops only that slash, so "/games" gives "games".
std::string gameDirFromArgument(const std::string& argument) {
    if (!argument.empty() && argument.front() == ' ') {
        return argument.size() > 2 ? argument.substr(2) : std::string();
    }
    if (!argument.empty() && argument.front() == '/') return argument.substr(1);
    return argument;
}

std::string pathJoin(const std::string& dir, const std::string& name) {
    // This avoids a doubled slash; an empty dir yields "/name".
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

int tickAdvance(int tickCount) {
    const int next = tickCount + 1;
    return next >= tickWrap ? 0 : next;
}

Notice noticeCompose(bool installerFound) {
    // A blank line between paragraphs.
    const std::string blank = "\n\n";
    // The eight pieces are joined in order. The blank prefixes start new paragraphs, and pieces
    // without one continue the sentence before them.
    std::array<std::string, 8> piece = {
        blank + "This program uses MPEG compressed audio.",
        "",
        blank +
            "Your computer may not have an MPEG utility installed that is capable of playing the "
            "audio for this game.",
        "Microsoft NetShow v2.0 can be downloaded free of charge from the ",
        std::string("following URL ") + '"' + netShowDownloadUrl + '"' + ".  ",
        blank + "This free utility will add MPEG capability to your sound system.",
        "nsplay.exe must be installed to insure compatibility with Corvale wave compression. ",
        "NOTE:  This program will function without sounds if an MPEG player isn't found.",
    };
    // Only the last two pieces change when an installer is present; the installShown flag follows
    // the same condition.
    if (installerFound) {
        piece[6] = "Microsoft NetShow v2.0 is supplied with this program, ";
        piece[7] = "click the Install NetShow button to install this program now. ";
    }
    Notice notice;
    for (const auto& p : piece) notice.text += p;
    notice.installShown = installerFound;
    return notice;
}

}  // namespace quillet
