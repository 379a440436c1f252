#pragma once

// A small JSON reader and writer for corvale-sim's input and output.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvale::sim {

class Json {
  public:
    enum class Type { null, boolean, number, string, array, object };

    Json() = default;
    static Json boolean(bool b);
    static Json number(double n);
    static Json string(std::string s);
    static Json array();
    static Json object();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::null; }
    bool isBool() const { return type_ == Type::boolean; }
    bool isNumber() const { return type_ == Type::number; }
    bool isString() const { return type_ == Type::string; }
    bool isArray() const { return type_ == Type::array; }
    bool isObject() const { return type_ == Type::object; }

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    // True when the value is a whole number within int range.
    bool isInt() const;
    int asInt() const { return static_cast<int>(number_); }
    const std::string& asString() const { return string_; }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    // Member by key, or null when absent (or not an object).
    const Json* find(std::string_view key) const;

    void push(Json value) { items_.push_back(std::move(value)); }
    void set(std::string key, Json value) {
        members_.emplace_back(std::move(key), std::move(value));
    }

  private:
    Type type_ = Type::null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

// Parses a whole document. On failure returns false and describes the
// problem (with its line and column) in `error`.
bool parseJson(std::string_view text, Json& out, std::string& error);

// Quotes and escapes a string for JSON output.
std::string jsonQuote(std::string_view s);

}  // namespace corvale::sim
