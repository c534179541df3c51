/*
 * Steps the engine loop by hand and checks what game code sees of time, then how Application
 * passes on log messages and records requests to open a link or quit. A behaviour notes the clock
 * from inside its callbacks, since a fixed step sees other values than the frame around it. The
 * log hook and the recorded requests are static, so the tests undo what they leave there: one
 * removes its handler, the other resets the loop.
 */
#include "tests/platform/engine/Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace EngineTest {
namespace {

using Engine::Time;

// Reads the clock from inside the fixed step and the update.
class ClockReader : public Engine::Behaviour {
public:
    // One entry per callback, so the sizes also tell how many fixed steps and updates ran.
    std::vector<float> fixedSeconds, fixedDeltas, updateDeltas;

protected:
    void FixedUpdate() override {
        fixedSeconds.push_back(Time::Seconds());
        fixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override { updateDeltas.push_back(Time::DeltaTime()); }
};

TEST(TimeTest, FramesScaledTimeAndTheFixedStepsView) {
    Engine::SteppedLoop loop;
    auto* reader = Engine::GameObject::Create("Clock")->AddComponent<ClockReader>();
    Time::SetTimeScale(0.5f);
    // The 0.05 s hold two whole steps of 0.02 s, and 0.01 s is left over. During a step Seconds
    // reads the time of that step and DeltaTime its fixed length; Update then sees the frame's
    // scaled 0.05. The unscaled values ignore the time scale and stay at 0.1.
    loop.Step(0.1);  // 0.05 s of game time: fixed steps at 0.02 and 0.04
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::Seconds(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_THAT(reader->fixedSeconds, testing::ElementsAre(testing::FloatEq(0.02f), testing::FloatEq(0.04f)));
    EXPECT_THAT(reader->fixedDeltas, testing::Each(testing::FloatEq(0.02f)));
    EXPECT_THAT(reader->updateDeltas, testing::ElementsAre(testing::FloatEq(0.05f)));

    Time::SetTimeScale(1);
    loop.Step(0.01);
    EXPECT_GT(Time::SmoothDeltaTime(), 0.01f);  // smoothed: between the two deltas
    EXPECT_LT(Time::SmoothDeltaTime(), 0.05f);
}

TEST(ApplicationTest, LogHookGetsEveryLevel) {
    const QuietLog quiet;
    std::vector<Engine::LogMessageArgs> seen;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&](const void*, const Engine::LogMessageArgs& args) { seen.push_back(args); });
    Engine::Debug::Log("plain");
    Engine::Debug::LogWarning("------> careful");
    Engine::Debug::LogError("-!!!!!!-> Missing card");
    Engine::Debug::LogException(std::runtime_error("thrown"));
    // The handler writes to the local list by reference, so it has to be gone before the test
    // returns; the token from Add is what identifies it.
    Engine::Application::LogMessageReceived.Remove(token);

    using Engine::LogType;
    // Messages arrive as they were logged, except for an exception: its text gets the error
    // prefix, so "thrown" arrives as "-!!!!!!-> thrown".
    const std::vector<std::pair<std::string, LogType>> expected = {{"plain", LogType::Log},
                                                                   {"------> careful", LogType::Warning},
                                                                   {"-!!!!!!-> Missing card", LogType::Error},
                                                                   {"-!!!!!!-> thrown", LogType::Exception}};
    // Stops the test on a wrong count, as the loop below indexes both lists with the same i.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].first);
        EXPECT_EQ(seen[i].type, expected[i].second);
    }
}

// Quit raises a flag and returns, so the code after it still runs. Loop::Reset clears both the
// flag and the list of links.
TEST(ApplicationTest, RequestsAreRecordedUntilReset) {
    Engine::Application::OpenURL("https://example.org/privacy");
    Engine::Application::Quit();
    EXPECT_THAT(Engine::Application::OpenedURLs(), testing::ElementsAre("https://example.org/privacy"));
    EXPECT_TRUE(Engine::Application::QuitRequested());
    Engine::Loop::Reset();
    EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

} // namespace
} // namespace EngineTest
