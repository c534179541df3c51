/*
 * Checks labels that show numbers, some at once and some by counting over time. The components
 * write rich text to a label on their own object, and the tests compare that text after running
 * the loop for a set time. GetColor makes the opening colour tag that the score and reward texts
 * put before a change. The counting tests look partway through as well as at the end, to catch a
 * wrong starting number or an older count that still writes.
 */
#include "ui/text/AnimatedTexts.h"

#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Com::Ombrix::View::Component;

class AnimatedTextsTest : public Testing::UiScene {
protected:
    // The fixture is destroyed even when a test stops at a failed assertion, so the loop is reset
    // in that case too.
    ~AnimatedTextsTest() override { Engine::Loop::Reset(); }

    // The label is added first, as most of the components tested here are given no label and must
    // find it on their own object.
    Engine::GameObject* Labelled(const std::string& name) {
        auto* object = Box(name, CanvasRect(), {0, 0}, {300, 50});
        object->AddComponent<Engine::Gui::RichTextLabel>();
        return object;
    }
    static std::string Shown(Engine::GameObject* object) {
        return object->GetComponent<Engine::Gui::RichTextLabel>()->Text();
    }
    // Throws when the text does not begin with a number, so it suits only labels that already show
    // a count.
    static int ShownNumber(Engine::GameObject* object) { return std::stoi(Shown(object)); }
};

TEST_F(AnimatedTextsTest, TheColourPrefixRoundsHalvesToEvenAndClampsEachChannel) {
    // 0.5 * 255 = 127.5 becomes 128, hex 80. Below, 1.5 and -0.2 are held to FF and 00, while
    // 0.002 * 255 = 0.51 rounds up to 01. Alpha is not part of the tag.
    EXPECT_EQ(GetColor({0.5f, 1.0f, 0.0f, 1}, "+5"), "<color=#80FF00>+5");
    EXPECT_EQ(GetColor({1.5f, -0.2f, 0.002f, 1}, ""), "<color=#FF0001>");
}

TEST_F(AnimatedTextsTest, AChangedScoreShowsTheSignedChangeAfterABlank) {
    auto* object = Labelled("Score");
    auto* score = object->AddComponent<AnimatedChangedScore>();
    score->changedColor = {1, 0, 0, 1};
    const struct {
        int change;
        const char* shown;
    } cases[] = {{0, "1500 <color=#FF0000>"}, {-30, "1500 <color=#FF0000>- 30"}, {1234, "1500 <color=#FF0000>+ 1234"}};
    // A change of 0 leaves the bare colour tag, and other changes have a space between sign and
    // digits, unlike in the reward text.
    for (const auto& c : cases) {
        score->Value = 1500;
        score->Change = c.change;
        score->ShowScore();
        EXPECT_EQ(Shown(object), c.shown);
    }
}

TEST_F(AnimatedTextsTest, ARewardWaitsASecondThenCountsTheChangeIntoTheValue) {
    auto* object = Labelled("Reward");
    auto* reward = object->AddComponent<AnimatedReward>();
    reward->_label = object->GetComponent<Engine::Gui::RichTextLabel>();
    reward->_label->SetText("scene text");
    reward->_separatorSymbol = "/";
    reward->ChangedColor = {0, 1, 0, 1};
    reward->Init();
    EXPECT_EQ(Shown(object), "");

    reward->Value = 100;
    reward->Change = 50;
    reward->ShowAnimation();
    EXPECT_EQ(Shown(object), "100/<color=#00FF00>+50");
    Run(0.9);
    EXPECT_EQ(Shown(object), "100/<color=#00FF00>+50");
    // This is 1.4 seconds after the start: the one-second wait is over and the count is under way,
    // so the text matches neither end.
    Run(0.5);
    const std::string midway = Shown(object);
    EXPECT_NE(midway, "100/<color=#00FF00>+50");
    EXPECT_NE(midway, "150/<color=#00FF00>");
    Run(1);
    EXPECT_EQ(Shown(object), "150/<color=#00FF00>");
    // The count works on the shown numbers only. The fields keep their values, so Show below
    // starts from 100 again.
    EXPECT_EQ(reward->Value, 100);
    EXPECT_EQ(reward->Change, 50);

    reward->Change = -7;
    reward->Show();
    EXPECT_EQ(Shown(object), "100/<color=#00FF00>-7");
}

TEST_F(AnimatedTextsTest, ALabelCountsFromTheLastValueSetAndOverlappingCountsEndOnTheSecond) {
    auto* object = Labelled("Chips");
    auto* label = object->AddComponent<AnimatedLabel>();
    label->SetValue(100);
    Run(0.45);
    label->SetValue(200);
    Run(0.1);
    // The second count runs from 100, not from 0; the first has written its end meanwhile.
    EXPECT_GE(ShownNumber(object), 100);
    // A tenth of a second into the second count, less than 30 of the 100 units from 100 to 200 may
    // have passed.
    EXPECT_LT(ShownNumber(object), 130);
    Run(1);
    EXPECT_EQ(Shown(object), "200");
}

TEST_F(AnimatedTextsTest, ANumericTextCountsUpFromZeroTruncatingAndRestartsOnANewValue) {
    auto* object = Labelled("Rating");
    auto* text = object->AddComponent<AnimatedNumericText>();
    // 62.9 must end as 62; rounding would show 63.
    text->SetValue(62.9f);
    Run(1);
    EXPECT_EQ(Shown(object), "62");

    text->SetValue(80);
    loop.RunFrames(2);
    EXPECT_LT(ShownNumber(object), 20) << "restarted from 0";
    // Set while the count to 80 is still running. Were that count left alive, it would go on
    // writing and could end the label on 80.
    text->SetValue(40);
    Run(1);
    EXPECT_EQ(Shown(object), "40") << "the earlier count was killed";

    text->Reset();
    EXPECT_EQ(Shown(object), "");
    // Destroyed mid-count, its tween goes with it.
    text->SetValue(10);
    Engine::Object::DestroyImmediate(object);
    // Nothing is compared here: the run itself is the check, as a surviving tween would write to a
    // destroyed label.
    Run(1);
}

} // namespace
