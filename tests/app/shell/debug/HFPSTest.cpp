/*
 * Drives the debug overlay through a stepped engine loop and reads back what the immediate GUI
 * drew. Lines go in through the static Log, a frame draws the panel, and a click is fed at the
 * place where a button was last drawn, so a frame has to pass before a button can be looked up.
 * The text about frame times is checked apart from the overlay on recorders of its own, while the
 * overlay itself measures into the shared FrameRecorder::Main.
 */
#include "app/shell/debug/HFPS.h"

#include "core/config/TestHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/gui/ImmediateGui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Debug::HFPS;
using Com::Ombrix::Helper::TestHelper;
using Engine::Gui::ImmediateGui;

class HFPSTest : public testing::Test {
protected:
    HFPSTest() {
        // This also drops a stored test-mode flag, which would switch the overlay on.
        Engine::Prefs::DeleteAll();
        Engine::Screen::SetResolution(1000, 500, true);
    }

    // The button drawn last pass whose text starts so.
    static std::optional<ImmediateGui::Drawn> Drawn(const std::string& prefix) {
        // The first match wins, and it is returned as a copy, so it stays usable after later
        // frames redraw the list.
        for (const auto& drawn : ImmediateGui::LastDrawn())
            if (drawn.text.rfind(prefix, 0) == 0) return drawn;
        return std::nullopt;
    }

    void Click(const std::string& prefix) {
        const auto button = Drawn(prefix);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(button) << prefix;
        // One unit in from the rectangle's corner, so that the click falls inside the button and
        // not on its edge.
        ImmediateGui::FeedClick({button->position.x + 1, button->position.y + 1});
        loop.Step(0.02);  // the pass that handles the click
        loop.Step(0.02);  // the pass that draws its outcome
    }

    Engine::SteppedLoop loop;
};

TEST_F(HFPSTest, KeepsTheNewestFiftyLinesAndCapturesWhileDisabled) {
    EXPECT_FALSE(HFPS::Enabled()) << "made disabled";
    for (int i = 1; i <= 51; ++i) HFPS::Log("line " + std::to_string(i));
    const auto& lines = HFPS::Instance()->ListStrings();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front(), "line 51");
    EXPECT_EQ(lines.back(), "line 2");
    loop.Step(0.02);
    EXPECT_TRUE(ImmediateGui::LastDrawn().empty()) << "a disabled overlay draws nothing";
}

TEST_F(HFPSTest, PanelButtonsOpenPauseAndClear) {
    HFPS::SetEnabled(true);
    loop.Step(0.02);
    ASSERT_TRUE(Drawn("Show Debug(Empty)"));
    EXPECT_TRUE(Drawn("FPS: "));

    HFPS::Log("first");
    loop.Step(0.02);
    Click("Show Debug(1)");
    ASSERT_TRUE(Drawn("Hide Debug(1)"));
    const auto log = Drawn("  [0]: first");
    ASSERT_TRUE(log);

    // Each of the two clicks leaves a line of its own, which is why the list below holds four
    // lines although only "first" and "kept" were logged by hand and kept.
    Click("Stop");
    HFPS::Log("lost while paused");
    Click("Start");
    HFPS::Log("kept");
    EXPECT_THAT(HFPS::Instance()->ListStrings(),
                testing::ElementsAre("kept", "Start Tracking Log", "Stop Tracking Log", "first"));

    Click("Clear");
    EXPECT_TRUE(HFPS::Instance()->ListStrings().empty());
    // Clearing also closes the panel: the button says Show again, not Hide.
    EXPECT_TRUE(Drawn("Show Debug(Empty)"));
}

TEST_F(HFPSTest, LongLogIsShownCutButMeasuredWhole) {
    HFPS::SetEnabled(true);
    // Fifty lines of 100 characters make 5000 even before their "[n]: " prefixes, so the text
    // drawn must stop exactly at the limit.
    for (int i = 0; i < 50; ++i) HFPS::Log(std::string(100, 'x'));
    loop.Step(0.02);
    Click("Show Debug(50)");
    const auto log = Drawn("  [0]: ");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->text.size(), HFPS::MaxShownCharacters);
    EXPECT_GT(log->position.height, 0);
}

