#pragma once
// The opponent's remarks: one category per remark code, each said in a
// shuffled order so that every remark comes once before any repeats.

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "character/characterRandom.h"

namespace corvale::character {

inline constexpr int remarkNoNo = 11;          // the fixed "No No.." of a disallowed click
inline constexpr int remarkFirstComment = 60;  // codes from here on are comments

struct Remark {
    QString text;
    int line = 0;         // 1-based line of the talk file (0 for "No No..")
    int voiceNumber = 0;  // sound number of the voice (0 = none)
};

class RemarkBook {
  public:
    // The lines of a category (replaces what it had).
    void setLines(int code, const QStringList& lines);
    const QStringList& lines(int code) const;

    // True when the code may be said with comments on or off: the game's own
    // announcements (below 60) are always said.
    static bool allowed(int code, bool opponentComments) {
        return opponentComments || code < remarkFirstComment;
    }

    // Chooses the next remark of the code. Gin falls back to knock remarks
    // when the character has no gin remarks. Nothing when the category is
    // empty or has only empty lines.
    std::optional<Remark> choose(int code, CharacterRandom& random);

  private:
    struct Category {
        QStringList lines;
        std::vector<int> order;  // order[1..count] = line numbers
        int position = 0;
    };
    static bool hasText(const Category& c);
    std::map<int, Category> categories_;
};

}  // namespace corvale::character
