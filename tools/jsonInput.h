#pragma once

// corvale-sim's JSON: Debian's nlohmann-json, with the few checks the
// simulator's readers share. Members keep the order they were written in.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvale::sim {

using Json = nlohmann::ordered_json;

// Parses a whole document. On failure returns false and describes the
// problem (with its line and column) in `error`.
bool parseJson(std::string_view text, Json& out, std::string& error);

// A whole number within int range (written as 7, 7.0 or 7e0).
bool isInt(const Json& j);
int asInt(const Json& j);

// Member `key` of an object, or null when absent (or `j` is no object).
const Json* member(const Json& j, std::string_view key);

// Quotes and escapes a string for JSON output.
std::string jsonQuote(std::string_view s);

}  // namespace corvale::sim