TEST_F(HFPSTest, FollowsTheTestModeFlag) {
    TestHelper::SetIsTest(true);
    EXPECT_TRUE(HFPS::Enabled());
    TestHelper::SetIsTest(false);
    EXPECT_FALSE(HFPS::Enabled());
    // Written without SetIsTest, the flag must still be picked up, and the overlay must follow it.
    Engine::Prefs::SetInt("OmbrixTestMode", 1);  // stored by an earlier run
    EXPECT_TRUE(TestHelper::IsTest());
    EXPECT_TRUE(HFPS::Enabled());
}

TEST_F(HFPSTest, FrameRateIsSmoothedOverFrames) {
    HFPS::SetEnabled(true);
    // Enough frames for the smoothed value to settle near the real rate.
    loop.RunFrames(200);  // 60 frames a second
    EXPECT_NEAR(HFPS::Instance()->Fps(), 60, 0.5);
    // Stricter than the check above: with one decimal shown, the value has to round to 60.0, not
    // merely lie within 0.5 of it.
    ASSERT_TRUE(Drawn("FPS: 60.0"));
}

struct FrameTextCase {
    const char* name;
    // Each sample gives its time, the frame's duration, its longest section and that section's
    // duration, all times in seconds.
    std::vector<Engine::FrameSample> frames;
    bool withSection;
    std::string text;
};

class HFPSFrameTextTest : public testing::TestWithParam<FrameTextCase> {};

TEST_P(HFPSFrameTextTest, ShowsTheLastFrameAndTheWorstOfTheLastSeconds) {
    Engine::FrameRecorder recorder;
    for (const auto& frame : GetParam().frames) recorder.Add(frame);
    EXPECT_EQ(HFPS::FrameText(recorder, GetParam().withSection), GetParam().text);
}

// In WorstOfTheWindow the newest frame is at 7.0, so five seconds reach back to 2.0: the 30 ms
// frame at 1.0 is out and the 8.4 ms one at 4.0 wins. In LongSectionIsCut 37 characters of the
// section's name remain and three dots follow, 40 in all.
INSTANTIATE_TEST_SUITE_P(
    Frames, HFPSFrameTextTest,
    testing::Values(
        FrameTextCase{"NothingMeasured", {}, true, ""},
        FrameTextCase{"OneFrame", {{1.0, 0.0012, "Update", 0.001}}, true, "Frame 1.20 ms, worst 5 s 1.20 ms (Update)"},
        FrameTextCase{"WorstOfTheWindow",
                      {{1.0, 0.030, "too old", 0.02}, {4.0, 0.0084, "reply user/login", 0.008}, {7.0, 0.002, "Update", 0}},
                      true,
                      "Frame 2.00 ms, worst 5 s 8.40 ms (reply user/login)"},
        FrameTextCase{"NoSectionMarked", {{1.0, 0.004, "", 0}}, true, "Frame 4.00 ms, worst 5 s 4.00 ms"},
        FrameTextCase{"SectionLeftOut", {{1.0, 0.004, "Update", 0.004}}, false, "Frame 4.00 ms, worst 5 s 4.00 ms"},
        FrameTextCase{"LongSectionIsCut",
                      {{1.0, 0.004, "task Com::Ombrix::Dornvale::OwnedTask<Com::Ombrix::WebService::Loader>", 0.003}},
                      true,
                      "Frame 4.00 ms, worst 5 s 4.00 ms (task Com::Ombrix::Dornvale::OwnedTask...)"}),
    [](const testing::TestParamInfo<FrameTextCase>& param) { return std::string(param.param.name); });

TEST_F(HFPSTest, MeasuresFramesWhileShownAndDrawsTheirTime) {
    // Samples left in the shared recorder by other tests would otherwise count in the label.
    Engine::FrameRecorder::Main().Clear();
    EXPECT_FALSE(Engine::FrameRecorder::Measuring());
    HFPS::SetEnabled(true);
    EXPECT_TRUE(Engine::FrameRecorder::Measuring());
    loop.RunFrames(3);
    const auto label = Drawn("Frame ");
    ASSERT_TRUE(label);
    EXPECT_NE(label->text.find(", worst 5 s "), std::string::npos) << label->text;
    const auto button = Drawn("Show Debug");
    ASSERT_TRUE(button);
    EXPECT_LE(label->position.x + label->position.width, button->position.x) << "left of the panel button";

    HFPS::SetEnabled(false);
    EXPECT_FALSE(Engine::FrameRecorder::Measuring());
    Engine::FrameRecorder::Main().Clear();
}

} // namespace
