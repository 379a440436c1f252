/*
 * Reads and writes JSON for the simulator with no outside library. parseJson hands the text to a
 * one-shot Parser that walks it by recursive descent. The Parser keeps a single read position and
 * the message of the last failure. Each value method moves that position past what it consumed and
 * fills a Json built through the static factories. On the first failure every method returns false
 * at once, and document turns the position reached into a line and column for the error. jsonQuote
 * goes the other way, escaping a string for output.
 */
#include "json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvale::sim {

// Each factory starts from a default null Json and sets only the tag and the one field that type
// uses; array and object start empty and grow through push and set.
Json Json::boolean(bool b) {
    Json j;
    j.type_ = Type::boolean;
    j.bool_ = b;
    return j;
}

Json Json::number(double n) {
    Json j;
    j.type_ = Type::number;
    j.number_ = n;
    return j;
}

Json Json::string(std::string s) {
    Json j;
    j.type_ = Type::string;
    j.string_ = std::move(s);
    return j;
}

Json Json::array() {
    Json j;
    j.type_ = Type::array;
    return j;
}

Json Json::object() {
    Json j;
    j.type_ = Type::object;
    return j;
}

// Needs a finite number with no fraction that fits in int: 7.0 passes, 2.5 fails on floor, 3e9
// fails above 2147483647, and the infinity that strtod gives for 1e999 fails isfinite.
bool Json::isInt() const {
    return type_ == Type::number && std::isfinite(number_) && std::floor(number_) == number_ &&
           number_ >= std::numeric_limits<int>::min() && number_ <= std::numeric_limits<int>::max();
}

// Scans in insertion order. Since set appends without checking, a repeated key keeps every copy
// and this returns the first; on a non-object members_ is empty, so the result is nullptr.
const Json* Json::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

namespace {

// Holds only a view of the text, so the text must stay alive while document runs; one Parser
// serves one document call.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Whitespace may surround the single top-level value; anything left over, such as the 2 in '1
    // 2', fails with the position at its first character.
    bool document(Json& out, std::string& error) {
        skipSpace();
        if (!value(out, 0)) return fail(error);
        skipSpace();
        if (pos_ != text_.size()) {
            message_ = "unexpected text after the value";
            return fail(error);
        }
        return true;
    }

  private:
    static constexpr int maxDepth = 64;

    bool fail(std::string& error) {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message_;
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // value has already picked the keyword from its first letter, so 'tru' or 'nul' end here as
    // unknown word; substr stops at the end of the text, so a short tail just compares unequal.
    bool expect(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            message_ = "unknown word";
            return false;
        }
        pos_ += word.size();
        return true;
    }

    // Depth counts from the top-level value at 0, and anything deeper than maxDepth is refused,
    // which bounds the recursion through array and object. For true, false and null, out is
    // assigned before the keyword is checked, so out can change even when this fails.
    bool value(Json& out, int depth) {
        if (depth > maxDepth) {
            message_ = "nested too deeply";
            return false;
        }
        if (pos_ >= text_.size()) {
            message_ = "unexpected end of input";
            return false;
        }
        const char c = text_[pos_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Json::string(std::move(s));
            return true;
        }
        if (c == 't') {
            out = Json::boolean(true);
            return expect("true");
        }
        if (c == 'f') {
            out = Json::boolean(false);
            return expect("false");
        }
        if (c == 'n') {
            out = Json();
            return expect("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(out);
        message_ = std::string("unexpected character '") + c + "'";
        return false;
    }

    // Accepts an optional minus, digits, an optional fraction and an optional signed exponent;
    // '-', '1.' and '1e+' each fail as malformed. Only once the span is checked does strtod
    // convert it, so an exponent too large for a double yields infinity rather than an error.
    bool number(Json& out) {
        const std::size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) {
            message_ = "malformed number";
            return false;
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) {
                message_ = "malformed number";
                return false;
            }
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) {
                message_ = "malformed number";
                return false;
            }
        }
        const std::string literal(text_.substr(start, pos_ - start));
        out = Json::number(std::strtod(literal.c_str(), nullptr));
        return true;
    }

    // Picks 1 to 4 bytes by the code point's range; for example U+00E9 becomes 0xC3 0xA9, with its
    // top bits after the 110 marker and its low six bits after 10.
    static void appendUtf8(std::string& s, unsigned code) {
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | (code >> 12));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (code >> 18));
            s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Reads exactly four hex digits of either case, most significant first, advancing pos_ as it
    // goes; '00e9' gives 0xE9. Fewer than four characters left, or a non-hex character, fails.
    bool hex4(unsigned& code) {
        if (pos_ + 4 > text_.size()) {
            message_ = "malformed \\u escape";
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= h - '0';
            else if (h >= 'a' && h <= 'f')
                code |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                code |= h - 'A' + 10;
            else {
                message_ = "malformed \\u escape";
                return false;
            }
        }
        return true;
    }

    // Called with pos_ on the opening quote and returns with pos_ just past the closing one. Raw
    // bytes below 0x20 are refused, other bytes are copied unchanged, and a backslash at the very
    // end of the text leaves the loop as an unterminated string.
    bool string(std::string& s) {
        ++pos_;  // opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) {
                message_ = "control character in string";
                return false;
            }
            if (c != '\\') {
                s += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        unsigned low = 0;
                        if (!hex4(low)) return false;
                        if (low >= 0xDC00 && low < 0xE000)
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(s, code);
                    break;
                }
                default:
                    message_ = "unknown escape in string";
                    return false;
            }
        }
        message_ = "unterminated string";
        return false;
    }

    // Called with pos_ on '['. The empty array is caught before the loop so '[]' never tries to
    // read a value; after that each item must be followed by ',' or ']', so in '[1,]' value fails
    // on ']'.
    bool array(Json& out, int depth) {
        ++pos_;
        out = Json::array();
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            Json item;
            if (!value(item, depth + 1)) return false;
            out.push(std::move(item));
            skipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            message_ = "expected ',' or ']'";
            return false;
        }
    }

    // Same shape as array, but each member needs a quoted name and a colon before its value;
    // members are set in the order written, duplicates included.
    bool object(Json& out, int depth) {
        ++pos_;
        out = Json::object();
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                message_ = "expected a member name";
                return false;
            }
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                message_ = "expected ':'";
                return false;
            }
            ++pos_;
            skipSpace();
            Json item;
            if (!value(item, depth + 1)) return false;
            out.set(std::move(key), std::move(item));
            skipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            message_ = "expected ',' or '}'";
            return false;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string message_;
};

}  // namespace

bool parseJson(std::string_view text, Json& out, std::string& error) {
    return Parser(text).document(out, error);
}

std::string jsonQuote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace corvale::sim
