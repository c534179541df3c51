#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

// A regular expression (ECMAScript grammar) over characters rather than bytes: the text and the
// pattern are UTF-8, and \w, \d, \s and [[:alpha:]] classify by Unicode, so \w matches é, ж or 字.
// "\p{Cs}" matches a character outside the Basic Multilingual Plane (one that UTF-16 writes as a
// surrogate pair). Throws std::regex_error for a malformed pattern.
class Regex {
public:
    explicit Regex(std::string_view pattern);

    bool IsMatch(std::string_view text) const;
    // The matches left to right, each as UTF-8.
    std::vector<std::string> Matches(std::string_view text) const;
    // Every match replaced; "$&" and "$1".."$99" insert the match and its groups, "$$" a dollar.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    std::wregex _regex;
};

} // namespace Base
