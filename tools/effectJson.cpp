/*
 * Turns one engine effect into a single-line JSON object. The "kind" field comes from
 * effectKindName, and the other fields depend on the effect's kind. A small builder class appends
 * key/value pairs to a growing string and closes the object when asked, so each switch case reads
 * as one chain of calls ending in done(). Card fields also carry a readable name beside the
 * number, and sides, layout elements and hand winners are written as words rather than codes.
 */
#include "effectJson.h"

#include "engine/cards.h"
#include "engine/gameState.h"
#include "engine/messages.h"
#include "jsonInput.h"

namespace corvale::sim {

using namespace corvale::engine;

namespace {
// Builds a JSON object as text. The constructor opens it with the kind, each setter appends a
// comma-led pair and returns the builder for chaining, and done() adds the closing brace. Keys are
// written as given, while string values go through jsonQuote.
class Line {
  public:
    explicit Line(const char* kind) { text_ = "{\"kind\":" + jsonQuote(kind); }
    Line& num(const char* key, int value) {
        text_ += ",\"" + std::string(key) + "\":" + std::to_string(value);
        return *this;
    }
    Line& flag(const char* key, bool value) {
        text_ += ",\"" + std::string(key) + "\":" + (value ? "true" : "false");
        return *this;
    }
    Line& str(const char* key, const std::string& value) {
        text_ += ",\"" + std::string(key) + "\":" + jsonQuote(value);
        return *this;
    }
    Line& raw(const char* key, const std::string& json) {
        text_ += ",\"" + std::string(key) + "\":" + json;
        return *this;
    }
    // Writes the card number and, only when isCard accepts it, a second string field named after
    // the key with "_name" added, so a value isCard rejects yields just the number.
    Line& card(const char* key, int value) {
        num(key, value);
        if (isCard(value)) str((std::string(key) + "_name").c_str(), cardName(value));
        return *this;
    }
    // Returns the text with the brace added; the builder's own text stays open.
    std::string done() { return text_ + "}"; }

  private:
    std::string text_;
};

// Any side other than sideHuman is reported as the computer.
const char* sideName(int side) {
    return side == sideHuman ? "human" : "computer";
}

const char* layoutElementName(int element) {
    static const char* names[] = {"line0",   "line1",   "label0",  "label1",  "label2",
                                  "warning", "button0", "button1", "button2", "button3"};
    // Only indices 0 through 9 have names; anything else, negative values included, becomes "?".
    return element >= 0 && element < 10 ? names[element] : "?";
}
}  // namespace

std::string effectJson(const Effect& e) {
    const char* kind = effectKindName(e.kind);
    switch (e.kind) {
        case EffectKind::move:
            return Line(kind)
                .card("card", e.card)
                .str("from", placeName(e.from))
                .str("to", placeName(e.to))
                .num("slot", e.slot)
                .flag("face_up", e.faceUp)
                .done();
        case EffectKind::caption:
            return Line(kind).str("text", e.text).done();
        case EffectKind::warning:
            return Line(kind)
                .num("code", e.code)
                .str("text", e.text)
                .flag("decision", e.flag)
                .done();
        case EffectKind::hint:
            return Line(kind).num("code", e.code).str("text", hintText(e.code)).done();
        case EffectKind::status:
            return Line(kind).num("code", e.code).str("text", e.text).done();
        case EffectKind::remark:
        case EffectKind::sound:
        case EffectKind::pause:
        case EffectKind::stockPictures:
        case EffectKind::discardPictures:
        case EffectKind::scorePad:
        case EffectKind::matchClosed:
            // These kinds carry nothing but their code.
            return Line(kind).num("code", e.code).done();
        case EffectKind::stockCaption:
            // The count field is the raw code, while the caption text is computed from deckSize
            // minus that code.
            return Line(kind)
                .num("count", e.code)
                .str("text", stockCaption(deckSize - e.code))
                .done();
        case EffectKind::gameTypeCaption:
            return Line(kind).str("text", e.text).str("short", e.text2).done();
        case EffectKind::discardTop:
            return Line(kind).card("card", e.card).done();
        case EffectKind::mainButtons:
        case EffectKind::tableButtons:
            return Line(kind).flag("enabled", e.flag).done();
        case EffectKind::spadeMarks:
            return Line(kind).flag("shown", e.flag).done();
        case EffectKind::holderCards: {
            // Builds the array by hand and inserts it unquoted through raw(): cards {3, 17} become
            // [3,17], and an empty list gives [].
            std::string cards = "[";
            for (std::size_t i = 0; i < e.cards.size(); ++i)
                cards += (i ? "," : "") + std::to_string(e.cards[i]);
            cards += "]";
            return Line(kind).raw("cards", cards).done();
        }
        case EffectKind::cardRaised:
            return Line(kind).card("card", e.card).flag("raised", e.flag).done();
        case EffectKind::layoutCard:
            return Line(kind)
                .str("side", sideName(e.side))
                .card("card", e.card)
                .num("group", e.group)
                .num("mark", e.mark)
                .flag("new_group", e.flag)
                .done();
        case EffectKind::layoutRowHide:
            return Line(kind).str("side", sideName(e.side)).done();
        case EffectKind::layoutWindowOpen:
            return Line(kind).flag("short", e.flag).done();
        case EffectKind::layoutText:
            return Line(kind)
                .str("element", layoutElementName(e.code))
                .str("text", e.text)
                .flag("red", e.flag)
                .done();
        case EffectKind::layoutButtonVisible:
            return Line(kind).num("button", e.code).flag("visible", e.flag).done();
        case EffectKind::score: {
            // The winner code is written as a word; any value other than the two winner constants
            // becomes "none".
            const ScoreDisplay& s = e.score;
            return Line(kind)
                .num("H", s.humanDeadwood)
                .num("C", s.computerDeadwood)
                .str("winner", s.handWinner == winnerHuman      ? "human"
                               : s.handWinner == winnerComputer ? "computer"
                                                                : "none")
                .num("human_hand_points", s.humanHandScore)
                .num("computer_hand_points", s.computerHandScore)
                .num("human_bonus", s.humanHandBonus)
                .num("computer_bonus", s.computerHandBonus)
                .num("human_previous", s.humanPrevTotal)
                .num("computer_previous", s.computerPrevTotal)
                .num("human_total", s.humanGameTotal)
                .num("computer_total", s.computerGameTotal)
                .num("human_boxes", s.humanBoxes)
                .num("computer_boxes", s.computerBoxes)
                .flag("hollywood", s.hollywood)
                .done();
        }
        case EffectKind::state:
            return Line(kind).str("name", e.text).done();
        case EffectKind::announce:
            // Here the card is written as a plain number with no name field, and the group field
            // is emitted under the key "points".
            return Line(kind)
                .num("code", e.code)
                .num("card", e.card)
                .flag("knock", e.flag)
                .num("points", e.group)
                .done();
        default:
            // Kinds without a case of their own are written with their kind alone.
            return Line(kind).done();
    }
}

}  // namespace corvale::sim
