/*
 * Checks LintLayout, the line a finding prints and the JSON reader that feeds them, against
 * screens built by hand. Small builders make the JSON entries, ScreenOf passes them through
 * Screen::FromJson, and FoundIn cuts the findings down to rule and paths so that they compare with
 * a table. Parents are given as positions in the list, so an object inserted in a case shifts the
 * parent numbers that point past it. The last test hands malformed JSON to Screen::FromJson
 * directly, without the builders.
 */
#include "tests/e2e/LayoutLint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Testing::E2e;
using nlohmann::json;
using Rect = std::array<int, 4>;

// Objects as the control channel tells them, in drawing order; `parent` is an index in the list.
json Holder(const std::string& path, Rect rect, int parent = -1) {
    // Each item is a pair that starts with a string, which makes the library build an object here
    // rather than an array.
    json entry{{"path", path}, {"rect", rect}, {"reached", false}};
    // A root leaves the key out, and the reader then falls back to -1.
    if (parent >= 0) entry["parent"] = parent;
    return entry;
}

// A legible text that fits its box with room to spare.
json Text(const std::string& path, Rect rect, const std::string& text, int parent = -1) {
    json entry = Holder(path, rect, parent);
    entry["text"] = text;
    entry["fontPixels"] = 16;
    // Half the width and the full height: a 400x40 box needs 200x40. A case that wants an overflow
    // replaces this pair through With.
    entry["needed"] = {rect[2] / 2, rect[3]};
    return entry;
}

// `how` is the word the reader maps to its enum, "drawn" or "placeholder".
json Picture(const std::string& path, Rect rect, const std::string& how, int parent = -1) {
    json entry = Holder(path, rect, parent);
    entry["picture"] = how;
    return entry;
}

// The entry alone counts as blank; a caption or picture has to come as a later entry below it.
json Button(const std::string& path, Rect rect, int parent = -1) {
    json entry = Holder(path, rect, parent);
    entry["button"] = true;
    return entry;
}

// Takes the entry by value and overwrites whole keys, so {"needed", {180, 40}} replaces both
// numbers of the pair, and keys not named in `changes` stay as the builder set them.
json With(json entry, const json& changes) {
    entry.update(changes);
    return entry;
}

// The window is 1280x720 in each case that goes through here. A failed read is recorded without
// stopping, since a fatal assertion cannot be used in a function that returns a value; the empty
// Screen keeps the caller running.
Screen ScreenOf(std::vector<json> objects) {
    const auto screen = Screen::FromJson({{"scene", "Lobby"}, {"frame", {0, 0, 1280, 720}}, {"objects", std::move(objects)}});
    EXPECT_TRUE(screen);
    return screen.value_or(Screen{});
}

// Each finding as its rule and the paths of its objects.
using Found = std::vector<std::pair<LintRule, std::vector<std::string>>>;

// Keeps the order of the findings and of the objects within each, so the comparisons fix that
// order too, not just the set of findings.
Found FoundIn(const std::vector<LintFinding>& findings) {
    Found found;
    for (const auto& finding : findings) {
        std::vector<std::string> paths;
        for (const auto& object : finding.objects) paths.push_back(object.path);
        found.emplace_back(finding.rule, std::move(paths));
    }
    return found;
}

