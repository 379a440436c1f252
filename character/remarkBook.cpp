/*
 * Keeps each remark code's lines with a shuffled order and a read position, and hands out one line
 * per call. setLines replaces a category's lines and clears its order, so the next choose call
 * reshuffles. Within a shuffle every line is said once. An empty line drops the rest of the
 * current order and forces a new shuffle.
 */
#include "character/remarkBook.h"

#include "records/talkFile.h"

namespace corvale::character {

void RemarkBook::setLines(int code, const QStringList& lines) {
    Category& c = categories_[code];
    c.lines = lines;
    c.order.clear();
    c.position = 0;
}

const QStringList& RemarkBook::lines(int code) const {
    // Unknown codes return this static empty list, so the returned reference stays valid.
    static const QStringList none;
    const auto it = categories_.find(code);
    return it == categories_.end() ? none : it->second.lines;
}

bool RemarkBook::hasText(const Category& c) {
    for (const QString& s : c.lines)
        if (!s.isEmpty()) return true;
    return false;
}

std::optional<Remark> RemarkBook::choose(int code, CharacterRandom& random) {
    if (code == remarkNoNo) return Remark{QStringLiteral("No No.."), 0, 12};
    if (code == 6) {
        const auto gin = categories_.find(6);
        if (gin == categories_.end() || !hasText(gin->second)) code = 7;
    }
    const records::TalkCategory* info = records::talkCategoryOf(code);
    const auto it = categories_.find(code);
    // hasText guarantees at least one non-empty line, so the loop below has a line it can return.
    if (!info || it == categories_.end() || !hasText(it->second)) return std::nullopt;
    Category& c = it->second;
    const int count = static_cast<int>(c.lines.size());
    for (;;) {
        if (c.position == 0) {
            // Each line in turn takes a place chosen evenly among those still free.
            c.order.assign(count + 1, 0);
            std::vector<int> free;
            for (int p = 1; p <= count; ++p) free.push_back(p);
            for (int b = 1; b <= count; ++b) {
                const int pick = random.below(static_cast<int>(free.size()));
                c.order[free[pick]] = b;
                free.erase(free.begin() + pick);
            }
        }
        // The order is 1-based, and position counts the lines already said. For example, with 3
        // lines the third call leaves position at 3, which is reset to 0 so the fourth call
        // reshuffles.
        ++c.position;
        const int line = c.order[c.position];
        if (c.position >= count) c.position = 0;
        const QString& text = c.lines[line - 1];
        if (text.isEmpty()) {
            // An empty line starts a fresh order.
            c.position = 0;
            continue;
        }
        return Remark{text, line, info->voiceBase + line};
    }
}

}  // namespace corvale::character
