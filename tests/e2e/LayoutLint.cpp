/*
 * Checks one read of the client's screen against the layout rules and turns each breach into a
 * finding that can be printed. LintLayout makes a single pass over the objects with Lint, then
 * drops the findings that an exception covers. The pass relies on the order of the screen's
 * objects: what an object holds comes after it, which lets the overlap and button checks look
 * forward only. Positions and sizes are compared with one pixel of slack.
 */
#include "tests/e2e/LayoutLint.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace Testing::E2e {

namespace {

// Rectangles are whole window pixels, rounded from the interface's own: a pixel either way is
// rounding, not layout.
constexpr int Slack = 1;

// The whole text must be words of letters and digits joined by single underscores, starting with a
// letter: "NO_CONNECTION" matches, while "Shop", "A__B" and anything with a space do not. The
// pattern is compiled once, on the first call.
bool IsRawKey(const std::string& text) {
    static const std::regex key("[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+");
    return std::regex_match(text, key);
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Good for one Run over one screen. It keeps a reference, so the screen must outlive it.
class Lint {
public:
    explicit Lint(const Screen& screen) : _screen(screen) {}

    std::vector<LintFinding> Run() {
        const auto& objects = _screen.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Shown& object = objects[i];
            // Stands before the Seen test on purpose: a raw key is reported even where something
            // covers it, while the rules below apply only to what is seen.
            if (object.ShowsText() && IsRawKey(*object.text)) Add(LintRule::RawKey, {object}, "shows \"" + *object.text + "\"");
            if (!object.Seen()) continue;
            if (object.ShowsText()) CheckText(object, i);
            if (object.button && !HasCaptionOrPicture(i)) Add(LintRule::BlankButton, {object}, "no caption, no picture");
            if (object.picture == Picture::Placeholder) Add(LintRule::Placeholder, {object}, "drawn as its sprite's name");
            if (Visible(object) && !InFrame(object))
                Add(LintRule::OutsideWindow, {object}, "outside the frame of " + Size(_screen.frame.width, _screen.frame.height));
        }
        // A member is not moved out by a plain return, so without the move the findings would be
        // copied. Afterwards the list is spent, and a second Run has no defined start.
        return std::move(_findings);
    }

private:
    // Checks a text against its own rectangle, then against the texts after it. With a width of
    // 100, a needed width of 101 passes as rounding and 102 is reported.
    void CheckText(const Shown& text, std::size_t index) {
        if (text.neededWidth > text.width + Slack || text.neededHeight > text.height + Slack)
            Add(LintRule::TextOverflows, {text}, "needs " + Size(text.neededWidth, text.neededHeight));
        if (text.fontPixels < MinimumTextPixels) {
            std::ostringstream detail;
            detail << "drawn at " << text.fontPixels << " px";
            Add(LintRule::TextTooSmall, {text}, detail.str());
        }
        const auto& objects = _screen.objects;
        // Starting after the text itself looks at each pair once, so an overlap gives one finding,
        // not two.
        for (std::size_t j = index + 1; j < objects.size(); ++j) {
            const Shown& other = objects[j];
            if (!other.Seen() || !other.ShowsText() || _screen.Holds(static_cast<int>(index), static_cast<int>(j)))
                continue;
            // The nearer right edge less the farther left edge: a text from 10 to 60 and one
            // starting at 58 share 2 pixels, and a gap comes out negative. Both directions must
            // exceed the slack, since texts side by side or stacked share only one.
            const int across = std::min(text.x + text.width, other.x + other.width) - std::max(text.x, other.x);
            const int down = std::min(text.y + text.height, other.y + other.height) - std::max(text.y, other.y);
            if (across > Slack && down > Slack) Add(LintRule::TextsOverlap, {text, other}, "overlap by " + Size(across, down));
        }
    }

    bool HasCaptionOrPicture(std::size_t button) const {
        const auto& objects = _screen.objects;
        // What an object holds follows it in drawing order.
        for (std::size_t i = button; i < objects.size(); ++i) {
            // The button's contents form one unbroken run after it, so the first object it does
            // not hold ends the search. The button itself is exempt, as its own caption or picture
            // counts too.
            if (i != button && !_screen.Holds(static_cast<int>(button), static_cast<int>(i))) break;
            if (objects[i].ShowsText() || objects[i].picture != Picture::None) return true;
        }
        return false;
    }

    // What a player would miss when it is cut off: a bare colour or an empty holder bleeding past
    // the edges is a background.
    static bool Visible(const Shown& object) {
        return object.ShowsText() || object.button || object.picture != Picture::None;
    }

    // Each edge may stand out by the slack: in a frame 1920 wide starting at 0, a right edge at
    // 1921 is inside and one at 1922 is not.
    bool InFrame(const Shown& object) const {
        const Screen::Frame& frame = _screen.frame;
        return object.x >= frame.x - Slack && object.y >= frame.y - Slack &&
               object.x + object.width <= frame.x + frame.width + Slack &&
               object.y + object.height <= frame.y + frame.height + Slack;
    }

    void Add(LintRule rule, std::vector<Shown> objects, std::string detail) {
        _findings.push_back({rule, std::move(objects), std::move(detail)});
    }

    const Screen& _screen;
    std::vector<LintFinding> _findings;
};

// The rule must match and one of the finding's objects must have the path part, so naming either
// text excuses an overlap of two. An empty path part would excuse the rule everywhere; the reason
// is not consulted.
bool Excepted(const LintFinding& finding, const std::vector<LintException>& exceptions) {
    return std::any_of(exceptions.begin(), exceptions.end(), [&](const LintException& exception) {
        return exception.rule == finding.rule &&
               std::any_of(finding.objects.begin(), finding.objects.end(), [&](const Shown& object) {
                   return object.path.find(exception.pathPart) != std::string::npos;
               });
    });
}

} // namespace

// With no default case, a compiler that warns about unhandled enumerators points here when a rule
// is added. The "?" is reached only by a value without a case.
const char* NameOf(LintRule rule) {
    switch (rule) {
    case LintRule::RawKey: return "raw key";
    case LintRule::TextOverflows: return "text overflows its box";
    case LintRule::TextsOverlap: return "texts overlap";
    case LintRule::TextTooSmall: return "text too small";
    case LintRule::BlankButton: return "blank button";
    case LintRule::Placeholder: return "placeholder picture";
    case LintRule::OutsideWindow: return "outside the window";
    }
    return "?";
}

// Prints the rule, each object's path and rectangle as "[x,y WxH]" with its text if it has one,
// then the detail, as in "[10,20 100x30]". No line end is added; Describe does that.
std::ostream& operator<<(std::ostream& out, const LintFinding& finding) {
    out << NameOf(finding.rule) << ":";
    for (const Shown& object : finding.objects) {
        out << " " << object.path << " [" << object.x << "," << object.y << " " << Size(object.width, object.height) << "]";
        if (object.text) out << " \"" << *object.text << "\"";
    }
    return out << " " << finding.detail;
}

std::vector<LintFinding> LintLayout(const Screen& screen, const std::vector<LintException>& exceptions) {
    auto findings = Lint(screen).Run();
    std::erase_if(findings, [&](const LintFinding& finding) { return Excepted(finding, exceptions); });
    return findings;
}

// Gives an empty string when there are no findings.
std::string Describe(const std::vector<LintFinding>& findings) {
    std::ostringstream out;
    for (const auto& finding : findings) out << "  " << finding << "\n";
    return out.str();
}

} // namespace Testing::E2e
