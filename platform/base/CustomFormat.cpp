/*
 * Splits a format string into letter runs and literal text in one pass, for callers that format or
 * parse by token.
 */
#include "platform/base/CustomFormat.h"

namespace Base::CustomFormat {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Extends the last token if it is literal, so neighbouring literals merge into one.
void AppendLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(Token{});
    tokens.back().literal += text;
}
} // namespace

std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\\') {
            // A backslash at the very end adds nothing.
            if (i + 1 < format.size()) AppendLiteral(tokens, format.substr(i + 1, 1));
            i += 2;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            AppendLiteral(tokens, format.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (IsLetter(c)) {
            // Only equal letters form a run, so "HHmm" gives two tokens.
            std::size_t j = i;
            while (j < format.size() && format[j] == c) ++j;
            tokens.push_back(Token{c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            AppendLiteral(tokens, format.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

} // namespace Base::CustomFormat
