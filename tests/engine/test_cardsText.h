#pragma once

// Hands written as text in tests: "4S 5S 6S 10D KH".

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/cards.h"

namespace corvale::engine::cardText {

inline std::vector<int> cards(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const int c = cardFromName(word);
        EXPECT_NE(c, 0) << word;
        out.push_back(c);
    }
    return out;
}

inline std::string names(const int* first, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + cardName(first[i]);
    return out;
}

}  // namespace corvale::engine::cardText
