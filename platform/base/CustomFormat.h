#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Base::CustomFormat {

// One piece of a custom date or span format: a run of one letter ("yyyy", "HH") or literal text.
struct Token {
    char letter = 0;  // 0 for literal text
    int count = 0;
    std::string literal;
};

// Splits a custom format; text in single or double quotes and the character after '\' are literal.
std::vector<Token> Tokenize(std::string_view format);

} // namespace Base::CustomFormat
