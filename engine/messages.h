#pragma once

// Every warning, wizard hint and status text of the table, by number.

#include <string>

namespace corvale::engine {

// Names the texts are composed with.
struct MessageNames {
    std::string programTitle = "Corvale";
    std::string playerName;
    std::string opponentName;
    std::string actionCaption;     // the main button's caption (status 25)
    std::string winnerName;        // warning / status 15
    bool maxHandsReached = false;  // warning / status 15: the 120-hand limit ended the game
    int maxGamesPerMatch = 120;    // warning 23
    int maxMatchesStored = 120;    // warning 24
    std::string makerWebAddress = "www.corvale.example";  // warning 25
};

enum class WarningKind { notice, decision };

struct WarningInfo {
    bool defined = false;
    WarningKind kind = WarningKind::notice;
    int sound = 0;  // sound played before the dialog opens; 0 = none
};

// The line break of multi-line texts.
inline constexpr const char* lineBreak = "\r\n";

// Text of warning `code`; an undefined code gives an empty text.
std::string warningText(int code, const MessageNames& names);
WarningInfo warningInfo(int code);
// Text of wizard hint `code` (1..4); empty for any other code.
std::string hintText(int code);
// The fixed second line of the wizard.
inline constexpr const char* hintPointerLine = "Point the cursor to a card then click.";
// Text of status message `code`; empty for an unused code.
std::string statusText(int code, const MessageNames& names);
// Status codes 20, 23 and 25 are left-aligned, the others centred.
bool statusLeftAligned(int code);
// The End button's confirmation: twelve spaces, the title, " will end."
std::string endConfirmationText(const std::string& programTitle);
// The knock tip beside a "Knock" button.
inline constexpr const char* knockTipText = " Right click the discard as a short cut to knock ";

}  // namespace corvale::engine
