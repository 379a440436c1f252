// corvale-sim's JSON input (scripts and meld lines): any bytes either parse
// or give an error with its position, never a crash; the number checks the
// readers rely on hold for every value; what parses dumps and parses back to
// the same document; any string quotes into JSON that reads back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "tools/jsonInput.h"

using namespace corvale::sim;

namespace {

int visited = 0;

// Every value of the document through the readers' own checks.
void visit(const Json& j, int depth) {
    if (++visited > 100000) return;
    if (isInt(j)) {
        const int v = asInt(j);
        // isInt promises the value is exactly this int.
        if (j.is_number_float() && static_cast<double>(v) != j.get<double>()) __builtin_trap();
        if (j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() != v)
            __builtin_trap();
        if (j.is_number_unsigned() && j.get<std::uint64_t>() != static_cast<std::uint64_t>(v))
            __builtin_trap();
    } else if (j.is_number_float()) {
        const double v = j.get<double>();
        if (std::isfinite(v) && std::floor(v) == v && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            __builtin_trap();  // a whole number in range refused
    }
    if (depth > 66) __builtin_trap();  // deeper documents are refused
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (member(j, key) == nullptr) __builtin_trap();
            visit(value, depth + 1);
        }
    } else if (j.is_array()) {
        if (member(j, "hand") != nullptr) __builtin_trap();
        for (const Json& item : j) visit(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json doc;
    std::string error;
    if (parseJson(text, doc, error)) {
        visited = 0;
        visit(doc, 1);
        // Invalid UTF-8 inside strings is refused by the parser, so a parsed
        // document dumps without replacement and reads back equal.
        const std::string dumped = doc.dump();
        Json again;
        std::string againError;
        if (!parseJson(dumped, again, againError) || again != doc) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal must say why
    }
    // Any bytes as a string value (names of effects, captions) quote safely.
    Json quoted;
    std::string quoteError;
    if (!parseJson(jsonQuote(text), quoted, quoteError) || !quoted.is_string()) __builtin_trap();
    return 0;
}
