#pragma once

// A lint of a screen's layout as a player sees it: what is shown must be finished and legible at the
// window's size. It reads the objects a player sees, neither covered by something drawn over them nor
// clipped away by a mask; a raw key fails wherever it stands.

#include "tests/e2e/Screen.h"

#include <ostream>
#include <string>
#include <vector>

namespace Testing::E2e {

enum class LintRule {
    RawKey,         // a translation key shown as it stands
    TextOverflows,  // a text wider or taller than its rectangle
    TextsOverlap,   // two texts whose rectangles overlap, neither holding the other
    TextTooSmall,   // a text drawn smaller than MinimumTextPixels
    BlankButton,    // a button with neither a caption nor a picture, itself or within it
    Placeholder,    // a picture drawn as a placeholder labelled with its sprite's name
    OutsideWindow,  // a text, button or picture lying partly or wholly outside the frame
};

const char* NameOf(LintRule rule);

inline constexpr float MinimumTextPixels = 12;

struct LintFinding {
    LintRule rule;
    std::vector<Shown> objects;  // the objects it is about, with their rectangles
    std::string detail;          // what is wrong with them, in numbers
};

std::ostream& operator<<(std::ostream& out, const LintFinding& finding);

// A finding a screen means to have: of `rule`, about an object whose path holds `pathPart` (any of
// a finding's objects), for `reason`.
struct LintException {
    std::string pathPart;
    LintRule rule;
    std::string reason;
};

std::vector<LintFinding> LintLayout(const Screen& screen, const std::vector<LintException>& exceptions = {});

// Each finding on a line, for a failure's message.
std::string Describe(const std::vector<LintFinding>& findings);

} // namespace Testing::E2e