// One row of the table: `name` becomes part of the test's name, and an empty `found` means the
// screen must pass.
struct Case {
    const char* name;
    std::vector<json> objects;
    Found found;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Case; without it a
// failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LayoutLintTest : public testing::TestWithParam<Case> {};

// A covered text still fails for showing a raw key, while the rows excuse covered or clipped
// objects from the other rules they would break, such as a covered text of 8 pixels or a clipped
// button at x 1300.
TEST_P(LayoutLintTest, FindsWhatAPlayerWouldSee) {
    const Case& c = GetParam();
    const auto findings = LintLayout(ScreenOf(c.objects));
    EXPECT_EQ(FoundIn(findings), c.found) << Describe(findings);
}

// Several rows set a failing object beside one that just passes: a text needing 101x41 fits a
// 100x40 box, 11.9 pixels is too small and 12 is not, and a picture ending at 1281,721 still
// counts as inside 1280x720. Name (x 0 to 300) and Rank (250 to 550) overlap by 50, while Next
// starts at 550 and only touches. Backdrop reaches outside but has no text, picture or button, so
// it is not reported. Spin's caption is empty and After is not its child, so Spin stays blank.
const Case Cases[] = {
    {"AFinishedScreenPasses",
     {Picture("Canvas", {0, 0, 1280, 720}, "drawn"), Text("Canvas/Title", {40, 20, 400, 40}, "Lobby", 0),
      Button("Canvas/Play", {500, 600, 200, 60}, 0), Text("Canvas/Play/Caption", {510, 610, 180, 40}, "Play now", 2),
      Button("Canvas/Avatar", {20, 600, 80, 80}, 0), Picture("Canvas/Avatar/Face", {24, 604, 72, 72}, "drawn", 4)},
     {}},
    {"KeysShownAsTheyStand",
     {Text("Canvas/Title", {0, 0, 400, 40}, "LOBBY_PLAY_NOW"), Text("Canvas/Auto", {0, 100, 400, 40}, "slot_auto_off"),
      Text("Canvas/Name", {0, 200, 400, 40}, "Guest 42"), Text("Canvas/Count", {0, 300, 400, 40}, "4/50")},
     {{LintRule::RawKey, {"Canvas/Title"}}, {LintRule::RawKey, {"Canvas/Auto"}}}},
    {"AKeyFailsEvenUnderAPopup",
     {With(Text("Canvas/Title", {0, 0, 400, 40}, "LOBBY_TITLE"), {{"covered", true}})},
     {{LintRule::RawKey, {"Canvas/Title"}}}},
    {"TextsWiderOrTallerThanTheirBoxes",
     {With(Text("Canvas/Wide", {0, 0, 100, 40}, "Switch account"), {{"needed", {180, 40}}}),
      With(Text("Canvas/Tall", {0, 100, 100, 40}, "Switch account"), {{"needed", {90, 80}}}),
      With(Text("Canvas/Rounded", {0, 200, 100, 40}, "Switch account"), {{"needed", {101, 41}}})},
     {{LintRule::TextOverflows, {"Canvas/Wide"}}, {LintRule::TextOverflows, {"Canvas/Tall"}}}},
    {"OverlappingTexts",
     {Text("Canvas/Name", {0, 0, 300, 40}, "Guest 42"), Text("Canvas/Rank", {250, 10, 300, 40}, "Gold"),
      Text("Canvas/Next", {550, 0, 100, 40}, "Touching"), Text("Canvas/Empty", {0, 0, 300, 40}, "")},
     {{LintRule::TextsOverlap, {"Canvas/Name", "Canvas/Rank"}}}},
    {"ATextMayHoldAnotherAtAnyDepth",
     {Text("Canvas/Label", {0, 0, 300, 40}, "Chips"), Holder("Canvas/Label/Badge", {200, 0, 100, 40}, 0),
      Text("Canvas/Label/Badge/Count", {220, 5, 60, 30}, "12", 1)},
     {}},
    {"WhatAPlayerCannotSeeIsNotRead",
     {With(Text("Lobby/Name", {0, 0, 300, 40}, "Guest 42"), {{"covered", true}, {"fontPixels", 8}}),
      Text("Popup/Title", {0, 0, 300, 40}, "Shop"),
      With(Text("Popup/List/Row/Name", {0, 0, 300, 40}, "Mira"), {{"clipped", true}, {"needed", {400, 40}}}),
      With(Button("Popup/List/Row/Chat", {1300, 0, 60, 60}), {{"clipped", true}})},
     {}},
    {"TextsSmallerThanTwelvePixels",
     {With(Text("Canvas/Tiny", {0, 0, 300, 40}, "Terms"), {{"fontPixels", 11.9}}),
      With(Text("Canvas/Least", {0, 100, 300, 40}, "Terms"), {{"fontPixels", 12}})},
     {{LintRule::TextTooSmall, {"Canvas/Tiny"}}}},
    {"ButtonsNeedACaptionOrAPicture",
     {Button("Canvas/Blank", {0, 0, 60, 60}), Button("Canvas/Close", {100, 0, 60, 60}),
      Picture("Canvas/Close/Cross", {110, 10, 40, 40}, "drawn", 1), Button("Canvas/Ok", {200, 0, 160, 60}),
      Holder("Canvas/Ok/Face", {200, 0, 160, 60}, 3), Text("Canvas/Ok/Face/Caption", {210, 10, 140, 40}, "OK", 4),
      Button("Canvas/Spin", {400, 0, 60, 60}), Text("Canvas/Spin/Caption", {400, 0, 60, 60}, "", 6),
      Text("Canvas/After", {500, 0, 100, 40}, "Next to the spin")},
     {{LintRule::BlankButton, {"Canvas/Blank"}}, {LintRule::BlankButton, {"Canvas/Spin"}}}},
    {"APlaceholderIsAPictureStillToCome",
     {Button("Canvas/Emoticon", {0, 0, 60, 60}), Picture("Canvas/Emoticon/Face", {0, 0, 60, 60}, "placeholder", 0),
      Picture("Canvas/Medal", {100, 0, 60, 60}, "placeholder")},
     {{LintRule::Placeholder, {"Canvas/Emoticon/Face"}}, {LintRule::Placeholder, {"Canvas/Medal"}}}},
    {"WhatLiesOutsideTheWindow",
     {Holder("Canvas/Backdrop", {-100, -100, 1480, 920}), Button("Canvas/Menu", {-40, 300, 80, 80}),
      Picture("Canvas/Menu/Icon", {-30, 310, 60, 60}, "drawn", 1), Text("Canvas/Footer", {0, 700, 300, 40}, "Terms"),
      Picture("Canvas/Edge", {1200, 640, 81, 81}, "drawn")},
     {{LintRule::OutsideWindow, {"Canvas/Menu"}},
      {LintRule::OutsideWindow, {"Canvas/Menu/Icon"}},
      {LintRule::OutsideWindow, {"Canvas/Footer"}}}},
};
// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutLintTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

// Body and Small share one box, and an exception naming just one of the two is enough to drop
// their overlap.
TEST(LayoutLintExceptionTest, AScreenNamesWhatItMeansWithItsReason) {
    const Screen screen = ScreenOf({Text("Popup/Rules/Body", {0, 0, 300, 40}, "Rules"),
                                    Text("Popup/Rules/Small", {0, 0, 300, 40}, "Rules"),
                                    With(Text("Popup/Legal", {0, 100, 300, 40}, "Terms"), {{"fontPixels", 10}})});
    // The second entry names an object that does break a rule, but under a different rule, so its
    // 10-pixel text is still reported.
    const std::vector<LintException> exceptions{
        {"Rules/Small", LintRule::TextsOverlap, "the small print sits on the rules' panel by design"},
        {"Popup/Legal", LintRule::TextsOverlap, "an exception of another rule excuses nothing here"}};
    EXPECT_EQ(FoundIn(LintLayout(screen, exceptions)), (Found{{LintRule::TextTooSmall, {"Popup/Legal"}}}));
    // The same screen without exceptions shows that the overlap was really there to be excused.
    EXPECT_EQ(FoundIn(LintLayout(screen)), (Found{{LintRule::TextsOverlap, {"Popup/Rules/Body", "Popup/Rules/Small"}},
                                                  {LintRule::TextTooSmall, {"Popup/Legal"}}}));
}

TEST(LayoutLintReportTest, AFindingNamesItsRuleObjectsAndBoxes) {
    const auto findings = LintLayout(ScreenOf({With(Text("Canvas/Row/Name", {10, 20, 100, 40}, "Switch account"),
                                                    {{"needed", {180, 40}}})}));
    // Fatal, because the first finding is read right below.
    ASSERT_EQ(findings.size(), 1u);
    std::ostringstream out;
    out << findings[0];
    EXPECT_EQ(out.str(), "text overflows its box: Canvas/Row/Name [10,20 100x40] \"Switch account\" needs 180x40");
}

// The entries go from complete to wholly mistyped. A bad field falls back alone and the rest of
// its object is kept; only the entry that is no object at all is dropped, which leaves four of
// five.
TEST(ScreenTest, ReadsTheControlChannelsAnswerWithoutTrustingIt) {
    const auto screen = Screen::FromJson(json::parse(R"({
        "scene": "Lobby", "frame": [0, 0, 1920, 1080],
        "objects": [
            {"path": "Canvas", "rect": [0, 0, 1920, 1080], "reached": true},
            {"path": "Canvas/Old", "rect": [1, 2, 3, 4], "text": "as older readers saw it", "parent": 0},
            {"path": "Canvas/Ahead", "rect": "wide", "text": 7, "parent": 5, "needed": [1], "picture": "drawn"},
            {"path": 9, "rect": [0, 0, 1, 1], "reached": "yes", "picture": null, "fontPixels": "big"},
            "not an object"
        ]})"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->frame.width, 1920);
    ASSERT_EQ(screen->objects.size(), 4u);
    const Shown& old = screen->objects[1];
    EXPECT_EQ(std::tie(old.x, old.y, old.width, old.height, old.parent), std::make_tuple(1, 2, 3, 4, 0));
    EXPECT_EQ(old.text, "as older readers saw it");
    // Spelled out in full because the builder function Picture above hides the enum of the same
    // name.
    EXPECT_EQ(old.picture, Testing::E2e::Picture::None);
    const Shown& ahead = screen->objects[2];
    EXPECT_EQ(ahead.parent, -1) << "a parent must come before what it holds";
    EXPECT_FALSE(ahead.text);
    EXPECT_EQ(std::tie(ahead.width, ahead.neededWidth), std::make_tuple(0, 0));
    EXPECT_EQ(ahead.picture, Testing::E2e::Picture::Drawn);
    const Shown& odd = screen->objects[3];
    EXPECT_EQ(std::tie(odd.path, odd.reached, odd.fontPixels), std::make_tuple(std::string(), false, 0.0f));
    EXPECT_EQ(odd.picture, Testing::E2e::Picture::None);
    EXPECT_TRUE(screen->Holds(0, 1));
    // An answer that is no object gives no screen at all, unlike an object with bad fields.
    EXPECT_FALSE(Screen::FromJson(json::array()));
}

} // namespace
