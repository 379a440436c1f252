#include "jsonInput.h"

#include <cmath>
#include <limits>

namespace corvale::sim {

namespace {
// Deeper documents are refused: no script or meld line needs more.
constexpr int maxDepth = 64;
}  // namespace

bool parseJson(std::string_view text, Json& out, std::string& error) {
    bool tooDeep = false;
    const Json::parser_callback_t depthCheck = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        out = Json::parse(text.begin(), text.end(), depthCheck);
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: ..."
        const std::string what = e.what();
        const std::size_t at = what.find("line ");
        error = at == std::string::npos ? what : what.substr(at);
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e999") is an out_of_range error
        // of the parser, not a parse_error: "[json.exception.out_of_range.406]
        // number overflow parsing '1e999'".
        const std::string what = e.what();
        const std::size_t at = what.find("] ");
        error = at == std::string::npos ? what : what.substr(at + 2);
        return false;
    }
    if (tooDeep) {
        error = "nested too deeply";
        return false;
    }
    return true;
}

bool isInt(const Json& j) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        const auto v = j.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (!j.is_number_float()) return false;
    const double v = j.get<double>();
    return std::isfinite(v) && std::floor(v) == v && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

int asInt(const Json& j) {
    return j.is_number_float() ? static_cast<int>(j.get<double>()) : j.get<int>();
}

const Json* member(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string jsonQuote(std::string_view s) {
    return Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace corvale::sim
